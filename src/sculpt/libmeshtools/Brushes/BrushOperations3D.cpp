// The standard 3D brush operations: displacement, smoothing, grabbing and
// the topology-only brushes whose work is done by the remeshing pass.

#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libmeshtools/Brushes/BrushApplication.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation3DDefaults.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Brushes/StandardBrushOps3D";
constexpr float kPi = 3.14159265358979f;

using brush::MeshPosition;

// Skeleton steps 1 and 2; false when there is nothing to brush.
bool Begin(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
           const BrushOperation3D::StampPtr& pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return false;
    brush::BeginApplication(*target.pMesh, region, parameters, pStamp, pBounds);
    return true;
}

// Skeleton steps 4 to 6.
void End(px::BrushTarget& target, px::StampRegion& region, const BrushOperation3D::StampPtr& pStamp,
         ProjectedBounds* pBounds)
{
    brush::FinishApplication(&target, *target.pMesh, region, pStamp, pBounds, true);
}

float Strength2(const px::BrushParameters& parameters) { return parameters.strength * parameters.strength; }

// One shrink step towards the smoothing targets: p + t * w * (target - p),
// t = fScale. Offsets and their lengths are handed out when asked.
void SmoothTowardsTargets(VFTriangleMesh& mesh, px::StampRegion& region, float fScale,
                          std::vector<Vector3f>* pOffsets, float* pSum, int* pCount)
{
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        if (region.m_Locked.Test(i))
            continue;
        const Vector3f p = MeshPosition(mesh, region.m_vVertices[i]);
        const Vector3f d = brush::SmoothingTarget(mesh, region, i) - p;
        if (pOffsets)
            (*pOffsets)[i] = d;
        if (pSum) {
            *pSum += d.Length();
            ++*pCount;
        }
        region.m_vNewPositions[i] = p + d * (fScale * region.m_vWeights[i]);
    }
    region.WriteNewPositions(mesh);
}

// p' = p + v * fScale * weight^nPower for every unskipped vertex.
void DisplaceAlong(VFTriangleMesh& mesh, px::StampRegion& region, const Vector3f& v, float fScale, int nPower)
{
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        if (region.m_Locked.Test(i))
            continue;
        const float w = region.m_vWeights[i];
        const float fWeight = nPower == 2 ? w * w : w;
        region.m_vNewPositions[i] = MeshPosition(mesh, region.m_vVertices[i]) + v * (fScale * fWeight);
    }
    region.WriteNewPositions(mesh);
}

// p' = p (1 - h) + target h.
Vector3f Blend(const Vector3f& p, const Vector3f& target, float h) { return p * (1.0f - h) + target * h; }

} // namespace

namespace brush {

// Per-vertex area ratios of the robust smoothing: how much of the brush's
// disc a vertex's Voronoi area covers, relative to the region's typical
// value, clamped to [0, 1].
void ComputeAreaRatios(const VFTriangleMesh& mesh, const px::StampRegion& region, float fRadius,
                       std::vector<double>& vRatios, const char* sourcePath, const char* expression)
{
    const std::size_t nCount = region.m_vVertices.size();
    vRatios.assign(nCount, 1.0);
    std::vector<char> vFinite(nCount, 0);
    double fSum = 0.0, fMax = 0.0;
    int nFinite = 0;
    const double fDisc = double(fRadius) * double(fRadius) * double(kPi);
    for (std::size_t i = 0; i < nCount; ++i) {
        if (region.m_Locked.Test(i))
            continue;
        const double rho = fDisc / MeshUtils::GetMixedArea(mesh, region.m_vVertices[i]);
        if (std::isfinite(rho)) {
            vRatios[i] = rho;
            vFinite[i] = 1;
            fSum += rho;
            fMax = std::max(fMax, rho);
            ++nFinite;
        }
    }
    if (nFinite == 0) {
        std::fill(vRatios.begin(), vRatios.end(), 1.0);
        return;
    }
    const double fMean = fSum / nFinite;
    const double fDiv = (fMean + fMax) * 0.5;
    if (!std::isfinite(fDiv) && lgAssertReport(sourcePath, __LINE__, expression))
        lgRaiseFatalError();
    // Should the escalation return, or the ratios all be 0, a division by
    // fDiv would put non-finite ratios into the positions: full rate instead.
    if (!std::isfinite(fDiv) || !(fDiv > 0.0)) {
        std::fill(vRatios.begin(), vRatios.end(), 1.0);
        return;
    }
    for (std::size_t i = 0; i < nCount; ++i) {
        if (region.m_Locked.Test(i))
            continue;
        vRatios[i] = vFinite[i] ? std::clamp(vRatios[i] / fDiv, 0.0, 1.0) : fMean / fDiv;
    }
}

void WriteDefaults(px::BrushParameters& out, const Defaults3D& d)
{
    out.strength = d.strength;
    out.depth = d.depth;
    out.iterations = d.iterations;
    if (d.enableRefinement >= 0)
        out.enableRefinement = d.enableRefinement != 0;
    out.refine = d.refine;
    out.reduce = d.reduce;
    if (d.refineSmooth >= 0.0f)
        out.refineSmooth = d.refineSmooth;
    out.holdBoundary = false;
    if (d.volumetric >= 0)
        out.volumetric = d.volumetric != 0;
}

} // namespace brush

