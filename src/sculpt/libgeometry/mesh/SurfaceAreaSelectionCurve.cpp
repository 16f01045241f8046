// Selection by a closed curve drawn on the surface in strokes: strokes join
// the curve near an existing frame, the curve closes when its ends meet, the
// closed curve is traced across the mesh triangle by triangle, and the
// smaller of the two sides it separates becomes the selection.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"

#include <algorithm>
#include <cfloat>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/SurfaceAreaSelection";

// Samples of a curve segment in the full search, and of one pass of the
// edge-crossing search.
constexpr int kFullSearchSteps = 25;
constexpr int kCrossingSteps = 24;
constexpr int kCrossingPasses = 10;

bool NearestTriangle(IMeshSpatialDS* pSpatial, const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID)
{
    tID = IMesh::InvalidID;
    return pSpatial && pSpatial->FindNearestTriangle(vPoint, vNearest, tID);
}

} // namespace

void SurfaceAreaSelection::AddStrokeSample(const Frame3<float>& frame)
{
    if (!m_bCurveClosed)
        m_vPendingFrames.push_back(frame);
}

void SurfaceAreaSelection::ClearPendingStroke()
{
    m_vPendingFrames.clear();
}

bool SurfaceAreaSelection::JoinPendingStroke()
{
    std::vector<Frame3<float>> stroke;
    stroke.swap(m_vPendingFrames);
    if (m_bCurveClosed || stroke.empty())
        return false;
    if (m_vCurveFrames.empty()) {
        m_vCurveFrames = stroke;
        TryCloseCurve();
        return true;
    }
    // The join point: the frame nearest to the stroke's start, never the
    // curve's own start; the later of equally near frames wins.
    const Vector3f& vStart = stroke.front().Origin;
    std::size_t nBest = 0;
    float fBest = FLT_MAX;
    for (std::size_t i = m_vCurveFrames.size() - 1; i >= 1; --i) {
        const float d = (m_vCurveFrames[i].Origin - vStart).SquaredLength();
        if (d < fBest) {
            fBest = d;
            nBest = i;
        }
    }
    if (nBest == 0 || fBest > m_fCurveSnapRadius * m_fCurveSnapRadius)
        return false;
    Vector3f vNearest;
    unsigned tID;
    if (!NearestTriangle(m_pSpatial, (vStart + m_vCurveFrames[nBest].Origin) * 0.5f, vNearest, tID))
        return false;
    m_vCurveFrames.resize(nBest + 1);
    m_vCurveFrames[nBest] = Frame3<float>();
    m_vCurveFrames[nBest].Origin = vNearest;
    m_vCurveFrames.insert(m_vCurveFrames.end(), stroke.begin(), stroke.end());
    TryCloseCurve();
    return true;
}

bool SurfaceAreaSelection::TryCloseCurve()
{
    if (m_bCurveClosed || m_vCurveFrames.empty())
        return false;
    const Vector3f vFirst = m_vCurveFrames.front().Origin, vLast = m_vCurveFrames.back().Origin;
    // The squared distance against a tenth of the radius itself.
    if ((vFirst - vLast).SquaredLength() > 0.1f * m_fCurveSnapRadius)
        return false;
    if (!PlaceFrameOnSurface((vFirst + vLast) * 0.5f, m_vCurveFrames.back()))
        return false;
    m_bCurveClosed = true;
    m_vClosedCurve = m_vCurveFrames;
    SelectByCurve();
    return true;
}

bool SurfaceAreaSelection::IsEdgeNeighbour(std::uint32_t tA, std::uint32_t tB) const
{
    unsigned nbrs[3];
    m_pMesh->GetTriNbrTris(tA, nbrs);
    return tB != IMesh::InvalidID && (nbrs[0] == tB || nbrs[1] == tB || nbrs[2] == tB);
}

std::uint32_t SurfaceAreaSelection::FindSideSeed(const TriangleSet& excluded) const
{
    for (std::uint32_t t : m_CrossedTriangles) {
        unsigned nbrs[3];
        m_pMesh->GetTriNbrTris(t, nbrs);
        std::uint32_t candidate = IMesh::InvalidID;
        bool bFound = false;
        for (unsigned n : nbrs)
            if (n == IMesh::InvalidID || !excluded.count(n)) {
                candidate = n;
                bFound = true;
            }
        if (bFound && candidate != IMesh::InvalidID)
            return candidate;
    }
    return IMesh::InvalidID;
}

