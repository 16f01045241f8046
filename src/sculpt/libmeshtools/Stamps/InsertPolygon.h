#pragma once
// Inserting a closed 2D polygon, given in a mesh's UV coordinates, into the
// mesh: its points become vertices, its sides become edges (splitting
// triangles and edges, linked UV layers kept in step), and the regions the
// loop cuts out get new face groups.

#include "sculpt/libgeometry/geometry/Frame3.h"

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace gsk {

class IMeshOctree;
class UVLayerMesh;
class VFTriangleMesh;

struct PlanarPolygon {
    using Edge = std::pair<std::uint64_t, std::uint64_t>;

    // Closed: edges are (i, (i + 1) mod n).
    explicit PlanarPolygon(const std::vector<Wm4::Vector2<float>>& vPoints);

    std::vector<Wm4::Vector2<float>> points;
    std::vector<Edge> edges;
    Frame3<float> frame;
};

// False when the polygon could not be inserted whole: a point outside the
// mesh, a side without crossings, a failed split, a loop that could not be
// closed along the boundary, or a boundary loop without triangles to seed
// the regrouping. vBoundaryLoop is the mesh's boundary in loop order.
bool InsertPolygon(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLinkedLayers, IMeshOctree* pOctree,
                   const PlanarPolygon& polygon, const float* pUnused, const std::vector<unsigned>& vBoundaryLoop,
                   std::map<std::uint64_t, unsigned>& vertexMap,
                   std::map<PlanarPolygon::Edge, std::vector<unsigned>>& mEdgeSplitNewVertices,
                   std::vector<unsigned>& newGroups);

} // namespace gsk