using brush::Defaults3D;
using brush::WriteDefaults;

// ---- Draw2 ----

Draw2Op3D::Draw2Op3D(float fDepthFactor) : m_fDepthFactor(fDepthFactor < 0.0f ? 0.05f : fDepthFactor) {}
Draw2Op3D::~Draw2Op3D() = default;
void Draw2Op3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 1, -1, 0.5f, 0.25f, 0.75f, -1});
}
std::string Draw2Op3D::GetClassName() const { return "Draw2Op3D"; }
std::string Draw2Op3D::GetShortName() const { return "Draw2"; }
boost::shared_ptr<BrushOperation3D> Draw2Op3D::CloneOperation3D() const
{
    return boost::make_shared<Draw2Op3D>(m_fDepthFactor);
}
void Draw2Op3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                    StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.3f);
}
// Along the weighted average normal, squared falloff, then a light smoothing.
void Draw2Op3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                      StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const Vector3f N = brush::WeightedAverageNormal(mesh, region);
    const float S = Strength2(parameters);
    const float c = pStamp->GetRadius() * S * m_fDepthFactor * brush::InvertSign(parameters);
    m_vSmoothOffsets.assign(region.m_vVertices.size(), Vector3f(0, 0, 0));
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        DisplaceAlong(mesh, region, N, c, 2);
        SmoothTowardsTargets(mesh, region, 0.4f * S, &m_vSmoothOffsets, nullptr, nullptr);
    }
    End(target, region, pStamp, pBounds);
}

// ---- BubbleSmooth ----

SmoothInflateOp3D::SmoothInflateOp3D() = default;
SmoothInflateOp3D::~SmoothInflateOp3D() = default;
void SmoothInflateOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.0f, 0.05f, -1.0f, -1});
}
std::string SmoothInflateOp3D::GetClassName() const { return "SmoothInflateOp3D"; }
std::string SmoothInflateOp3D::GetShortName() const { return "BubbleSmooth"; }
boost::shared_ptr<BrushOperation3D> SmoothInflateOp3D::CloneOperation3D() const
{
    return boost::make_shared<SmoothInflateOp3D>();
}
void SmoothInflateOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                            StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.5f);
}
// Smooth, then push back out along the new normals by the mean smoothing
// distance; the last pass only smooths.
void SmoothInflateOp3D::Apply(px::BrushTarget& target, px::StampRegion& region,
                              const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const std::size_t nCount = region.m_vVertices.size();
    m_vSmoothOffsets.assign(nCount, Vector3f(0, 0, 0));
    m_vNormals.assign(nCount, Vector3f(0, 0, 0));
    const float S = Strength2(parameters);
    const float s = brush::InvertSign(parameters);
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        float fSum = 0.0f;
        int nMoved = 0;
        SmoothTowardsTargets(mesh, region, S, &m_vSmoothOffsets, &fSum, &nMoved);
        // Nothing moved: no mean distance to inflate by.
        if (pass + 1 == parameters.iterations || nMoved == 0)
            break;
        for (std::size_t i = 0; i < nCount; ++i)
            if (!region.m_Locked.Test(i))
                m_vNormals[i] = MeshUtils::EstimateVertexNormal(mesh, region.m_vVertices[i], 1);
        const float fMean = fSum / float(nMoved);
        for (std::size_t i = 0; i < nCount; ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const float m = fMean * region.m_vWeights[i] * S * m_fInflation * s;
            region.m_vNewPositions[i] = MeshPosition(mesh, region.m_vVertices[i]) + m_vNormals[i] * m;
        }
        region.WriteNewPositions(mesh);
    }
    End(target, region, pStamp, pBounds);
}
bool SmoothInflateOp3D::IsNonSmoothingOperation() const { return false; }

