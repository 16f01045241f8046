#pragma once
// One boundary loop of a triangle region, classified against the mesh's own
// boundary.

#include <vector>

namespace gsk {

struct ROIBoundaryLoop
{
    // The loop's vertex IDs, the last joined to the first.
    std::vector<unsigned> vLoop;
    // One bit per loop position: its vertex lies on the mesh boundary.
    std::vector<bool> vOnBoundary;
    // Some loop edge is a boundary edge of the mesh.
    bool bHasBoundaryEdge = false;
    // Some loop vertex lies on the mesh boundary.
    bool bTouchesBoundary = false;
    // Some loop edge is not a boundary edge of the mesh.
    bool bHasInteriorEdge = false;
    // No loop edge was found to be interior: the loop is a hole of the mesh
    // rather than the border of the region (also true for an empty loop).
    bool bIsMeshBoundary = false;
    // No vertex occurs twice.
    bool bIsSimple = false;
};

} // namespace gsk
