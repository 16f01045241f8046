#pragma once
// Cutting a topology into the cells of a regular grid; the source is read
// only. OpenMeshUtility::partitionMesh and the partitioned decimation build
// on it.

#include "common/objects/Box.h"
#include "topology/VxmOMTopologyT.h"

#include <oneapi/tbb/concurrent_unordered_map.h>

namespace Morvik::Topology::detail {

typedef tbb::concurrent_unordered_map<int, VxmOMTopology> PartitionMap;

// The cell coordinate of a value along one axis: 0 when the axis has no
// usable extent (a flat mesh) or the quotient is not a number, otherwise
// floor((value − min) / size) clamped to [0, n − 1].
int gridCoordinate(float value, float minimum, float cellSize, int n);

// Number of cells per axis actually used: cellsPerAxis truncated, at least 1
// and small enough that the cell ids fit an int.
int gridResolution(float cellsPerAxis);

// Each face goes to the cell of its first corner; vertices at exactly equal
// positions weld into one partition vertex. A source without face normals
// gets them computed first (and keeps them).
PartitionMap buildPartitions(VxmOMTopology& source, const Objects::Box<float>& box, float cellsPerAxis,
                             bool selectedOnly, std::size_t grain);

} // namespace Morvik::Topology::detail