// ---- Draw ----

DrawOp3D::DrawOp3D() = default;
DrawOp3D::~DrawOp3D() = default;
void DrawOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.5f, 0.25f, 0.75f, -1});
}
std::string DrawOp3D::GetClassName() const { return "DrawOp3D"; }
std::string DrawOp3D::GetShortName() const { return "Draw"; }
boost::shared_ptr<BrushOperation3D> DrawOp3D::CloneOperation3D() const { return boost::make_shared<DrawOp3D>(); }
void DrawOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                   StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.3f);
}
void DrawOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                     StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!pStamp)
        return;
    m_fInflation = 2.4569f - 1.847f * std::min(pStamp->GetRadius(), 1.0f);
    px::BrushParameters scaled = parameters;
    scaled.strength = parameters.strength * 0.75f;
    SmoothInflateOp3D::Apply(target, region, scaled, std::move(pStamp), pBounds);
}

// ---- Spikes ----

SpikesOp3D::SpikesOp3D() = default;
SpikesOp3D::~SpikesOp3D() = default;
void SpikesOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 1, -1, 0.5f, 0.5f, -1.0f, -1});
}
std::string SpikesOp3D::GetClassName() const { return "SpikesOp3D"; }
std::string SpikesOp3D::GetShortName() const { return "Spikes"; }
boost::shared_ptr<BrushOperation3D> SpikesOp3D::CloneOperation3D() const { return boost::make_shared<SpikesOp3D>(); }
void SpikesOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                     StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.2f);
}
void SpikesOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const Vector3f N = brush::WeightedAverageNormal(mesh, region);
    const float c = pStamp->GetRadius() * Strength2(parameters) * brush::InvertSign(parameters);
    for (int pass = 0; pass < parameters.iterations; ++pass)
        DisplaceAlong(mesh, region, N, c, 2);
    End(target, region, pStamp, pBounds);
}

// ---- Inflate ----

InflateOp3D::InflateOp3D() = default;
InflateOp3D::~InflateOp3D() = default;
void InflateOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.5f, 0.2f, 0.75f, -1});
}
std::string InflateOp3D::GetClassName() const { return "InflateOp3D"; }
std::string InflateOp3D::GetShortName() const { return "Inflate"; }
boost::shared_ptr<BrushOperation3D> InflateOp3D::CloneOperation3D() const
{
    return boost::make_shared<InflateOp3D>();
}
void InflateOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                      StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.2f);
}
// Every vertex along its own normal, re-estimated between passes.
void InflateOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                        StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const std::size_t nCount = region.m_vVertices.size();
    m_vNormals.resize(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        mesh.GetNormal(region.m_vVertices[i], m_vNormals[i]);
    const float k = pStamp->GetRadius() * Strength2(parameters) * 0.005f * brush::InvertSign(parameters);
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < nCount; ++i)
            if (!region.m_Locked.Test(i))
                region.m_vNewPositions[i] =
                    MeshPosition(mesh, region.m_vVertices[i]) + m_vNormals[i] * (k * region.m_vWeights[i]);
        region.WriteNewPositions(mesh);
        if (pass + 1 < parameters.iterations)
            for (std::size_t i = 0; i < nCount; ++i)
                if (!region.m_Locked.Test(i))
                    m_vNormals[i] = MeshUtils::EstimateVertexNormal(mesh, region.m_vVertices[i], 1);
    }
    End(target, region, pStamp, pBounds);
}

// ---- Flatten ----

