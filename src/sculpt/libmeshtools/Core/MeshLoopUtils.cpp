// Small mesh utilities of the tool core: edge-length statistics, the
// boundary-loop test and the refresh of cached boundary marks.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/pxCoreUtil.h"

namespace px {

void GetEdgeLengthStats(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, float& fMin,
                        float& fMax, float& fMean)
{
    fMean = 0.0f;
    fMin = 3.4028235e38f;
    fMax = -3.4028235e38f;
    unsigned nCount = 0;
    for (unsigned t : vTriangles) {
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        for (int k = 0; k < 3; ++k) {
            const unsigned a = tri[k], b = tri[(k + 1) % 3];
            // Each interior edge once, from its smaller to its larger ID.
            if (a >= b)
                continue;
            gsk::Vector3f pa, pb;
            mesh.GetVertex(a, pa);
            mesh.GetVertex(b, pb);
            const float fLength = (pb - pa).Length();
            fMean += fLength;
            fMin = std::min(fMin, fLength);
            fMax = std::max(fMax, fLength);
            ++nCount;
        }
    }
    // No edges have no mean length; 0 rather than a NaN that would spread
    // into every length derived from it.
    if (nCount > 0)
        fMean /= float(nCount);
}

bool IsBoundaryLoop(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop)
{
    if (vLoop.empty())
        return true;
    for (unsigned v : vLoop)
        if (!mesh.IsVertex(v) || mesh.GetVertexEdgeCount(v) == 0 || !mesh.IsBoundaryVertex(v))
            return false;
    auto isBoundaryEdge = [&mesh](unsigned a, unsigned b) {
        const unsigned e = mesh.FindEdge(a, b);
        return mesh.IsEdge(e) && mesh.IsBoundaryEdge(e);
    };
    for (std::size_t k = 0; k + 1 < vLoop.size(); ++k)
        if (!isBoundaryEdge(vLoop[k], vLoop[k + 1]))
            return false;
    return isBoundaryEdge(vLoop.back(), vLoop.front());
}

void UpdateBoundaryMarks(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vertices)
{
    for (unsigned v : vertices)
        if (mesh.IsVertex(v))
            mesh.UpdateVertexBoundaryFlag(v);
}

void UpdateBoundaryMarks(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vertices)
{
    for (unsigned v : vertices)
        if (mesh.IsVertex(v))
            mesh.UpdateVertexBoundaryFlag(v);
}

} // namespace px
