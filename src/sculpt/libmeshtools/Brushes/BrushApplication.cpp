#include "sculpt/libmeshtools/Brushes/BrushApplication.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"
#include "sculpt/libmeshtools/Brushes/VertexOverlay.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include <cmath>

namespace gsk::brush {

namespace {

bool IsFinite(const Vector3f& v) { return std::isfinite(v.X()) && std::isfinite(v.Y()) && std::isfinite(v.Z()); }

// The centroids report "nothing to average" with coordinates at the float
// maximum; such a vertex stays where it is.
Vector3f OwnPositionUnlessFinite(const VFTriangleMesh& mesh, unsigned nVertex, const Vector3f& vTarget)
{
    if (!IsFinite(vTarget) || std::fabs(vTarget.X()) >= 3.4028235e38f)
        return MeshPosition(mesh, nVertex);
    return vTarget;
}

} // namespace

Vector3f MeshPosition(const VFTriangleMesh& mesh, unsigned nVertex)
{
    Vector3f v;
    mesh.GetVertex(nVertex, v);
    return v;
}

Vector3f SafeNormalized(const Vector3f& v)
{
    const float fLength = v.Length();
    if (!(fLength > kZeroLength))
        return Vector3f(0, 0, 0);
    return v / fLength;
}

void BeginApplication(const VFTriangleMesh& mesh, px::StampRegion& region, const px::BrushParameters& parameters,
                      const boost::shared_ptr<ScalarStamp3D>& pStamp, ProjectedBounds* pBounds)
{
    region.InitFromMesh(mesh, pStamp, parameters.holdBoundary);
    if (pBounds)
        AddUnskippedToBounds(*pBounds, mesh, region);
}

void FinishApplication(const px::BrushTarget* pTarget, VFTriangleMesh& mesh, px::StampRegion& region,
                       const boost::shared_ptr<ScalarStamp3D>& pStamp, ProjectedBounds* pBounds, bool bAttract)
{
    if (bAttract && pTarget && region.ApplyTargetAttraction(*pTarget, pStamp))
        region.WriteNewPositions(mesh);
    if (pBounds)
        AddUnskippedToBounds(*pBounds, mesh, region);
    CollectModified(region);
}

void AddUnskippedToBounds(ProjectedBounds& bounds, const VFTriangleMesh& mesh, const px::StampRegion& region)
{
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i)
        if (!region.m_Locked.Test(i))
            bounds.AddPoint(MeshPosition(mesh, region.m_vVertices[i]));
}

void AddUnskippedToBounds(ProjectedBounds& bounds, const px::VertexOverlay& overlay, const px::StampRegion& region)
{
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i)
        if (!region.m_Locked.Test(i))
            bounds.AddPoint(overlay.GetPosition(region.m_vVertices[i]));
}

void CollectModified(px::StampRegion& region)
{
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i)
        if (!region.m_Locked.Test(i))
            region.m_vModified.push_back(region.m_vVertices[i]);
}

Vector3f WeightedAverageNormal(const VFTriangleMesh& mesh, const px::StampRegion& region)
{
    Vector3f vSum(0, 0, 0);
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        Vector3f n;
        mesh.GetNormal(region.m_vVertices[i], n);
        vSum += region.m_vWeights[i] * n;
    }
    return SafeNormalized(vSum);
}

Vector3f SmoothingTarget(const VFTriangleMesh& mesh, const px::StampRegion& region, std::size_t i)
{
    const unsigned v = region.m_vVertices[i];
    if (mesh.GetVertexEdgeCount(v) == 0)
        return MeshPosition(mesh, v);
    if (region.m_Boundary.Test(i))
        return OwnPositionUnlessFinite(mesh, v, MeshUtils::GetBoundaryNbrCentroid(mesh, v, false));
    return OwnPositionUnlessFinite(mesh, v, MeshUtils::GetOneRingCentroid(mesh, v));
}

Vector3f MeanValueSmoothingTarget(const VFTriangleMesh& mesh, const px::StampRegion& region, std::size_t i)
{
    const unsigned v = region.m_vVertices[i];
    if (mesh.GetVertexEdgeCount(v) == 0)
        return MeshPosition(mesh, v);
    if (region.m_Boundary.Test(i))
        return OwnPositionUnlessFinite(mesh, v, MeshUtils::GetBoundaryNbrCentroid(mesh, v, false));
    return OwnPositionUnlessFinite(mesh, v, MeshUtils::GetMeanValueCentroid(mesh, v));
}

void SetEdgeLengthRangeFromRadius(MeshRefinement& refinement, const px::BrushParameters& parameters, float fRadius,
                                  float k)
{
    const float fMaxEdge = fRadius * k * (1.5f - parameters.refine);
    const float fMinEdge = fMaxEdge * 0.5f * parameters.reduce;
    refinement.SetEdgeLengthRange(fMinEdge, fMaxEdge);
}

} // namespace gsk::brush
