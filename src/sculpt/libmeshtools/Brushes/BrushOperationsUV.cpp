// The brush operations of the surface brushes: the falloff is a 2D stamp
// evaluated at each region vertex's coordinate in the stamp's frame.

#include "sculpt/libmeshtools/Brushes/BrushOperationsUV.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"
#include "sculpt/libmeshtools/Brushes/BrushApplication.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"
#include "sculpt/libmeshtools/Brushes/VertexOverlay.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Brushes/StandardBrushOpsUV";

using brush::MeshPosition;

void SetUVEdgeLengthRange(MeshRefinement& refinement, const px::BrushParameters& parameters, float r, float k,
                          float c)
{
    const float fMax = r * k * (1.5f - c * parameters.refine);
    refinement.SetEdgeLengthRange(fMax * 0.5f * parameters.reduce, fMax);
}

// Overlay paths add the overlay positions first, then the mesh positions.
void AddBounds(ProjectedBounds* pBounds, const VFTriangleMesh& mesh, const px::VertexOverlay* pOverlay,
               const px::StampRegion& region)
{
    if (!pBounds)
        return;
    if (pOverlay)
        brush::AddUnskippedToBounds(*pBounds, *pOverlay, region);
    brush::AddUnskippedToBounds(*pBounds, mesh, region);
}

// The overlay is usable only when it lies over the target's mesh.
px::VertexOverlay* UsableOverlay(const px::BrushTargetUV& target)
{
    if (target.pOverlay && target.pOverlay->GetMesh() == target.pMesh)
        return target.pOverlay;
    return nullptr;
}

float Squared(float f) { return f * f; }

// One shrink-smoothing step on the mesh: new = p + t * w * (L - p) with
// t = f^2 * fScale.
void SmoothPass(VFTriangleMesh& mesh, px::StampRegion& region, float fStrength2,
                std::vector<Vector3f>* pOffsets = nullptr, float* pSum = nullptr, int* pCount = nullptr)
{
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        if (region.m_Locked.Test(i))
            continue;
        const Vector3f p = MeshPosition(mesh, region.m_vVertices[i]);
        const Vector3f d = brush::SmoothingTarget(mesh, region, i) - p;
        region.m_vNewPositions[i] = p + d * (fStrength2 * region.m_vWeights[i]);
        if (pOffsets)
            (*pOffsets)[i] = d;
        if (pSum) {
            *pSum += d.Length();
            ++*pCount;
        }
    }
    region.WriteNewPositions(mesh);
}

} // namespace

// ---- ShrinkSmooth ----

SmoothOpUV::SmoothOpUV() = default;
SmoothOpUV::~SmoothOpUV() = default;
void SmoothOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.iterations = 5;
    out.refine = 0.0f;
    out.reduce = 0.05f;
    out.holdBoundary = false;
}
std::string SmoothOpUV::GetClassName() const { return "SmoothOpUV"; }
std::string SmoothOpUV::GetShortName() const { return "ShrinkSmooth"; }
boost::shared_ptr<BrushOperationUV> SmoothOpUV::CloneOperationUV() const { return boost::make_shared<SmoothOpUV>(); }
void SmoothOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                     StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.5f, 1.0f);
}
void SmoothOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    region.InitFromMeshUV(mesh, pStamp, parameters.holdBoundary);
    AddBounds(pBounds, mesh, nullptr, region);
    const float f2 = Squared(parameters.strength);
    for (int k = 0; k < parameters.iterations; ++k)
        SmoothPass(mesh, region, f2);
    AddBounds(pBounds, mesh, nullptr, region);
    brush::CollectModified(region);
}
bool SmoothOpUV::IsNonSmoothingOperation() const { return false; }

// ---- BubbleSmooth ----

