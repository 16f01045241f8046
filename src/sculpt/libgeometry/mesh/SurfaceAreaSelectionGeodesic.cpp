// Growing and shrinking the selection by a distance measured over the
// surface: shortest paths between triangle centroids across shared edges,
// from the selection's boundary triangles (selected triangles carry their
// distance negated). One computation serves a whole drag: it is extended
// only when the drag reaches farther than anything settled so far.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GeodesicDistancesInfo.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cfloat>
#include <cmath>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/SurfaceAreaSelection";

// The solver's unreached distance, the largest float below 2^127.
constexpr float kUnreached = 1.7014117e38f;

float DistanceLimit(float fDistance)
{
    float fLower = 0.0001f, fUpper = FLT_MAX;
    return Clamp(std::abs(fDistance), fLower, fUpper);
}

} // namespace

void SurfaceAreaSelection::FindSelectionBoundary()
{
    if (!m_pMesh)
        return;
    for (std::uint32_t t : m_Selected) {
        unsigned nbrs[3];
        m_pMesh->GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs)
            if (n == IMesh::InvalidID || !m_Selected.count(n)) {
                m_CrossedTriangles.insert(t);
                break;
            }
    }
}

void SurfaceAreaSelection::ComputeGeodesicDistances(float fDistance)
{
    if (!m_pMesh)
        return;
    FindSelectionBoundary();
    const unsigned nBound = m_pMesh->GetMaxTriangleID();
    m_vGeodesicDistances.resize(0);
    m_vGeodesicDistances.resize(nBound, FLT_MAX);
    m_vGeodesicOrder.clear();

    lgASSERT(m_pGeodesicDistancesInfo == NULL);
    delete m_pGeodesicDistancesInfo; // with the assertion off, the new record replaces the old
    m_pGeodesicDistancesInfo = new GeodesicDistancesInfo();
    GeodesicDistancesInfo& info = *m_pGeodesicDistancesInfo;

    for (std::uint32_t t : m_Selected) {
        if (t < nBound)
            m_vGeodesicDistances[t] = -kUnreached;
        m_vGeodesicOrder.push_back(t);
    }
    info.vCentroids.assign(nBound, Vector3f(0, 0, 0));
    for (unsigned t : m_pMesh->Triangles()) {
        Vector3f p[3];
        m_pMesh->GetTriVertices(t, p);
        info.vCentroids[t] = (p[0] + p[1] + p[2]) * 0.33333334f;
    }
    info.pPositionSource = std::make_unique<SurfAreaSelection_FaceVtxSource>(&info);
    info.pNeighbourSource = std::make_unique<TriangleNeighbourSource>(m_pMesh);
    info.pSolver = std::make_unique<IDWeightSet>();
    IDWeightSet& solver = *info.pSolver;
    solver.SetSources(info.pPositionSource.get(), info.pNeighbourSource.get());
    solver.SetMaxDistance(DistanceLimit(fDistance));
    for (std::uint32_t t : m_CrossedTriangles)
        solver.AddSeed(t, 0.0f);
    solver.Compute();

    std::vector<unsigned> vSettled;
    for (const auto& node : solver.Nodes())
        if (node.bFrozen)
            vSettled.push_back(node.nID);
    StoreSettledDistances(vSettled);
}

void SurfaceAreaSelection::StoreSettledDistances(const std::vector<unsigned>& vSettled)
{
    const IDWeightSet& solver = *m_pGeodesicDistancesInfo->pSolver;
    for (unsigned id : vSettled) {
        if (id >= m_vGeodesicDistances.size())
            continue;
        const float fDistance = solver.GetDistance(id);
        if (std::signbit(m_vGeodesicDistances[id])) {
            m_vGeodesicDistances[id] = -fDistance; // selected: -0 on the boundary itself
        } else {
            m_vGeodesicDistances[id] = fDistance;
            m_vGeodesicOrder.push_back(id);
        }
    }
}

void SurfaceAreaSelection::ExtendGeodesicDistances(float fDistance)
{
    lgASSERT(m_pGeodesicDistancesInfo != NULL);
    if (!m_pGeodesicDistancesInfo || !m_pGeodesicDistancesInfo->pSolver)
        return;
    IDWeightSet& solver = *m_pGeodesicDistancesInfo->pSolver;
    const std::vector<unsigned>& vOrder = solver.FrozenOrder();
    const float fReach = vOrder.empty() ? FLT_MAX : solver.GetDistance(vOrder.back());
    if (fReach > std::abs(fDistance))
        return; // the computation already covers the distance
    const float fLimit = DistanceLimit(fDistance);
    solver.SetMaxDistance(fLimit);
    if (!(fLimit > solver.GetCurrentLimit()))
        return;
    solver.SetCurrentLimit(fLimit);
    std::vector<unsigned> vSettled;
    solver.Propagate(&vSettled);
    const auto& distances = solver.Nodes();
    for (unsigned k : vSettled)
        lgASSERT(distances[k].bFrozen);
    StoreSettledDistances(vSettled);
}

void SurfaceAreaSelection::ComputeOrExtendGeodesicDistances(float fDistance)
{
    if (m_pGeodesicDistancesInfo)
        ExtendGeodesicDistances(fDistance);
    else
        ComputeGeodesicDistances(fDistance);
}

void SurfaceAreaSelection::SelectByGeodesicDistance(float fDistance, bool bRelative, bool bApply)
{
    m_fGeodesicDistance = fDistance;
    if (bRelative)
        fDistance *= m_fMeanEdgeLength;
    if (!bApply || !m_pMesh)
        return;
    ComputeOrExtendGeodesicDistances(fDistance);
    if (m_vGeodesicOrder.empty())
        return;
    TriangleSet result;
    std::uint32_t best = m_vGeodesicOrder.front();
    for (std::uint32_t t : m_vGeodesicOrder) {
        if (!m_TriangleFilter(t))
            continue;
        if (fDistance > m_vGeodesicDistances[t])
            result.insert(t);
        if (m_vGeodesicDistances[best] > m_vGeodesicDistances[t])
            best = t;
    }
    // Never an empty result: the triangle nearest the inside stays.
    result.insert(best);
    m_ChangedBounds = m_SelectedBounds;
    SetSelection(result, true);
    OptimizeBoundary();
}

} // namespace gsk
