// Filling, weighting, smoothing, attracting and writing back the vertices
// under one brush stamp.

#include "sculpt/libmeshtools/Core/StampRegion.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"
#include "sculpt/libgeometry/mesh_processing/MeshOneRingWeights.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"
#include "sculpt/libmeshtools/Brushes/VertexOverlay.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/pxCoreUtil";

bool IsBoundaryMarked(const gsk::VFTriangleMesh& mesh, unsigned nVertex)
{
    return (mesh.GetVertexFlags(nVertex) & gsk::VFTriangleMesh::kBoundaryVertexFlag) != 0;
}

gsk::Vector3f MeshPosition(const gsk::VFTriangleMesh& mesh, unsigned nVertex)
{
    gsk::Vector3f v;
    mesh.GetVertex(nVertex, v);
    return v;
}

using PositionOf = std::function<gsk::Vector3f(unsigned)>;

// The uniform smoothing target: the centroid of the one-ring (of its boundary
// neighbours only, for a boundary-marked vertex). A vertex with nothing to
// average over is its own target, so smoothing leaves it in place instead of
// sending it towards the float maximum.
gsk::Vector3f UniformTarget(const gsk::VFTriangleMesh& mesh, unsigned nVertex, const PositionOf& position)
{
    std::vector<unsigned> vRing;
    mesh.GetVtxOneRing(nVertex, vRing);
    const bool bBoundary = IsBoundaryMarked(mesh, nVertex);
    gsk::Vector3f vSum(0, 0, 0);
    int nCount = 0;
    for (unsigned nNeighbour : vRing) {
        if (bBoundary && !mesh.IsBoundaryVertex(nNeighbour))
            continue;
        vSum += position(nNeighbour);
        ++nCount;
    }
    return nCount > 0 ? vSum / float(nCount) : position(nVertex);
}

} // namespace

void StampRegion::PrepareFill(std::size_t nCount)
{
    m_vModified.clear();
    m_vStartPositions.assign(nCount, gsk::Vector3f(0, 0, 0));
    m_vNewPositions.assign(nCount, gsk::Vector3f(0, 0, 0));
    m_vWeights.assign(nCount, 0.0f);
    m_Locked = gsk::BitSet(nCount);
    m_Boundary = gsk::BitSet(nCount);
}

void StampRegion::FillVertex(std::size_t i, const gsk::Vector3f& vPosition, float fWeight, bool bBoundary,
                             bool bRespectBoundary)
{
    m_vStartPositions[i] = m_vNewPositions[i] = vPosition;
    m_vWeights[i] = fWeight;
    if (bBoundary)
        m_Boundary.Set(i);
    if (fWeight == 0.0f || (bRespectBoundary && bBoundary))
        m_Locked.Set(i);
}

void StampRegion::InitFromMesh(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStamp3D> pStamp,
                               bool bRespectBoundary)
{
    PrepareFill(m_vVertices.size());
    for (std::size_t i = 0; i < m_vVertices.size(); ++i) {
        const gsk::Vector3f v = MeshPosition(mesh, m_vVertices[i]);
        FillVertex(i, v, pStamp->Value(v), IsBoundaryMarked(mesh, m_vVertices[i]), bRespectBoundary);
    }
}

void StampRegion::InitFromMeshUV(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStampUV> pStamp,
                                 bool bRespectBoundary)
{
    PrepareFill(m_vVertices.size());
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        FillVertex(i, MeshPosition(mesh, m_vVertices[i]), pStamp->Value(m_vStampUV[i]),
                   IsBoundaryMarked(mesh, m_vVertices[i]), bRespectBoundary);
}

void StampRegion::InitFromOverlayUV(const VertexOverlay& overlay, boost::shared_ptr<gsk::ScalarStampUV> pStamp,
                                    bool bRespectBoundary)
{
    PrepareFill(m_vVertices.size());
    const gsk::VFTriangleMesh* pMesh = overlay.GetMesh();
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        FillVertex(i, overlay.GetPosition(m_vVertices[i]), pStamp->Value(m_vStampUV[i]),
                   pMesh && IsBoundaryMarked(*pMesh, m_vVertices[i]), bRespectBoundary);
}