SmoothInflateOpUV::SmoothInflateOpUV() = default;
SmoothInflateOpUV::~SmoothInflateOpUV() = default;
void SmoothInflateOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.depth = 0.0f;
    out.iterations = 5;
    out.refine = 0.0f;
    out.reduce = 0.05f;
    out.holdBoundary = false;
}
std::string SmoothInflateOpUV::GetClassName() const { return "SmoothInflateOpUV"; }
std::string SmoothInflateOpUV::GetShortName() const { return "BubbleSmooth"; }
boost::shared_ptr<BrushOperationUV> SmoothInflateOpUV::CloneOperationUV() const
{
    return boost::make_shared<SmoothInflateOpUV>();
}
void SmoothInflateOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                            StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.5f, 1.0f);
}
// Smooth, then push back out along the new normals by the mean smoothing
// distance; the last pass only smooths.
void SmoothInflateOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region,
                              const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    region.InitFromMeshUV(mesh, pStamp, parameters.holdBoundary);
    AddBounds(pBounds, mesh, nullptr, region);
    const std::size_t nCount = region.m_vVertices.size();
    m_vSmoothOffsets.assign(nCount, Vector3f(0, 0, 0));
    m_vNormals.assign(nCount, Vector3f(0, 0, 0));
    m_vScratch.assign(nCount, Vector3f(0, 0, 0));
    const float f2 = Squared(parameters.strength);
    const float s = brush::InvertSign(parameters);
    for (int k = 0; k < parameters.iterations; ++k) {
        float fSum = 0.0f;
        int nMoved = 0;
        SmoothPass(mesh, region, f2, &m_vSmoothOffsets, &fSum, &nMoved);
        if (k + 1 == parameters.iterations || nMoved == 0)
            break;
        const float m = fSum / float(nMoved);
        for (std::size_t i = 0; i < nCount; ++i)
            if (!region.m_Locked.Test(i))
                m_vNormals[i] = MeshUtils::EstimateVertexNormal(mesh, region.m_vVertices[i], 1);
        for (std::size_t i = 0; i < nCount; ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const Vector3f p = MeshPosition(mesh, region.m_vVertices[i]);
            region.m_vNewPositions[i] = p + m_vNormals[i] * (region.m_vWeights[i] * m * f2 * m_fGain * s);
        }
        region.WriteNewPositions(mesh);
    }
    AddBounds(pBounds, mesh, nullptr, region);
    brush::CollectModified(region);
}
bool SmoothInflateOpUV::IsNonSmoothingOperation() const { return false; }

// ---- Draw ----

DrawOpUV::DrawOpUV() { m_fGain = 1.7f; }
DrawOpUV::~DrawOpUV() = default;
void DrawOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.depth = 0.0f;
    out.iterations = 5;
    out.refine = 0.5f;
    out.reduce = 0.25f;
    out.refineSmooth = 0.75f;
    out.holdBoundary = false;
}
std::string DrawOpUV::GetClassName() const { return "DrawOpUV"; }
std::string DrawOpUV::GetShortName() const { return "Draw"; }
boost::shared_ptr<BrushOperationUV> DrawOpUV::CloneOperationUV() const { return boost::make_shared<DrawOpUV>(); }
void DrawOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                   StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.3f, 1.0f);
}
// Bubble smoothing whose gain falls with the stamp radius, at three
// quarters of the strength.
void DrawOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
                     StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    m_fGain = 2.4569f - 1.847f * pStamp->GetRadius();
    px::BrushParameters scaled = parameters;
    scaled.strength = 0.75f * parameters.strength;
    SmoothInflateOpUV::Apply(target, region, scaled, std::move(pStamp), pBounds);
}

// ---- Draw2, Draw3, DrawMax ----

Draw2OpUV::Draw2OpUV(float fGain) : m_fGain(fGain < 0.0f ? 0.05f : fGain) {}
Draw2OpUV::~Draw2OpUV() = default;
void Draw2OpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.iterations = 1;
    out.refine = 0.5f;
    out.reduce = 0.25f;
    out.refineSmooth = 0.75f;
    out.holdBoundary = false;
}
std::string Draw2OpUV::GetClassName() const { return "Draw2OpUV"; }
std::string Draw2OpUV::GetShortName() const { return "Draw2"; }
boost::shared_ptr<BrushOperationUV> Draw2OpUV::CloneOperationUV() const
{
    return boost::make_shared<Draw2OpUV>(m_fGain);
}
void Draw2OpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                    StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.3f, 1.25f);
}
// Along the weighted mean normal, then (with a smoothing factor) one
// smoothing step. With an overlay every pass starts again from the mesh.
void Draw2OpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
                      StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    px::VertexOverlay* pOverlay = UsableOverlay(target);
    if (pOverlay)
        region.InitFromOverlayUV(*pOverlay, pStamp, parameters.holdBoundary);
    else
        region.InitFromMeshUV(mesh, pStamp, parameters.holdBoundary);
    AddBounds(pBounds, mesh, pOverlay, region);

    const Vector3f N = brush::WeightedAverageNormal(mesh, region);
    const float r = pStamp->GetRadius();
    const float f = parameters.strength;
    const float s = brush::InvertSign(parameters);
    const float k = pOverlay ? r * f * m_fGain / std::sqrt(2.0f) * s : r * f * f * m_fGain * s;
    const float c = pOverlay ? 0.4f * f * f * m_fSmoothing : f * f * m_fSmoothing;
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const float w = region.m_vWeights[i];
            region.m_vNewPositions[i] = MeshPosition(mesh, region.m_vVertices[i]) + N * (w * w * k);
        }
        if (pOverlay) {
            region.WriteNewPositions(*pOverlay);
            if (c > 0.0f) {
                region.SmoothStep(*pOverlay, c, m_vScratch);
                region.WriteNewPositions(*pOverlay);
            }
        } else {
            region.WriteNewPositions(mesh);
            if (c > 0.0f) {
                region.SmoothStep(mesh, c, m_vScratch);
                region.WriteNewPositions(mesh);
            }
        }
    }
    AddBounds(pBounds, mesh, pOverlay, region);
    brush::CollectModified(region);
}