FlattenOp3D::FlattenOp3D() = default;
FlattenOp3D::~FlattenOp3D() = default;
void FlattenOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.5f, 0.2f, 0.75f, -1});
}
std::string FlattenOp3D::GetClassName() const { return "FlattenOp3D"; }
std::string FlattenOp3D::GetShortName() const { return "Flatten"; }
boost::shared_ptr<BrushOperation3D> FlattenOp3D::CloneOperation3D() const
{
    return boost::make_shared<FlattenOp3D>();
}
void FlattenOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                      StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.2f);
}
// Towards the plane through the weighted centre with the weighted normal.
void FlattenOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                        StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    Vector3f vSum(0, 0, 0);
    float fWeightSum = 0.0f;
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        vSum += region.m_vStartPositions[i] * region.m_vWeights[i];
        fWeightSum += region.m_vWeights[i];
    }
    const Vector3f N = brush::WeightedAverageNormal(mesh, region);
    // Without a weighted centre there is no plane: the centre at the float
    // maximum would throw every vertex to infinity.
    const bool bPlane = fWeightSum != 0.0f && std::isfinite(fWeightSum);
    const Vector3f C = bPlane ? vSum / fWeightSum : Vector3f(0, 0, 0);
    const float g = Strength2(parameters) * std::sqrt(pStamp->GetRadius()) * 0.2f * brush::InvertSign(parameters);
    for (int pass = 0; bPlane && pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const Vector3f p = MeshPosition(mesh, region.m_vVertices[i]);
            region.m_vNewPositions[i] = p + N * (N.Dot(C - p) * g * region.m_vWeights[i]);
        }
        region.WriteNewPositions(mesh);
    }
    End(target, region, pStamp, pBounds);
}

// ---- Pinch and Push ----

PinchOp3D::PinchOp3D(bool bPush) : m_bPush(bPush) {}
PinchOp3D::~PinchOp3D() = default;
void PinchOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.5f, 0.1f, 0.75f, -1});
}
std::string PinchOp3D::GetClassName() const { return "PinchOp3D"; }
std::string PinchOp3D::GetShortName() const { return m_bPush ? "Push" : "Pinch"; }
boost::shared_ptr<BrushOperation3D> PinchOp3D::CloneOperation3D() const { return boost::make_shared<PinchOp3D>(false); }
void PinchOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                    StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.2f);
}
// Towards the segment start (Pinch) or away from it (Push).
void PinchOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                      StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const Vector3f c = GetSegmentStart();
    const float sigma = (m_bPush ? 1.0f : -1.0f) * (parameters.invert ? 1.0f : -1.0f);
    const float k = Strength2(parameters) * pStamp->GetRadius() * 0.01f * sigma;
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const Vector3f p = MeshPosition(mesh, region.m_vVertices[i]);
            region.m_vNewPositions[i] = p + brush::SafeNormalized(c - p) * (k * region.m_vWeights[i]);
        }
        region.WriteNewPositions(mesh);
    }
    End(target, region, pStamp, pBounds);
}

// ---- ShrinkSmooth ----

SmoothOp3D::SmoothOp3D() = default;
SmoothOp3D::~SmoothOp3D() = default;
void SmoothOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.0f, 0.05f, -1.0f, -1});
}
std::string SmoothOp3D::GetClassName() const { return "SmoothOp3D"; }
std::string SmoothOp3D::GetShortName() const { return "ShrinkSmooth"; }
boost::shared_ptr<BrushOperation3D> SmoothOp3D::CloneOperation3D() const { return boost::make_shared<SmoothOp3D>(); }
void SmoothOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                     StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.5f);
}
void SmoothOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const float S = Strength2(parameters);
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            region.m_vNewPositions[i] = Blend(MeshPosition(mesh, region.m_vVertices[i]),
                                              brush::SmoothingTarget(mesh, region, i), S * region.m_vWeights[i]);
        }
        region.WriteNewPositions(mesh);
    }
    End(target, region, pStamp, pBounds);
}
bool SmoothOp3D::IsNonSmoothingOperation() const { return false; }

// ---- RobustSmooth ----

