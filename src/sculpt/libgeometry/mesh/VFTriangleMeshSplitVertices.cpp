// Detaching a triangle region along a line of vertices: every listed vertex
// gets a twin and the region's triangles move over to the twins.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";
}

bool VFTriangleMesh::SplitVertices(const std::vector<unsigned>& vertices, const std::set<unsigned>& region,
                                   std::vector<unsigned>& twins)
{
    const std::size_t n = vertices.size();
    twins.assign(n, InvalidID);
    // Every twin exists before any triangle is rewired, so a vertex listed
    // twice keeps its first twin for the region and leaves the second bare.
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned a = vertices[i];
        if (!IsVertex(a)) {
            lgASSERT(IsVertex(a)); // a vertex that is not there has nothing to copy
            continue;
        }
        const Vertex source = m_vVertices[a]; // a copy: appending may move the records
        const unsigned c = AppendVertex(source.vPosition, &source.vNormal);
        Vertex& twin = m_vVertices[c];
        twin.vUV = source.vUV;
        twin.vColor = source.vColor;
        twin.nFlags = source.nFlags & ~kBoundaryVertexFlag;
        twins[i] = c;
    }
    std::vector<unsigned> vTriangles;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned a = vertices[i], c = twins[i];
        if (c == InvalidID)
            continue;
        vTriangles.clear();
        GetVtxTriangles(a, vTriangles, false);
        for (unsigned t : vTriangles) {
            if (region.count(t) == 0)
                continue;
            unsigned tri[3];
            GetTriangle(t, tri);
            for (unsigned& v : tri)
                if (v == a)
                    v = c;
            SetTriangle(t, tri[0], tri[1], tri[2]);
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        for (unsigned v : {vertices[i], twins[i]})
            if (IsVertex(v))
                m_vVertices[v].nFlags |= kBoundaryVertexFlag;
    return true;
}

} // namespace gsk