SurfaceAreaSelection::TriangleSet SurfaceAreaSelection::FloodSide(std::uint32_t tSeed) const
{
    TriangleSet visited = m_CrossedTriangles;
    TriangleSet work{tSeed};
    while (!work.empty()) {
        const std::uint32_t t = *work.begin();
        work.erase(work.begin());
        visited.insert(t);
        unsigned nbrs[3];
        m_pMesh->GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs)
            if (n != IMesh::InvalidID && !visited.count(n))
                work.insert(n);
    }
    return visited;
}

void SurfaceAreaSelection::SelectByCurve()
{
    if (!m_pMesh || !TraceCurveOverSurface())
        return;
    const std::uint32_t tSeedA = FindSideSeed(m_CrossedTriangles);
    if (tSeedA == IMesh::InvalidID)
        return;
    const TriangleSet sideA = FloodSide(tSeedA);
    // Without a second seed the curve does not split its piece of surface.
    const std::uint32_t tSeedB = FindSideSeed(sideA);
    if (tSeedB == IMesh::InvalidID)
        return;
    const TriangleSet sideB = FloodSide(tSeedB);
    TriangleSet result = sideA.size() < sideB.size() ? sideA : sideB;
    for (auto it = result.begin(); it != result.end();)
        it = m_TriangleFilter(*it) ? std::next(it) : result.erase(it);
    SetSelection(result, true);
    OptimizeBoundary();
}

bool SurfaceAreaSelection::TraceCurveOverSurface()
{
    m_CrossedTriangles.clear();
    if (!m_pMesh)
        return false;
    const std::size_t n = m_vCurveFrames.size();
    std::vector<Vector3f> vPoints;
    std::vector<unsigned> vTriangles;
    int nFullSearches = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3f vA = m_vCurveFrames[i].Origin, vB = m_vCurveFrames[(i + 1) % n].Origin;
        Vector3f pA, pB;
        unsigned tA, tB;
        if (!NearestTriangle(m_pSpatial, vA, pA, tA) || !NearestTriangle(m_pSpatial, vB, pB, tB))
            return false;
        if (vTriangles.empty()) {
            lgASSERT(tA != IMesh::InvalidID);
            vTriangles.push_back(tA);
            vPoints.push_back(pA);
        }
        if (tA == tB)
            continue;
        if (IsEdgeNeighbour(tA, tB)) {
            vTriangles.push_back(tB);
            vPoints.push_back(pB);
            continue;
        }
        unsigned tNbrsA[3], tNbrsB[3];
        m_pMesh->GetTriNbrTris(tA, tNbrsA);
        m_pMesh->GetTriNbrTris(tB, tNbrsB);
        unsigned tCommon = IMesh::InvalidID;
        for (unsigned a : tNbrsA) {
            for (int bi = 0; bi < 3 && tCommon == IMesh::InvalidID; ++bi)
                if (a != IMesh::InvalidID && tNbrsB[bi] == a) {
                    lgASSERT(tNbrsB[bi] != IMesh::InvalidID);
                    tCommon = a;
                }
            if (tCommon != IMesh::InvalidID)
                break;
        }
        if (tCommon != IMesh::InvalidID) {
            vTriangles.push_back(tCommon);
            lgASSERT(tB != IMesh::InvalidID);
            vTriangles.push_back(tB);
            vPoints.push_back(pB);
            continue;
        }
        // Full search: sample the segment and follow every change of triangle.
        unsigned tCurrent = tA;
        for (int j = 1; j <= kFullSearchSteps && tCurrent != tB; ++j) {
            Vector3f pN;
            unsigned tN;
            if (!NearestTriangle(m_pSpatial, vA + (vB - vA) * (float(j) / kFullSearchSteps), pN, tN) ||
                tN == tCurrent)
                continue;
            lgASSERT(tN != IMesh::InvalidID);
            vPoints.push_back(pN);
            vTriangles.push_back(tN);
            tCurrent = tN;
        }
        ++nFullSearches;
    }
    lgDebugPrint("[SurfaceAreaSelection] Full search on %d of %d segments\n", nFullSearches, int(n));
    m_CrossedTriangles.insert(vTriangles.begin(), vTriangles.end());
    RebuildCurveFrames(vPoints);
    return true;
}

