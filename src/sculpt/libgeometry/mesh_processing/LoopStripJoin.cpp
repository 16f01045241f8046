#include "sculpt/libgeometry/mesh_processing/LoopStripJoin.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <cfloat>
#include <cmath>

namespace gsk {
namespace {

unsigned Lo(LoopStripJoin::VertexPair p)
{
    return unsigned(p & 0xFFFFFFFFu);
}
unsigned Hi(LoopStripJoin::VertexPair p)
{
    return unsigned(p >> 32);
}
LoopStripJoin::VertexPair MakePair(unsigned v1, unsigned v2)
{
    return LoopStripJoin::VertexPair(v1) | (LoopStripJoin::VertexPair(v2) << 32);
}

// Distance between two vertices in double, rounded to float.
double EdgeLength(const VFTriangleMesh& mesh, unsigned a, unsigned b)
{
    Vector3d pa, pb;
    mesh.GetVertex(a, pa);
    mesh.GetVertex(b, pb);
    return double(float((pa - pb).Length()));
}

} // namespace

double LoopStripJoin::LoopLength(const std::vector<unsigned>& vLoop) const
{
    double fSum = 0;
    for (std::size_t i = 0; i < vLoop.size(); ++i)
        fSum += EdgeLength(*m_pMesh, vLoop[i], vLoop[(i + 1) % vLoop.size()]);
    return fSum;
}

void LoopStripJoin::ComputeLoopLengths()
{
    m_fLength1 = LoopLength(*m_pLoop1);
    m_fLength2 = LoopLength(*m_pLoop2);
}

unsigned LoopStripJoin::NextLoopIndex(unsigned nIndex, int nLoop, bool bBackwards) const
{
    const unsigned n = unsigned((nLoop == 1 ? m_pLoop1 : m_pLoop2)->size());
    return bBackwards ? (nIndex + n - 1) % n : (nIndex + 1) % n;
}

void LoopStripJoin::BuildZipper(unsigned s1, unsigned s2, bool bBackwards2, std::vector<VertexPair>& vPairs) const
{
    const std::vector<unsigned>& L1 = *m_pLoop1;
    const std::vector<unsigned>& L2 = *m_pLoop2;
    vPairs.clear();
    const double ratio = m_fLength1 / m_fLength2;
    double d1 = 0, d2 = 0;
    unsigned c = s1, k = s2;
    for (;;) {
        vPairs.push_back(MakePair(L1[c], L2[k]));
        const unsigned c2 = NextLoopIndex(c, 1, false);
        const unsigned k2 = NextLoopIndex(k, 2, bBackwards2);
        const double e1 = d1 + EdgeLength(*m_pMesh, L1[c], L1[c2]);
        const double e2 = d2 + EdgeLength(*m_pMesh, L2[k], L2[k2]);
        if (e1 > e2 * ratio) {
            if (k2 == s2) {
                // Loop 2 is complete: finish loop 1 against its start.
                if (c != s1)
                    vPairs.push_back(MakePair(L1[c], L2[s2]));
                for (c = NextLoopIndex(c, 1, false); c != s1; c = NextLoopIndex(c, 1, false))
                    vPairs.push_back(MakePair(L1[c], L2[s2]));
                return;
            }
            k = k2;
            d2 = e2;
        } else {
            if (c2 == s1)
                break;
            c = c2;
            d1 = e1;
        }
    }
    // Loop 1 is complete: finish loop 2 against its start.
    while (k != s2) {
        vPairs.push_back(MakePair(L1[s1], L2[k]));
        k = NextLoopIndex(k, 2, bBackwards2);
    }
}

unsigned LoopStripJoin::GetStripTriangle(const std::vector<VertexPair>& vPairs, unsigned i, unsigned vTri[3],
                                         int& nApexLoop) const
{
    const std::size_t P = vPairs.size();
    const VertexPair a = vPairs[i % P], b = vPairs[(i + 1) % P];
    if (Lo(a) == Lo(b)) {
        vTri[0] = Hi(a);
        vTri[1] = Hi(b);
        vTri[2] = Lo(a);
        nApexLoop = 0;
        return Lo(a);
    }
    vTri[0] = Lo(b);
    vTri[1] = Lo(a);
    vTri[2] = Hi(a);
    nApexLoop = 1;
    return Hi(a);
}

bool LoopStripJoin::HasNoFold(const std::vector<VertexPair>& vPairs, unsigned i) const
{
    unsigned t0[3], t1[3];
    int nApex = 0;
    GetStripTriangle(vPairs, i, t0, nApex);
    GetStripTriangle(vPairs, i + 1, t1, nApex);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (t0[a] == t1[b] && t0[(a + 1) % 3] == t1[(b + 1) % 3])
                return false;
    return true;
}

double LoopStripJoin::ZipperCost(const std::vector<VertexPair>& vPairs) const
{
    double fCost = 0;
    for (unsigned i = 0; i < vPairs.size(); ++i) {
        if (!HasNoFold(vPairs, i))
            return DBL_MAX;
        unsigned tri[3];
        int nApex = 0;
        const unsigned apex = GetStripTriangle(vPairs, i, tri, nApex);
        Vector3f b0, b1, p;
        m_pMesh->GetVertex(tri[0], b0);
        m_pMesh->GetVertex(tri[1], b1);
        m_pMesh->GetVertex(apex, p);
        const float fBase = (b1 - b0).Length();
        const float fHeightSq = ((b0 + b1) * 0.5f - p).SquaredLength();
        fCost += double(fBase) * double(fHeightSq);
    }
    return fCost;
}

bool LoopStripJoin::FindBestZipper()
{
    if (m_pLoop2->empty())
        return false;
    double fBest = DBL_MAX;
    std::vector<VertexPair> vPairs;
    for (unsigned s2 = 0; s2 < m_pLoop2->size(); ++s2) {
        BuildZipper(0, s2, true, vPairs);
        const double fCost = ZipperCost(vPairs);
        if (fCost < fBest) {
            fBest = fCost;
            m_vBestPairs = vPairs;
        }
    }
    return fBest < DBL_MAX;
}

unsigned LoopStripJoin::AppendStripTriangles()
{
    const unsigned P = unsigned(m_vBestPairs.size());
    for (unsigned i = 1; i <= P; ++i) {
        unsigned tri[3];
        int nApex = 0;
        GetStripTriangle(m_vBestPairs, i - 1, tri, nApex);
        m_vStripTriangles.push_back(m_pMesh->AppendTriangle(tri[0], tri[1], tri[2]));
    }
    return P;
}

void LoopStripJoin::RefineStrip()
{
    const double fMean1 = m_fLength1 / double(m_pLoop1->size());
    const double fMean2 = m_fLength2 / double(m_pLoop2->size());
    const float L = float(std::min(fMean1, fMean2));
    MeshRefinement refinement;
    refinement.SetMesh(m_pMesh, nullptr);
    refinement.SetROI(m_vStripTriangles, false);
    refinement.SetCollapseMode(0);
    refinement.SetEdgeLengthRange(0.8f * L, 1.3333334f * L);
    refinement.SetFixedBoundary(true);
    refinement.SetPreserveROIBoundary(true);
    refinement.SetSmoothSpeed(0);
    refinement.SetSplitPositionMode(0);
    for (int i = 0; i < 10; ++i)
        refinement.RefineStep();
    m_vStripTriangles = refinement.GetROITriangles();
    MeshUtils::EstimateNormals(*m_pMesh, 1, false, nullptr);
}

bool LoopStripJoin::Join(bool bRefine)
{
    // Both loops need a vertex: an empty loop has nothing to join.
    if (m_pMesh == nullptr || m_pLoop1 == nullptr || m_pLoop2 == nullptr || m_pLoop1->empty() ||
        m_pLoop2->empty())
        return false;
    ComputeLoopLengths();
    if (!FindBestZipper())
        return false;
    AppendStripTriangles();
    if (bRefine)
        RefineStrip();
    return true;
}

} // namespace gsk