Draw2DisplacedLayeredOpUV::Draw2DisplacedLayeredOpUV() : Draw2OpUV(0.15f) { m_fSmoothing = 0.0f; }
Draw2DisplacedLayeredOpUV::~Draw2DisplacedLayeredOpUV() = default;
void Draw2DisplacedLayeredOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.iterations = 1;
    out.refine = 0.5f;
    out.reduce = 1.0f;
    out.refineSmooth = 0.5f;
    out.holdBoundary = false;
}
std::string Draw2DisplacedLayeredOpUV::GetClassName() const { return "Draw2DisplacedLayeredOpUV"; }
std::string Draw2DisplacedLayeredOpUV::GetShortName() const { return "Draw3"; }
boost::shared_ptr<BrushOperationUV> Draw2DisplacedLayeredOpUV::CloneOperationUV() const
{
    return boost::make_shared<Draw2DisplacedLayeredOpUV>();
}
void Draw2DisplacedLayeredOpUV::ConfigureRefinement(MeshRefinement& refinement,
                                                    const px::BrushParameters& parameters, StampPtr pStamp)
{
    Draw2OpUV::ConfigureRefinement(refinement, parameters, std::move(pStamp));
}
void Draw2DisplacedLayeredOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region,
                                      const px::BrushParameters& parameters, StampPtr pStamp,
                                      ProjectedBounds* pBounds)
{
    Draw2OpUV::Apply(target, region, parameters, std::move(pStamp), pBounds);
}
bool Draw2DisplacedLayeredOpUV::UsesDisplacementLayer() const { return true; }
void Draw2DisplacedLayeredOpUV::GetDisplacementLayerMode(int& nMode, float& fWeight) const
{
    nMode = 1;
    fWeight = 1.0f;
}

Draw2DisplacedMaxOpUV::Draw2DisplacedMaxOpUV() : Draw2OpUV(1.0f) { m_fSmoothing = 0.0f; }
Draw2DisplacedMaxOpUV::~Draw2DisplacedMaxOpUV() = default;
void Draw2DisplacedMaxOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.iterations = 1;
    out.refine = 0.5f;
    out.reduce = 1.0f;
    out.refineSmooth = 0.5f;
    out.holdBoundary = false;
}
std::string Draw2DisplacedMaxOpUV::GetClassName() const { return "Draw2DisplacedMaxOpUV"; }
std::string Draw2DisplacedMaxOpUV::GetShortName() const { return "DrawMax"; }
boost::shared_ptr<BrushOperationUV> Draw2DisplacedMaxOpUV::CloneOperationUV() const
{
    return boost::make_shared<Draw2DisplacedMaxOpUV>();
}
void Draw2DisplacedMaxOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                                StampPtr pStamp)
{
    Draw2OpUV::ConfigureRefinement(refinement, parameters, std::move(pStamp));
}
void Draw2DisplacedMaxOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region,
                                  const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    Draw2OpUV::Apply(target, region, parameters, std::move(pStamp), pBounds);
}
bool Draw2DisplacedMaxOpUV::UsesDisplacementLayer() const { return true; }
void Draw2DisplacedMaxOpUV::GetDisplacementLayerMode(int& nMode, float& fWeight) const
{
    nMode = 0;
    fWeight = 1.0f;
}

// ---- Nudge ----

