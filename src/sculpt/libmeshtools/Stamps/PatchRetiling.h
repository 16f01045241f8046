#pragma once
// Rebuilding a UV patch by a constrained Delaunay triangulation of its UV
// points, optionally with a polygon outline inserted (raised along the
// surface normal) or cut out as a hole.

#include "sculpt/libmeshtools/Stamps/LocalMeshEdits.h"

#include <vector>

namespace gsk {

struct PolygonOutline {
    // In the patch's UV units.
    std::vector<Wm4::Vector2<float>> vPoints;
    bool bClosed = true;
    // Outline vertices stand this far above the surface along its normal.
    float fHeight = 0;
    bool bHole = false;
    Wm4::Vector2<float> vHoleSeed{0, 0};
};

// The UV box (minimum u, minimum v, maximum u, maximum v) of the used patch
// vertices, grown from the box (0, 0, 0, 0).
void PatchUVBounds(const VFTriangleMesh& mesh, float box[4]);
// Boundaries included.
bool PointsInsideBox(const std::vector<Wm4::Vector2<float>>& vPoints, const float box[4]);

// False, with the patch unchanged, when an outline point lies outside the
// patch's UV box or the triangulation fails. New vertices are placed by
// the projector; one it cannot place stays at its planar position.
bool RetilePatch(LocalUVPatch& patch, const UVSurfaceProjector& projector, const PolygonOutline* pOutline);

} // namespace gsk