void SurfaceAreaSelection::RebuildCurveFrames(const std::vector<Vector3f>& vPoints)
{
    m_vCurveFrames.clear();
    for (const Vector3f& p : vPoints) {
        Frame3<float> frame;
        if (PlaceFrameOnSurface(p, frame))
            m_vCurveFrames.push_back(frame);
    }
}

bool SurfaceAreaSelection::FindEdgeCrossing(const Vector3f& vA, const Vector3f& vB, std::uint32_t tID,
                                            Vector3f& vCrossing)
{
    if (!m_pMesh)
        return false;
    unsigned nbrs[3];
    m_pMesh->GetTriNbrTris(tID, nbrs);
    Vector3f A = vA, B = vB;
    unsigned tReference = tID;
    for (int nPass = 0; nPass < kCrossingPasses; ++nPass) {
        float fLower = 0.96f, fUpper = 1.0f;
        for (int j = 1; j <= kCrossingSteps; ++j) {
            const float c = 0.04f * float(j);
            const Vector3f P = A * (1.0f - c) + B * c;
            Vector3f vNearest;
            unsigned t;
            if (!NearestTriangle(m_pSpatial, P, vNearest, t) || t == tReference)
                continue;
            if (t == nbrs[0] || t == nbrs[1] || t == nbrs[2]) {
                vCrossing = P;
                return true;
            }
            fLower = 0.04f * float(j - 1);
            fUpper = c;
            break;
        }
        const Vector3f vNewA = A + (B - A) * fLower, vNewB = A + (B - A) * fUpper;
        A = vNewA;
        B = vNewB;
        Vector3f vNearest;
        if (!NearestTriangle(m_pSpatial, A, vNearest, tReference))
            return false;
    }
    return false;
}

bool SurfaceAreaSelection::TraceCurveByWalking()
{
    if (!m_pMesh)
        return false;
    const std::size_t n = m_vCurveFrames.size();
    std::vector<Vector3f> vPoints;
    bool bFailed = false;
    unsigned tPrevious = IMesh::InvalidID, tCurrent = IMesh::InvalidID;
    Vector3f vLast(0, 0, 0);
    for (std::size_t k = 0; n > 0 && k <= n; ++k) {
        const Vector3f O = m_vCurveFrames[k % n].Origin;
        vPoints.push_back(O);
        Vector3f vNearest;
        unsigned t;
        if (!NearestTriangle(m_pSpatial, O, vNearest, t))
            continue;
        if (t == tPrevious) {
            vLast = O;
            continue;
        }
        // Each crossing steps to a neighbour; a walk longer than the mesh has
        // triangles goes round in circles.
        std::size_t nSteps = 0;
        while (tPrevious != IMesh::InvalidID && tCurrent != t && !IsEdgeNeighbour(tCurrent, t) && !bFailed) {
            Vector3f vCrossing;
            unsigned tCrossed;
            if (++nSteps > m_pMesh->GetTriangleCount() || !FindEdgeCrossing(vLast, O, tCurrent, vCrossing) ||
                !NearestTriangle(m_pSpatial, vCrossing, vNearest, tCrossed)) {
                bFailed = true;
                break;
            }
            m_CrossedTriangles.insert(tCrossed);
            tCurrent = tCrossed;
            vLast = vCrossing;
            vPoints.push_back(vCrossing);
        }
        m_CrossedTriangles.insert(t);
        tCurrent = tPrevious = t;
        vLast = O;
    }
    RebuildCurveFrames(vPoints);
    return !bFailed;
}

bool SurfaceAreaSelection::PlaceFrameOnSurface(const Vector3f& vPoint, Frame3<float>& frame)
{
    Vector3f p;
    unsigned tID;
    if (!m_pMesh || !NearestTriangle(m_pSpatial, vPoint, p, tID) || !m_pMesh->IsTriangle(tID))
        return false;
    Vector3f vCorners[3], vNormals[3];
    m_pMesh->GetTriVertices(tID, vCorners, vNormals);
    float w0, w1, w2;
    BarycentricCoords(vCorners[0], vCorners[1], vCorners[2], p, w0, w1, w2);
    Vector3f vNormal = vNormals[0] * w0 + vNormals[1] * w1 + vNormals[2] * w2;
    vNormal.Normalize();
    frame.Origin = p;
    Wm4::Matrix3<float> mRotation;
    MakeAlignmentRotation(frame.Z(), vNormal, mRotation);
    frame.Rotate(mRotation, true);
    return true;
}

} // namespace gsk