void StampRegion::InitFromMeshUVWithColors(const gsk::VFTriangleMesh& mesh,
                                           boost::shared_ptr<gsk::ScalarStampUV> pStamp, bool bRespectBoundary)
{
    InitFromMeshUV(mesh, pStamp, bRespectBoundary);
    m_vStartColors.resize(m_vVertices.size());
    m_vNewColors.resize(m_vVertices.size());
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        m_vStartColors[i] = m_vNewColors[i] = mesh.GetVertexColor(m_vVertices[i]);
}

void StampRegion::Reweigh(std::size_t i, float fWeight, bool bRespectBoundary)
{
    m_vWeights[i] = fWeight;
    if (m_Locked.Test(i) && fWeight != 0.0f && !(bRespectBoundary && m_Boundary.Test(i)))
        m_Locked.Clear(i);
}

void StampRegion::UpdateWeights(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStamp3D> pStamp,
                                bool bRespectBoundary)
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        Reweigh(i, pStamp->Value(MeshPosition(mesh, m_vVertices[i])), bRespectBoundary);
}

void StampRegion::UpdateWeights(const gsk::VFTriangleMesh&, boost::shared_ptr<gsk::ScalarStampUV> pStamp,
                                bool bRespectBoundary)
{
    lgASSERT(false);
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        Reweigh(i, pStamp->Value(m_vStampUV[i]), bRespectBoundary);
}

void StampRegion::ComputeUniformLaplacian(const gsk::VFTriangleMesh& mesh, std::vector<gsk::Vector3f>& L) const
{
    const PositionOf position = [&mesh](unsigned v) { return MeshPosition(mesh, v); };
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            L[i] = UniformTarget(mesh, m_vVertices[i], position) - position(m_vVertices[i]);
}

void StampRegion::ComputeUniformLaplacian(const VertexOverlay& overlay, std::vector<gsk::Vector3f>& L) const
{
    if (!overlay.GetMesh())
        return;
    const PositionOf position = [&overlay](unsigned v) { return overlay.GetPosition(v); };
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            L[i] = UniformTarget(*overlay.GetMesh(), m_vVertices[i], position) - position(m_vVertices[i]);
}

void StampRegion::ComputeCotanLaplacian(const gsk::VFTriangleMesh& mesh, std::vector<gsk::Vector3f>& L) const
{
    const PositionOf position = [&mesh](unsigned v) { return MeshPosition(mesh, v); };
    std::vector<unsigned> vRing;
    for (std::size_t i = 0; i < m_vVertices.size(); ++i) {
        if (m_Locked.Test(i))
            continue;
        const unsigned v = m_vVertices[i];
        if (IsBoundaryMarked(mesh, v)) {
            L[i] = UniformTarget(mesh, v, position) - position(v);
            continue;
        }
        // Without neighbours there is no centroid: the vertex stays.
        vRing.clear();
        mesh.GetVtxOneRing(v, vRing);
        L[i] = vRing.empty() ? gsk::Vector3f(0, 0, 0) : MeshUtils::GetCotanCentroid(mesh, v) - position(v);
    }
}

void StampRegion::SmoothStep(const gsk::VFTriangleMesh& mesh, float x, std::vector<gsk::Vector3f>& L)
{
    L.assign(m_vVertices.size(), gsk::Vector3f(0, 0, 0));
    ComputeUniformLaplacian(mesh, L);
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            m_vNewPositions[i] = MeshPosition(mesh, m_vVertices[i]) + x * m_vWeights[i] * L[i];
}

void StampRegion::SmoothStep(const VertexOverlay& overlay, float x, std::vector<gsk::Vector3f>& L)
{
    L.assign(m_vVertices.size(), gsk::Vector3f(0, 0, 0));
    ComputeUniformLaplacian(overlay, L);
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            m_vNewPositions[i] = overlay.GetPosition(m_vVertices[i]) + x * m_vWeights[i] * L[i];
}

bool StampRegion::ApplyTargetAttraction(const BrushTarget& target, boost::shared_ptr<gsk::ScalarStamp3D> pStamp)
{
    if (!target.pTargetSurface || !(target.fAttractStrength > 0.0f))
        return false;
    AttractToTarget(target, pStamp);
    return true;
}