RobustSmoothOp3D::RobustSmoothOp3D() = default;
RobustSmoothOp3D::~RobustSmoothOp3D() = default;
void RobustSmoothOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.0f, 0.05f, -1.0f, -1});
}
std::string RobustSmoothOp3D::GetClassName() const { return "RobustSmoothOp3D"; }
std::string RobustSmoothOp3D::GetShortName() const { return "RobustSmooth"; }
boost::shared_ptr<BrushOperation3D> RobustSmoothOp3D::CloneOperation3D() const
{
    return boost::make_shared<RobustSmoothOp3D>();
}
void RobustSmoothOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                           StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.5f);
}
// Mean-value smoothing slowed where a vertex's area is small against the
// brush, so dense patches do not collapse faster than coarse ones.
void RobustSmoothOp3D::Apply(px::BrushTarget& target, px::StampRegion& region,
                             const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    brush::ComputeAreaRatios(mesh, region, pStamp->GetRadius(), m_vAreaRatios, lgAssertSourcePath, "_finite(fDiv)");
    const float S = Strength2(parameters);
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const bool bBoundary = region.m_Boundary.Test(i);
            float h = S * region.m_vWeights[i];
            if (!bBoundary)
                h *= float(m_vAreaRatios[i]);
            region.m_vNewPositions[i] =
                Blend(MeshPosition(mesh, region.m_vVertices[i]), brush::MeanValueSmoothingTarget(mesh, region, i), h);
        }
        region.WriteNewPositions(mesh);
    }
    End(target, region, pStamp, pBounds);
}
bool RobustSmoothOp3D::IsNonSmoothingOperation() const { return false; }

// ---- Move and Drag ----

namespace {

boost::shared_ptr<TransformedStamp3D> IdentityStamp() { return boost::make_shared<TransformedStamp3D>(Frame3<float>()); }

} // namespace

MoveOp3D::MoveOp3D() : m_pStamp(IdentityStamp()) {}
MoveOp3D::~MoveOp3D() = default;
void MoveOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.5f, 5, 0, 0.0f, 0.0f, 0.0f, 1});
}
std::string MoveOp3D::GetClassName() const { return "MoveOp3D"; }
std::string MoveOp3D::GetShortName() const { return "Move"; }
boost::shared_ptr<BrushOperation3D> MoveOp3D::CloneOperation3D() const { return boost::make_shared<MoveOp3D>(); }
void MoveOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                   StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.2f);
}
// The region follows the segment in one step; the weights are then taken
// from the stamp at its new place.
void MoveOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                     StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const Vector3f delta = GetSegmentEnd() - GetSegmentStart();
    m_pStamp->SetInnerStamp(pStamp);
    m_pStamp->SetOrigin(Vector3f(0, 0, 0));
    DisplaceAlong(mesh, region, delta, 1.0f, 1);
    m_pStamp->SetOrigin(delta);
    region.UpdateWeights(mesh, m_pStamp, parameters.holdBoundary);
    End(target, region, pStamp, pBounds);
}
bool MoveOp3D::StampFollowsSurface() const { return false; }

TranslateOp3D::TranslateOp3D() : m_pStamp(IdentityStamp()) {}
TranslateOp3D::~TranslateOp3D() = default;
void TranslateOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.5f, 5, -1, 0.5f, 0.75f, 0.75f, 1});
}
std::string TranslateOp3D::GetClassName() const { return "TranslateOp3D"; }
std::string TranslateOp3D::GetShortName() const { return "Drag"; }
boost::shared_ptr<BrushOperation3D> TranslateOp3D::CloneOperation3D() const
{
    return boost::make_shared<TranslateOp3D>();
}
void TranslateOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                        StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.2f);
}
// The segment in steps of at most a tenth of the radius, reweighting after
// each, so the dragged region picks up what it passes over.
void TranslateOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                          StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    const Vector3f delta = GetSegmentEnd() - GetSegmentStart();
    const float fSteps = std::floor(delta.Length() / (0.1f * pStamp->GetRadius())) + 1.0f;
    // A radius of 0 gives no finite step count: one step.
    const int nSteps = std::isfinite(fSteps) && fSteps >= 1.0f ? int(fSteps) : 1;
    m_pStamp->SetInnerStamp(pStamp);
    Vector3f vTranslation(0, 0, 0);
    m_pStamp->SetOrigin(vTranslation);
    const Vector3f vStep = delta / float(nSteps);
    for (int k = 0; k < nSteps; ++k) {
        DisplaceAlong(mesh, region, vStep, 1.0f, 1);
        vTranslation += vStep;
        m_pStamp->SetOrigin(vTranslation);
        region.UpdateWeights(mesh, m_pStamp, parameters.holdBoundary);
    }
    End(target, region, pStamp, pBounds);
}
bool TranslateOp3D::StampFollowsSurface() const { return false; }

