#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <set>
#include <utility>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/parameterization/PlanarParameterization";
}

PlanarParameterization::PlanarParameterization() = default;
PlanarParameterization::~PlanarParameterization() = default;

void PlanarParameterization::NeighbourSet::Clear()
{
    vNeighbours.clear();
    vDistances.clear();
    vWeights.clear();
    vLocalUVInitial.clear();
    vLocalUV.clear();
    vOppositeIndex.clear();
    vOppositePoint2D.clear();
    vOppositePoint3D.clear();
    vAngleInfo.clear();
    vTriangleCots.clear();
}

void PlanarParameterization::SetUseLocalPositions(bool bUse, float fSmoothWeight)
{
    lgASSERT(m_pMesh == NULL);
    m_bUseLocalPositions = bUse;
    m_fSmoothWeight = fSmoothWeight;
}

void PlanarParameterization::SetMesh(VFTriangleMesh* pMesh)
{
    m_pMesh = pMesh;
    Initialize();
}

void PlanarParameterization::Initialize()
{
    m_vVertexInfo.clear();
    m_mVertexToInfo.clear();
    if (m_pMesh == nullptr)
        return;
    for (unsigned v : m_pMesh->Vertices()) {
        if (m_pMesh->GetTriangleCount(v) == 0)
            continue;
        ParamVertex record;
        record.nVertexID = v;
        m_pMesh->GetVertex(v, record.vPosition);
        if (m_bUseLocalPositions && m_fSmoothWeight > 0) {
            const Vector3f centroid = MeshUtils::GetOneRingCentroid(*m_pMesh, v);
            record.vPosition = (1 - m_fSmoothWeight) * record.vPosition + m_fSmoothWeight * centroid;
        }
        m_mVertexToInfo[v] = unsigned(m_vVertexInfo.size());
        m_vVertexInfo.push_back(std::move(record));
    }
    for (ParamVertex& record : m_vVertexInfo)
        BuildNeighbourSet(record.nVertexID, record.neighbours);
    ComputeBoundaryLoops(m_boundaryInfo.vBoundaryLoops);
}

void PlanarParameterization::ComputeBoundaryLoops(std::vector<BoundaryLoop>& vLoops) const
{
    vLoops.clear();
    std::set<std::pair<unsigned, unsigned>> edges;
    for (unsigned e : m_pMesh->Edges())
        if (m_pMesh->IsBoundaryEdge(e)) {
            unsigned ev[2];
            m_pMesh->GetEdge(e, ev);
            edges.emplace(ev[0], ev[1]);
        }
    while (!edges.empty()) {
        BoundaryLoop loop;
        unsigned cur = edges.begin()->first;
        for (;;) {
            auto it = std::find_if(edges.begin(), edges.end(),
                                   [cur](const auto& e) { return e.first == cur || e.second == cur; });
            if (it == edges.end())
                break;
            const unsigned next = it->first == cur ? it->second : it->first;
            if (!m_pMesh->IsBoundaryVertex(next))
                lgRaiseDevelError();
            loop.vVertices.push_back(next);
            edges.erase(it);
            cur = next;
        }
        if (loop.vVertices.empty())
            lgRaiseDevelError();
        vLoops.push_back(std::move(loop));
    }
}

void PlanarParameterization::AddPointConstraint(unsigned vID, const Vector2f& vUV)
{
    m_vPointConstraints.push_back({vID, vUV});
}

void PlanarParameterization::AddFaceConstraint(unsigned tID, double b0, double b1, double b2, double u, double v)
{
    const double bary[3] = {b0, b1, b2};
    const double uv[2] = {u, v};
    AddFaceConstraint(tID, bary, uv);
}

void PlanarParameterization::AddFaceConstraint(unsigned tID, const double fBaryPoint[3], const double vUV[2])
{
    lgASSERT(m_pMesh->IsTriangle(tID));
    lgASSERT(fBaryPoint[0] >= 0 && fBaryPoint[0] <= 1 && fBaryPoint[1] >= 0 && fBaryPoint[1] <= 1 &&
             fBaryPoint[2] >= 0 && fBaryPoint[2] <= 1);
    FaceConstraint c;
    c.nTriangleID = tID;
    std::copy(fBaryPoint, fBaryPoint + 3, c.fBaryPoint);
    std::copy(vUV, vUV + 2, c.vUV);
    m_vFaceConstraints.push_back(c);
}