NudgeOnSurfaceOpUV::NudgeOnSurfaceOpUV(float fGain) : m_fGain(fGain < 0.0f ? 0.05f : fGain) {}
NudgeOnSurfaceOpUV::~NudgeOnSurfaceOpUV() = default;
void NudgeOnSurfaceOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.iterations = 1;
    out.refine = 0.5f;
    out.reduce = 0.25f;
    out.refineSmooth = 0.75f;
    out.holdBoundary = false;
}
std::string NudgeOnSurfaceOpUV::GetClassName() const { return "NudgeOnSurfaceOpUV"; }
std::string NudgeOnSurfaceOpUV::GetShortName() const { return "Nudge"; }
boost::shared_ptr<BrushOperationUV> NudgeOnSurfaceOpUV::CloneOperationUV() const
{
    return boost::make_shared<NudgeOnSurfaceOpUV>(m_fGain);
}
void NudgeOnSurfaceOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                             StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.3f, 1.25f);
}
// Drags the overlay positions by the stroke's motion; it needs an overlay.
void NudgeOnSurfaceOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region,
                               const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    px::VertexOverlay* pOverlay = target.pMesh ? UsableOverlay(target) : nullptr;
    if (!pOverlay) {
        lgASSERT(false);
        return;
    }
    if (!pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    region.InitFromOverlayUV(*pOverlay, pStamp, parameters.holdBoundary);
    AddBounds(pBounds, mesh, pOverlay, region);
    const Vector3f d = m_vSegmentEnd - m_vSegmentStart;
    const float k = pStamp->GetRadius() * parameters.strength * m_fGain / std::sqrt(2.0f);
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const float w = region.m_vWeights[i];
            region.m_vNewPositions[i] = MeshPosition(mesh, region.m_vVertices[i]) + d * (w * w * k);
        }
        region.WriteNewPositions(*pOverlay);
    }
    AddBounds(pBounds, mesh, pOverlay, region);
    brush::CollectModified(region);
}
bool NudgeOnSurfaceOpUV::UsesDisplacementLayer() const { return true; }
void NudgeOnSurfaceOpUV::GetDisplacementLayerMode(int& nMode, float& fWeight) const
{
    nMode = 1;
    fWeight = 1.0f;
}

// ---- Inflate ----

InflateOpUV::InflateOpUV() = default;
InflateOpUV::~InflateOpUV() = default;
void InflateOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.iterations = 5;
    out.refine = 0.5f;
    out.reduce = 0.2f;
    out.refineSmooth = 0.75f;
    out.holdBoundary = false;
}
std::string InflateOpUV::GetClassName() const { return "InflateOpUV"; }
std::string InflateOpUV::GetShortName() const { return "Inflate"; }
boost::shared_ptr<BrushOperationUV> InflateOpUV::CloneOperationUV() const { return boost::make_shared<InflateOpUV>(); }
void InflateOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                      StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.2f, 1.0f);
}
// Every vertex along its own normal, re-estimated between passes.
void InflateOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
                        StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    region.InitFromMeshUV(mesh, pStamp, parameters.holdBoundary);
    AddBounds(pBounds, mesh, nullptr, region);
    const std::size_t nCount = region.m_vVertices.size();
    m_vNormals.resize(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        mesh.GetNormal(region.m_vVertices[i], m_vNormals[i]);
    const float f = parameters.strength;
    const float k = pStamp->GetRadius() * f * f * 0.005f * brush::InvertSign(parameters);
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < nCount; ++i)
            if (!region.m_Locked.Test(i))
                region.m_vNewPositions[i] =
                    MeshPosition(mesh, region.m_vVertices[i]) + m_vNormals[i] * (region.m_vWeights[i] * k);
        region.WriteNewPositions(mesh);
        if (pass + 1 < parameters.iterations)
            for (std::size_t i = 0; i < nCount; ++i)
                if (!region.m_Locked.Test(i))
                    m_vNormals[i] = MeshUtils::EstimateVertexNormal(mesh, region.m_vVertices[i], 1);
    }
    AddBounds(pBounds, mesh, nullptr, region);
    brush::CollectModified(region);
}

// ---- SmoothColor ----

