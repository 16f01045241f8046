// The small decisions of the refinement: is a smoothed position acceptable,
// how much does a flip improve valences, in which order are splits done.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/SplitInfo.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace gsk {

bool VFTriangleMesh::IsVertexMoveInvalid(unsigned vID, const Vector3f& vPosition) const
{
    std::vector<unsigned> vTriangles;
    GetVtxTriangles(vID, vTriangles);
    for (unsigned t : vTriangles) {
        const unsigned* c = GetTriangle(t);
        Vector3f p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = c[k] == vID ? vPosition : m_vVertices[c[k]].vPosition;
        Vector3f n = (p[1] - p[0]).Cross(p[2] - p[0]);
        n.Normalize();
        if (std::fabs(n.Dot(n) - 1.0f) > 0.0001f)
            return true;
        if (GetTriNormal(t).Dot(n) < 0)
            return true;
    }
    return false;
}

float VFTriangleMesh::GetFlipValenceGain(unsigned e0, unsigned e1, unsigned o0, unsigned o1) const
{
    auto valence = [this](unsigned v) { return int(GetVertexEdgeCount(v)); };
    auto ideal = [this](unsigned v) { return (m_vVertices[v].nFlags & kBoundaryVertexFlag) ? 4 : 6; };
    const int before = std::abs(valence(e0) - ideal(e0)) + std::abs(valence(e1) - ideal(e1)) +
                       std::abs(valence(o0) - ideal(o0)) + std::abs(valence(o1) - ideal(o1));
    const int after = std::abs(valence(e0) - 1 - ideal(e0)) + std::abs(valence(e1) - 1 - ideal(e1)) +
                      std::abs(valence(o0) + 1 - ideal(o0)) + std::abs(valence(o1) + 1 - ideal(o1));
    return after < before ? float(before - after) : 0.0f;
}

// Largest key first; equal keys by the larger first, then second ID, so the
// order never depends on the sort.
bool SplitInfo_high::operator()(const SplitInfo& a, const SplitInfo& b) const
{
    if (!(a.fKey == b.fKey))
        return a.fKey > b.fKey;
    if (a.nFirst != b.nFirst)
        return a.nFirst > b.nFirst;
    return a.nSecond > b.nSecond;
}

} // namespace gsk
