#pragma once
// A structural check of a topology's links, run on every mesh a reader hands
// back: a file can carry connectivity (OpenMesh's own format stores its
// half-edge links) that no later operation could walk safely.

#include "topology/VxmOMTopologyT.h"

namespace Morvik::Topology::detail {

// True when every link is in range and the links agree: each vertex's
// outgoing halfedge starts at it, next and previous are inverse, each face is
// a closed triangle of its own halfedges.
bool hasConsistentLinks(const VxmOMTopology& mesh);

} // namespace Morvik::Topology::detail