SmoothColorOpUV::SmoothColorOpUV() = default;
SmoothColorOpUV::~SmoothColorOpUV() = default;
void SmoothColorOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 0.5f;
    out.iterations = 5;
    out.enableRefinement = false;
    out.refine = 0.0f;
    out.reduce = 0.0f;
    out.refineSmooth = 0.0f;
    out.holdBoundary = false;
}
std::string SmoothColorOpUV::GetClassName() const { return "SmoothColorOpUV"; }
std::string SmoothColorOpUV::GetShortName() const { return "SmoothColor"; }
boost::shared_ptr<BrushOperationUV> SmoothColorOpUV::CloneOperationUV() const
{
    return boost::make_shared<SmoothColorOpUV>();
}
void SmoothColorOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                          StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.5f, 1.0f);
}
// Within a pass every vertex sees its neighbours' colours from before it.
void SmoothColorOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region,
                            const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    region.InitFromMeshUVWithColors(mesh, pStamp, parameters.holdBoundary);
    AddBounds(pBounds, mesh, nullptr, region);
    const float f2 = Squared(parameters.strength);
    std::vector<unsigned> vRing;
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const unsigned v = region.m_vVertices[i];
            vRing.clear();
            mesh.GetVtxOneRing(v, vRing);
            const Color4f C = mesh.GetVertexColor(v);
            if (vRing.empty()) {
                region.m_vNewColors[i] = C;
                continue;
            }
            float r = 0, g = 0, b = 0;
            for (unsigned n : vRing) {
                const Color4f c = mesh.GetVertexColor(n);
                r += c.r;
                g += c.g;
                b += c.b;
            }
            const float fInv = 1.0f / float(vRing.size());
            const Color4f M(r * fInv, g * fInv, b * fInv, 1.0f);
            const float t = f2 * region.m_vWeights[i];
            region.m_vNewColors[i] = Color4f(t * M.r + (1 - t) * C.r, t * M.g + (1 - t) * C.g,
                                             t * M.b + (1 - t) * C.b, t * M.a + (1 - t) * C.a);
        }
        region.WriteNewColors(mesh);
    }
    AddBounds(pBounds, mesh, nullptr, region);
    brush::CollectModified(region);
}
bool SmoothColorOpUV::IsNonSmoothingOperation() const { return false; }

// ---- PaintVertex ----

PaintVertexOpUV::PaintVertexOpUV() = default;
PaintVertexOpUV::~PaintVertexOpUV() = default;
void PaintVertexOpUV::GetDefaultParameters(px::BrushParameters& out) const
{
    out.strength = 1.0f;
    out.depth = 0.0f;
    out.iterations = 1;
    out.refine = 0.5f;
    out.reduce = 0.15f;
    out.refineSmooth = 0.5f;
    out.holdBoundary = false;
}
std::string PaintVertexOpUV::GetClassName() const { return "PaintVertexOpUV"; }
std::string PaintVertexOpUV::GetShortName() const { return "PaintVertex"; }
boost::shared_ptr<BrushOperationUV> PaintVertexOpUV::CloneOperationUV() const
{
    return boost::make_shared<PaintVertexOpUV>();
}
void PaintVertexOpUV::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                          StampPtr pStamp)
{
    SetUVEdgeLengthRange(refinement, parameters, pStamp->GetRadius(), 0.5f, 1.0f);
}
// "Over" blending of the paint colour, weighted by the falloff; one pass.
void PaintVertexOpUV::Apply(px::BrushTargetUV& target, px::StampRegion& region,
                            const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    region.InitFromMeshUVWithColors(mesh, pStamp, parameters.holdBoundary);
    AddBounds(pBounds, mesh, nullptr, region);
    const Color4f& P = m_Color;
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        if (region.m_Locked.Test(i))
            continue;
        const unsigned v = region.m_vVertices[i];
        const Color4f C = mesh.GetVertexColor(v);
        const float b = region.m_vWeights[i] * parameters.strength * P.a;
        const float a = (1.0f - b) * C.a;
        const float fSum = a + b;
        // Nothing to blend (both alphas 0): the colour stays as it was rather
        // than becoming 0/0.
        Color4f out = C;
        if (fSum != 0.0f && std::isfinite(fSum))
            out = Color4f((b * P.r + a * C.r) / fSum, (b * P.g + a * C.g) / fSum, (b * P.b + a * C.b) / fSum, fSum);
        region.m_vNewColors[i] = out;
        mesh.SetVertexColor(v, out);
    }
    AddBounds(pBounds, mesh, nullptr, region);
    brush::CollectModified(region);
}
Color4f PaintVertexOpUV::GetColor() const { return m_Color; }
void PaintVertexOpUV::SetColor(const Color4f& color) { m_Color = color; }

} // namespace gsk
