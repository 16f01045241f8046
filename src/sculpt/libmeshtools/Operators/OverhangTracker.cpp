#include "sculpt/libmeshtools/Operators/OverhangTracker.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/CoordinateXForm3.h"
#include "sculpt/libmeshtools/Core/LengthUnits.h"
#include "sculpt/libmeshtools/Operators/OverhangRegion.h"

#include <algorithm>
#include <cmath>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/OverhangTracker";
constexpr int kMillimeterUnits = 3;

float Clamped(float fValue, float fLow, float fHigh) { return std::min(std::max(fValue, fLow), fHigh); }

} // namespace

OverhangTracker::OverhangTracker()
    : m_pPolicy(new Generic3DPrintPolicy(StandardFDMPolicy()))
{
    m_nUnits = 1;
    m_nSupportTag = 0;
    m_fScale = 1.0f;
    ResetSupportSettings();
    m_fContactTolerance = 0.0001f;
    m_vUp = Vector3f(0, 1, 0);
    m_fVerticalOffset = 0;
    m_vGroundPoint = Vector3f(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
}

OverhangTracker::~OverhangTracker() = default;

// ---- set-up ----

void OverhangTracker::SetSurface(boost::shared_ptr<GSurface> pSurface)
{
    m_pSurface = pSurface;
    m_pGroupFilter.reset();
    if (!m_pSurface)
        return;
    m_pSurface->Octree().EnsureBuilt();
    m_SurfaceBounds = m_pSurface->Octree().GetBounds();
    m_pGroupFilter.reset(new OctreeFaceGroupFilter());
    m_pGroupFilter->SetMesh(&m_pSurface->Mesh());
}

void OverhangTracker::SetWorldToSceneXForm(boost::shared_ptr<ICoordinateXForm3<float>> pXForm, unsigned nUnits)
{
    m_pWorldToSceneXForm = pXForm;
    DebugPrintf("Units are %s - scale is %f\n", px::UnitName(int(nUnits)).c_str(),
                px::UnitConversionFactor(int(m_nUnits), int(nUnits)));
    m_nUnits = nUnits;
    m_fScale = 1.0f;
    if (m_pWorldToSceneXForm) {
        Vector3f vDiagonal(1, 1, 1);
        vDiagonal.Normalize();
        const Vector3f vScene = m_pWorldToSceneXForm->ToSceneVector(vDiagonal);
        const double x = vScene.X(), y = vScene.Y(), z = vScene.Z();
        m_fScale = float(std::sqrt(x * x + y * y + z * z));
    }
}

void OverhangTracker::SetSupportTag(unsigned nTag) { m_nSupportTag = nTag; }

void OverhangTracker::SetUpDirection(const Vector3f& vUp) { m_vUp = vUp; }

void OverhangTracker::SetPolicy(boost::shared_ptr<SupportGenPolicy> pPolicy) { m_pPolicy = pPolicy; }

void OverhangTracker::ResetOverhangSettings()
{
    m_fOverhangAngleTolerance = 25.0f;
    m_fVerticalOffset = 0;
}

void OverhangTracker::ResetSupportSettings()
{
    // Policies give millimetres; k is one millimetre in world units.
    const float k = float(px::UnitConversionFactor(int(m_nUnits), kMillimeterUnits));
    m_fMaxDraftAngle = 45.0f;
    m_fDensity = 0.75f;
    m_fStrutDensity = 0;
    m_nPostResolution = 16;
    m_nOptimizeRounds = 50;
    if (!m_pPolicy)
        return;
    m_fLayerHeight = m_pPolicy->GetLayerHeight() * k;
    m_fPostTopSize = m_pPolicy->GetPostDiameter() * k;
    m_fPostBaseSize = m_pPolicy->GetPostDiameter() * k;
    m_fPostTipHeight = m_pPolicy->GetTipLength() * k;
    m_fPostTipSize = m_pPolicy->GetTipDiameter() * k;
    m_fPostDiscHeight = 2.0f * m_fLayerHeight;
    m_fPostDiscSize = m_pPolicy->GetBaseDiameter() * k;
    m_fClearance = m_pPolicy->GetModelClearance() * k;
    m_bAllowTopSupport = m_pPolicy->GetSampleFacingSurfaces();
}

void OverhangTracker::SetGroundPoint(const Vector3f& vPoint)
{
    if (!m_pSurface)
        return;
    Box3f box;
    m_pSurface->Mesh().GetBounds(box);
    const Vector3f vCentre(0.5f * (box.Min[0] + box.Max[0]), 0.5f * (box.Min[1] + box.Max[1]),
                           0.5f * (box.Min[2] + box.Max[2]));
    const float a = m_vUp.Dot(vCentre - vPoint);
    m_vGroundPoint = vCentre - a * m_vUp - (m_fVerticalOffset * m_fScale) * m_vUp;
    m_GroundFrame = Frame3<float>(m_vGroundPoint, m_vUp);
}

void OverhangTracker::SetBuildVolume(const Box3f& box)
{
    m_bHasBuildVolume = true;
    m_BuildVolume = box;
    lgASSERT(m_pWorldToSceneXForm);
    if (!m_pWorldToSceneXForm) {
        // Without a mapping the world box is the best scene guess there is.
        m_SceneBuildVolume = box;
        return;
    }
    const Vector3f vMin = m_pWorldToSceneXForm->ToScenePoint(Vector3f(box.Min[0], box.Min[1], box.Min[2]));
    const Vector3f vMax = m_pWorldToSceneXForm->ToScenePoint(Vector3f(box.Max[0], box.Max[1], box.Max[2]));
    m_SceneBuildVolume = Box3f{{vMin.X(), vMin.Y(), vMin.Z()}, {vMax.X(), vMax.Y(), vMax.Z()}};
}

// ---- settings ----

void OverhangTracker::SetOverhangAngleTolerance(float fDegrees)
{
    m_fOverhangAngleTolerance = Clamped(fDegrees, 0.0f, 90.0f);
}
float OverhangTracker::GetOverhangAngleTolerance() const { return m_fOverhangAngleTolerance; }
void OverhangTracker::SetContactTolerance(float fTolerance) { m_fContactTolerance = fTolerance; }
float OverhangTracker::GetContactTolerance() const { return m_fContactTolerance; }
void OverhangTracker::SetMaxDraftAngle(float fDegrees) { m_fMaxDraftAngle = Clamped(fDegrees, 10.0f, 70.0f); }
float OverhangTracker::GetMaxDraftAngle() const { return m_fMaxDraftAngle; }
void OverhangTracker::SetDensity(float fDensity) { m_fDensity = Clamped(fDensity, 0.0f, 1.0f); }
float OverhangTracker::GetDensity() const { return m_fDensity; }
void OverhangTracker::SetStrutDensity(float fDensity) { m_fStrutDensity = Clamped(fDensity, 0.0f, 1.0f); }
float OverhangTracker::GetStrutDensity() const { return m_fStrutDensity; }
void OverhangTracker::SetPostResolution(int nResolution) { m_nPostResolution = std::max(nResolution, 3); }
int OverhangTracker::GetPostResolution() const { return m_nPostResolution; }
void OverhangTracker::SetOptimizeRounds(int nRounds) { m_nOptimizeRounds = std::min(std::max(nRounds, 0), 1000); }
int OverhangTracker::GetOptimizeRounds() const { return m_nOptimizeRounds; }
void OverhangTracker::SetAllowTopSupport(bool bAllow) { m_bAllowTopSupport = bAllow; }
bool OverhangTracker::GetAllowTopSupport() const { return m_bAllowTopSupport; }

// Lengths are stored in world units; bWorld converts from and to scene
// lengths through the scale.
void OverhangTracker::SetVerticalOffset(float fValue, bool bWorld) { m_fVerticalOffset = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetVerticalOffset(bool bWorld) const { return bWorld ? m_fVerticalOffset * m_fScale : m_fVerticalOffset; }
void OverhangTracker::SetLayerHeight(float fValue, bool bWorld) { m_fLayerHeight = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetLayerHeight(bool bWorld) const { return bWorld ? m_fLayerHeight * m_fScale : m_fLayerHeight; }
void OverhangTracker::SetPostTopSize(float fValue, bool bWorld) { m_fPostTopSize = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetPostTopSize(bool bWorld) const { return bWorld ? m_fPostTopSize * m_fScale : m_fPostTopSize; }
void OverhangTracker::SetPostBaseSize(float fValue, bool bWorld) { m_fPostBaseSize = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetPostBaseSize(bool bWorld) const { return bWorld ? m_fPostBaseSize * m_fScale : m_fPostBaseSize; }
void OverhangTracker::SetPostTipHeight(float fValue, bool bWorld) { m_fPostTipHeight = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetPostTipHeight(bool bWorld) const { return bWorld ? m_fPostTipHeight * m_fScale : m_fPostTipHeight; }
void OverhangTracker::SetPostTipSize(float fValue, bool bWorld) { m_fPostTipSize = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetPostTipSize(bool bWorld) const { return bWorld ? m_fPostTipSize * m_fScale : m_fPostTipSize; }
void OverhangTracker::SetPostDiscHeight(float fValue, bool bWorld) { m_fPostDiscHeight = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetPostDiscHeight(bool bWorld) const { return bWorld ? m_fPostDiscHeight * m_fScale : m_fPostDiscHeight; }
void OverhangTracker::SetPostDiscSize(float fValue, bool bWorld) { m_fPostDiscSize = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetPostDiscSize(bool bWorld) const { return bWorld ? m_fPostDiscSize * m_fScale : m_fPostDiscSize; }
void OverhangTracker::SetClearance(float fValue, bool bWorld) { m_fClearance = bWorld ? fValue / m_fScale : fValue; }
float OverhangTracker::GetClearance(bool bWorld) const { return bWorld ? m_fClearance * m_fScale : m_fClearance; }

// ---- search state ----

void OverhangTracker::Clear()
{
    m_SupportGroups.clear();
    m_pOverhang.reset();
}

// ---- picking ----

bool OverhangTracker::HitGroundNearModel(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit) const
{
    m_GroundFrame.RayPlaneIntersection(vOrigin, vDirection, vHit, nullptr, 2);
    const Box3f& b = m_SurfaceBounds;
    const Vector3f vReference(0.5f * (b.Min[0] + b.Max[0]), b.Min[1], 0.5f * (b.Min[2] + b.Max[2]));
    const Vector3f vDiagonal(b.Max[0] - b.Min[0], b.Max[1] - b.Min[1], b.Max[2] - b.Min[2]);
    return (vHit - vReference).Length() < 0.5f * vDiagonal.Length();
}

} // namespace gsk