// ---- Refine, Reduce, AdaptiveReduce: the remeshing pass does the work ----

namespace {

void TopologyOnlyApply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       const BrushOperation3D::StampPtr& pStamp, ProjectedBounds* pBounds)
{
    if (!Begin(target, region, parameters, pStamp, pBounds))
        return;
    brush::CollectModified(region);
}

void SetReduceRange(MeshRefinement& refinement, const px::BrushParameters& parameters, float r)
{
    refinement.SetEdgeLengthRange(r * 0.4f * parameters.reduce * parameters.strength,
                                  std::numeric_limits<float>::max());
}

} // namespace

RefineOp3D::RefineOp3D() = default;
RefineOp3D::~RefineOp3D() = default;
void RefineOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 1.0f, 0.5f, 0.2f, -1});
}
std::string RefineOp3D::GetClassName() const { return "RefineOp3D"; }
std::string RefineOp3D::GetShortName() const { return "Refine"; }
boost::shared_ptr<BrushOperation3D> RefineOp3D::CloneOperation3D() const { return boost::make_shared<RefineOp3D>(); }
void RefineOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                     StampPtr pStamp)
{
    const float fMax = pStamp->GetRadius() * 0.15f * (1.5f - parameters.refine * parameters.strength);
    refinement.SetEdgeLengthRange(fMax * 0.5f * parameters.reduce, fMax);
}
void RefineOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       StampPtr pStamp, ProjectedBounds* pBounds)
{
    TopologyOnlyApply(target, region, parameters, pStamp, pBounds);
}
bool RefineOp3D::UseBrushStampForRefinement() const { return true; }

ReduceOp3D::ReduceOp3D() = default;
ReduceOp3D::~ReduceOp3D() = default;
void ReduceOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 1, -1, 0.0f, 1.0f, 0.01f, -1});
}
std::string ReduceOp3D::GetClassName() const { return "ReduceOp3D"; }
std::string ReduceOp3D::GetShortName() const { return "Reduce"; }
boost::shared_ptr<BrushOperation3D> ReduceOp3D::CloneOperation3D() const { return boost::make_shared<ReduceOp3D>(); }
void ReduceOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                     StampPtr pStamp)
{
    SetReduceRange(refinement, parameters, pStamp->GetRadius());
}
void ReduceOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       StampPtr pStamp, ProjectedBounds* pBounds)
{
    TopologyOnlyApply(target, region, parameters, pStamp, pBounds);
}
bool ReduceOp3D::UseBrushStampForRefinement() const { return true; }

NonUniformReduceOp3D::NonUniformReduceOp3D() = default;
NonUniformReduceOp3D::~NonUniformReduceOp3D() = default;
void NonUniformReduceOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 1, -1, 0.0f, 1.0f, 0.01f, -1});
}
std::string NonUniformReduceOp3D::GetClassName() const { return "NonUniformReduceOp3D"; }
std::string NonUniformReduceOp3D::GetShortName() const { return "AdaptiveReduce"; }
boost::shared_ptr<BrushOperation3D> NonUniformReduceOp3D::CloneOperation3D() const
{
    return boost::make_shared<NonUniformReduceOp3D>();
}
// Collapses limited by the normal change, up to strength x 10 degrees.
void NonUniformReduceOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                               StampPtr pStamp)
{
    SetReduceRange(refinement, parameters, pStamp->GetRadius());
    refinement.SetCollapseAngles(-kPi, parameters.strength * 10.0f * kPi / 180.0f);
    refinement.SetCollapseMode(1);
}
void NonUniformReduceOp3D::Apply(px::BrushTarget& target, px::StampRegion& region,
                                 const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    TopologyOnlyApply(target, region, parameters, pStamp, pBounds);
}
bool NonUniformReduceOp3D::UseBrushStampForRefinement() const { return true; }

} // namespace gsk