void PlanarParameterization::ClearConstraints()
{
    m_vPointConstraints.clear();
    m_vFaceConstraints.clear();
}

bool PlanarParameterization::Parameterize()
{
    if (m_pMesh == nullptr || m_nMethod < 0 || m_nMethod > 8)
        return false;
    if (m_nMethod <= 3)
        return Parameterize_OneRing();
    if (m_nMethod <= 7)
        return Parameterize_Cotangent();
    return Parameterize_ARAP();
}

bool PlanarParameterization::GetUV(unsigned vID, Vector2f& vUV) const
{
    if (vID >= m_vVertexUVs.size())
        return false;
    vUV = m_vVertexUVs[vID];
    return true;
}

bool PlanarParameterization::GetTriangleUVs(unsigned tID, Vector2f& uv0, Vector2f& uv1, Vector2f& uv2) const
{
    unsigned tri[3];
    m_pMesh->GetTriangle(tID, tri);
    return GetUV(tri[0], uv0) && GetUV(tri[1], uv1) && GetUV(tri[2], uv2);
}

void PlanarParameterization::GetVertexPosition(unsigned vID, Vector3f& vPosition) const
{
    if (m_bUseLocalPositions) {
        const int i = RecordIndex(vID);
        if (i >= 0) {
            vPosition = m_vVertexInfo[std::size_t(i)].vPosition;
            return;
        }
    }
    m_pMesh->GetVertex(vID, vPosition);
}

int PlanarParameterization::RecordIndex(unsigned vID) const
{
    auto it = m_mVertexToInfo.find(vID);
    return it == m_mVertexToInfo.end() ? -1 : int(it->second);
}

void PlanarParameterization::StoreResult(const std::vector<double>& vUV)
{
    const std::size_t n = m_vVertexInfo.size();
    StoreResult(std::vector<double>(vUV.begin(), vUV.begin() + std::ptrdiff_t(n)),
                std::vector<double>(vUV.begin() + std::ptrdiff_t(n), vUV.begin() + std::ptrdiff_t(2 * n)));
}

void PlanarParameterization::StoreResult(const std::vector<double>& vU, const std::vector<double>& vV)
{
    m_vVertexUVs.resize(m_pMesh->GetMaxVertexID(), Vector2f(0, 0));
    const std::size_t n = std::min({m_vVertexInfo.size(), vU.size(), vV.size()});
    if (n == 0)
        return;
    float lo[2] = {float(vU[0]), float(vV[0])}, hi[2] = {lo[0], lo[1]};
    for (std::size_t i = 1; i < n; ++i) {
        const float uv[2] = {float(vU[i]), float(vV[i])};
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min(lo[c], uv[c]);
            hi[c] = std::max(hi[c], uv[c]);
        }
    }
    const float extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    // All values in one point: nothing to scale by, keep the unit scale.
    const float s = (m_bNormalizeScale && extent > 0) ? m_fScaleSize / extent : 1.0f;
    const Vector2f o = m_bCenterUVs ? Vector2f(-(lo[0] + hi[0]) / 2, -(lo[1] + hi[1]) / 2) : Vector2f(0, 0);
    for (std::size_t i = 0; i < n; ++i)
        m_vVertexUVs[m_vVertexInfo[i].nVertexID] =
            Vector2f((float(vU[i]) + o.X()) * s, (float(vV[i]) + o.Y()) * s);

    if (m_nOutputMode == 0) {
        if (!m_pMesh->HasUVSet(0))
            m_pMesh->AppendUVSet();
        m_pMesh->InitializeUVSet(0);
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned v = m_vVertexInfo[i].nVertexID;
            m_pMesh->SetUVGrow(v, 0, m_vVertexUVs[v]);
        }
    } else if (m_nOutputMode == 1) {
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned v = m_vVertexInfo[i].nVertexID;
            m_pMesh->SetVertexUV(v, m_vVertexUVs[v]);
        }
    }
}

} // namespace gsk