void StampRegion::AttractToTarget(const BrushTarget& target, boost::shared_ptr<gsk::ScalarStamp3D> pStamp)
{
    if (!target.pTargetSurface)
        return;
    const float h = 0.5f * pStamp->GetRadius();
    const float k = (0.5f * target.fAttractStrength) * (0.5f * target.fAttractStrength);
    for (std::size_t i = 0; i < m_vVertices.size(); ++i) {
        if (m_Locked.Test(i))
            continue;
        const gsk::Vector3f p = m_vNewPositions[i];
        gsk::Vector3f q;
        if (!target.pTargetSurface->FindNearestPoint(p, q, nullptr, 0))
            continue;
        const gsk::Vector3f D = q - p;
        const float t = D.Length();
        if (!(t > 1e-6f))
            continue;
        m_vNewPositions[i] += (D / t) * (m_vWeights[i] * k * std::min(t, h));
    }
}

void StampRegion::WriteNewPositions(gsk::VFTriangleMesh& mesh) const
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            mesh.SetVertex(m_vVertices[i], m_vNewPositions[i]);
}

void StampRegion::WriteNewPositions(VertexOverlay& overlay) const
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            overlay.SetPosition(m_vVertices[i], m_vNewPositions[i]);
}

void StampRegion::RestoreStartPositions(gsk::VFTriangleMesh& mesh) const
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            mesh.SetVertex(m_vVertices[i], m_vStartPositions[i]);
}

void StampRegion::RestoreStartPositions(VertexOverlay& overlay) const
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (!m_Locked.Test(i))
            overlay.SetPosition(m_vVertices[i], m_vStartPositions[i]);
}

void StampRegion::WriteNewColors(gsk::VFTriangleMesh& mesh) const
{
    for (std::size_t i = 0; i < m_vVertices.size() && i < m_vNewColors.size(); ++i)
        if (!m_Locked.Test(i))
            mesh.SetVertexColor(m_vVertices[i], m_vNewColors[i]);
}

void StampRegion::RestoreStartColors(gsk::VFTriangleMesh& mesh) const
{
    for (std::size_t i = 0; i < m_vVertices.size() && i < m_vStartColors.size(); ++i)
        if (!m_Locked.Test(i))
            mesh.SetVertexColor(m_vVertices[i], m_vStartColors[i]);
}

void StampRegion::CollectVertices(std::vector<unsigned>& out, const gsk::BitSet& bits, bool b) const
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (bits.Test(i) != b)
            out.push_back(m_vVertices[i]);
}

// ---- dirty bounds -------------------------------------------------------------

void StampRegion::AddVerticesToBounds(gsk::ProjectedBounds& bounds, const gsk::VFTriangleMesh& mesh,
                                      const gsk::BitSet& bits, bool b) const
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (bits.Test(i) == b)
            bounds.AddPoint(MeshPosition(mesh, m_vVertices[i]));
}

void StampRegion::AddVerticesToBounds(gsk::ProjectedBounds& bounds, const VertexOverlay& overlay,
                                      const gsk::BitSet& bits, bool b) const
{
    for (std::size_t i = 0; i < m_vVertices.size(); ++i)
        if (bits.Test(i) == b)
            bounds.AddPoint(overlay.GetPosition(m_vVertices[i]));
}

void StampRegion::AddTrianglesToBounds(gsk::ProjectedBounds& bounds, const gsk::VFTriangleMesh& mesh,
                                       const std::vector<unsigned>& vTriangles)
{
    for (unsigned t : vTriangles) {
        const unsigned* v = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            bounds.AddPoint(MeshPosition(mesh, v[k]));
    }
}

void StampRegion::AddTrianglesToBounds(gsk::ProjectedBounds& bounds, const VertexOverlay& overlay,
                                       const std::vector<unsigned>& vTriangles)
{
    const gsk::VFTriangleMesh& mesh = *overlay.GetMesh();
    for (unsigned t : vTriangles) {
        const unsigned* v = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            bounds.AddPoint(overlay.GetPosition(v[k]));
    }
}

void StampRegion::AddVertexListToBounds(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices,
                                        gsk::ProjectedBounds& bounds)
{
    for (unsigned v : vVertices)
        bounds.AddPoint(MeshPosition(mesh, v));
}

} // namespace px
