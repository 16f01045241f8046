// The selection's construction and destruction, its reset and whole-set
// replacement, the saved selection, the erosion of thin parts, and the
// small filter and source classes it hands to the generic flood fills and
// graph walks.

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GeodesicDistancesInfo.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>

namespace gsk {

namespace {

void GrowByTriangle(const VFTriangleMesh& mesh, unsigned tID, Box3f& box)
{
    Vector3f corners[3];
    mesh.GetTriVertices(tID, corners);
    for (const Vector3f& p : corners)
        BoxContain(box, p);
}

} // namespace

SurfaceAreaSelection::SurfaceAreaSelection() : m_TriangleFilter([](std::uint32_t) { return true; })
{
    EmptyBox3(m_MeshBounds);
    Clear();
}

SurfaceAreaSelection::~SurfaceAreaSelection()
{
    m_SelectionChanged.disconnect_all_slots();
    delete m_pGeodesicDistancesInfo;
}

void SurfaceAreaSelection::Initialize(VFTriangleMesh* pMesh, MeshPolygons* pPolygons, IMeshSpatialDS* pSpatial)
{
    m_pMesh = pMesh;
    m_pPolygons = pPolygons;
    m_pSpatial = pSpatial;
    m_pMesh->GetBounds(m_MeshBounds);
    // Mean edge length: an edge shared by two triangles counts twice.
    double dSum = 0;
    for (unsigned t : m_pMesh->Triangles()) {
        Vector3f p[3];
        m_pMesh->GetTriVertices(t, p);
        for (int i = 0; i < 3; ++i)
            dSum += (p[(i + 1) % 3] - p[i]).Length();
    }
    const unsigned nTriangles = m_pMesh->GetTriangleCount();
    m_fMeanEdgeLength = nTriangles ? float(dSum / (3.0 * nTriangles)) : 0.0f;
    m_fCurveSnapRadius = 0.05f * BoxMaxDim(m_MeshBounds);
    Clear();
}

bool SurfaceAreaSelection::HasSelection() const
{
    return !m_Selected.empty();
}

bool SurfaceAreaSelection::HasSelectionOrCurve() const
{
    return !m_Selected.empty() || !m_vCurveFrames.empty();
}

void SurfaceAreaSelection::Clear()
{
    m_Selected.clear();
    m_SelectedBits.Resize(0);
    m_SelectedBits.Resize(m_pMesh ? m_pMesh->GetMaxTriangleID() : 0);
    EmptyBox3(m_SelectedBounds);
    EmptyBox3(m_ChangedBounds);
    m_CrossedTriangles.clear();
    m_bCurveClosed = false;
    m_fGeodesicDistance = 0;
    m_vCurveFrames.clear();
    m_vClosedCurve.clear();
    m_vPendingFrames.clear();
    ClearGeodesicDistances();
    m_SelectionChanged(this, true);
}

void SurfaceAreaSelection::SetSelection(const TriangleSet& selection, bool bExpandToPolygons)
{
    if (bExpandToPolygons && m_pPolygons) {
        TriangleSet expanded;
        m_pPolygons->ExpandToPolygons(selection, expanded);
        m_Selected = std::move(expanded);
    } else if (&selection != &m_Selected) {
        m_Selected = selection;
    }
    const unsigned nBound = m_pMesh ? m_pMesh->GetMaxTriangleID() : 0;
    m_SelectedBits.Resize(0);
    m_SelectedBits.Resize(nBound);
    for (std::uint32_t t : m_Selected) {
        if (t < nBound)
            m_SelectedBits.Set(t);
        if (m_pMesh && m_pMesh->IsTriangle(t)) {
            GrowByTriangle(*m_pMesh, t, m_SelectedBounds);
            GrowByTriangle(*m_pMesh, t, m_ChangedBounds);
        }
    }
    m_CrossedTriangles.clear();
    m_SelectionChanged(this, false);
}

void SurfaceAreaSelection::GetSelectionBits(BitSet& bits) const
{
    const unsigned nBound = m_pMesh ? m_pMesh->GetMaxTriangleID() : 0;
    if (bits.Size() != nBound) {
        bits.Resize(0);
        bits.Resize(nBound);
    }
    for (std::uint32_t t : m_Selected)
        if (t < nBound)
            bits.Set(t);
}

void SurfaceAreaSelection::ResetChangedBounds()
{
    EmptyBox3(m_ChangedBounds);
}

void SurfaceAreaSelection::ClearGeodesicDistances()
{
    m_vGeodesicDistances.resize(0);
    m_vGeodesicOrder.clear();
    m_fGeodesicDistance = 0;
    delete m_pGeodesicDistancesInfo;
    m_pGeodesicDistancesInfo = nullptr;
}

void SurfaceAreaSelection::SaveSelection()
{
    m_Snapshot = m_Selected;
}

void SurfaceAreaSelection::RestoreSavedSelection()
{
    const TriangleSet saved = m_Snapshot;
    SetSelection(saved, true);
    m_Snapshot.clear();
}

void SurfaceAreaSelection::DiscardSavedSelection()
{
    m_Snapshot.clear();
    ClearGeodesicDistances();
}

bool SurfaceAreaSelection::ErodeThinTriangles()
{
    if (!m_pMesh)
        return false;
    bool bRemovedAny = false;
    std::vector<std::uint32_t> vThin;
    do {
        vThin.clear();
        for (std::uint32_t t : m_Selected) {
            unsigned nbrs[3];
            m_pMesh->GetTriNbrTris(t, nbrs);
            // Triangles on the mesh boundary are never thin.
            if (nbrs[0] == IMesh::InvalidID || nbrs[1] == IMesh::InvalidID || nbrs[2] == IMesh::InvalidID)
                continue;
            int nSelected = 0;
            for (unsigned n : nbrs)
                nSelected += m_Selected.count(n) ? 1 : 0;
            if (nSelected <= 1)
                vThin.push_back(t);
        }
        for (std::uint32_t t : vThin) {
            m_Selected.erase(t);
            m_CrossedTriangles.erase(t);
            if (t < m_SelectedBits.Size())
                m_SelectedBits.Clear(t);
            GrowByTriangle(*m_pMesh, t, m_ChangedBounds);
        }
        bRemovedAny = bRemovedAny || !vThin.empty();
    } while (!vThin.empty());
    return bRemovedAny;
}

// ---- filters and sources ----

SAS_SameGroupFilter::SAS_SameGroupFilter(const VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

SAS_SameGroupFilter::~SAS_SameGroupFilter() = default;

bool SAS_SameGroupFilter::IsValid(const unsigned int& tA, const unsigned int& tB)
{
    return m_pMesh->GetTriangleGroup(tA) == m_pMesh->GetTriangleGroup(tB) &&
           m_pMesh->GetTriangleExtraID(tA) == m_pMesh->GetTriangleExtraID(tB);
}

TriangleNeighbourSource::TriangleNeighbourSource(const VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

TriangleNeighbourSource::~TriangleNeighbourSource() = default;

void TriangleNeighbourSource::GetNeighbours(unsigned int tID, std::vector<unsigned int>& vNeighbours)
{
    unsigned nbrs[3];
    m_pMesh->GetTriNbrTris(tID, nbrs);
    for (unsigned n : nbrs)
        if (n != IMesh::InvalidID)
            vNeighbours.push_back(n);
}

unsigned int TriangleNeighbourSource::GetMaxID()
{
    return m_pMesh->GetMaxTriangleID();
}

SurfAreaSelection_FaceVtxSource::SurfAreaSelection_FaceVtxSource(GeodesicDistancesInfo* pInfo) : m_pInfo(pInfo) {}

SurfAreaSelection_FaceVtxSource::~SurfAreaSelection_FaceVtxSource() = default;

void SurfAreaSelection_FaceVtxSource::GetPosition(unsigned int tID, Vector3f& vPosition, Vector3f*)
{
    vPosition = m_pInfo->vCentroids[tID];
}

unsigned int SurfAreaSelection_FaceVtxSource::GetMaxID()
{
    return static_cast<unsigned int>(m_pInfo->vCentroids.size());
}

FaceFilterValidityFunction::FaceFilterValidityFunction(const std::function<bool(std::uint32_t)>& filter)
    : m_Filter(filter)
{
}

FaceFilterValidityFunction::~FaceFilterValidityFunction() = default;

bool FaceFilterValidityFunction::IsValid(const unsigned int& tID)
{
    return m_Filter(tID);
}

} // namespace gsk
