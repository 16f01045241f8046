// Placing the volume brush from pick rays and points (on the mesh, on a
// projection target or on the view plane, with depth), mirroring across the
// symmetry plane, editing the symmetry frame, and composing the stamps a
// stroke uses.

#include "sculpt/libmeshtools/BrushTools/VolumeBrushTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"
#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/Camera.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/BrushTools/VolumeBrushTool";
constexpr float kMaxFloat = 3.4028235e38f;

using Vec3 = Wm4::Vector3<float>;

gsk::Frame3<float> DefaultSymmetryFrame()
{
    return gsk::Frame3<float>(Vec3(0, 0, 0), Vec3(1, 0, 0));
}

} // namespace

// ---- helpers ----

Vec3 VolumeBrushTool::ViewDirection() const
{
    if (boost::shared_ptr<gsk::Camera> pCamera = GetCamera())
        return pCamera->GetViewDirection();
    return Vec3(0, 0, -1);
}

void VolumeBrushTool::BuildStrokePlane(const Vec3& vCentre)
{
    m_StrokePlaneFrame = gsk::Frame3<float>(vCentre, ViewDirection());
    m_bStrokePlaneValid = true;
}

Vec3 VolumeBrushTool::MirrorPoint(const Vec3& q) const
{
    return q - 2.0f * (m_vSymmetryPlaneNormal.Dot(q) - m_fSymmetryPlaneConstant) * m_vSymmetryPlaneNormal;
}

Vec3 VolumeBrushTool::MirrorDirection(const Vec3& v) const
{
    return v - 2.0f * m_vSymmetryPlaneNormal.Dot(v) * m_vSymmetryPlaneNormal;
}

void VolumeBrushTool::MirrorStrokePoints()
{
    m_vMirrorSurfacePoint = MirrorPoint(m_vSurfacePoint);
    m_vMirrorSegmentStart = MirrorPoint(m_vSegmentStart);
    m_vMirrorSegmentEnd = MirrorPoint(m_vSegmentEnd);
}

bool VolumeBrushTool::StampFollowsSurface() const
{
    boost::shared_ptr<gsk::BrushOperation3D> pOperation = ActiveOperation();
    return pOperation && pOperation->StampFollowsSurface();
}

Vec3 VolumeBrushTool::NearestSurfacePoint(const Vec3& v) const
{
    if (!m_pTarget || !m_pTarget->GetSurface())
        return v;
    Vec3 vNearest = v;
    unsigned tID = 0;
    if (!m_pTarget->GetSurface()->Octree().FindNearestTriangle(v, vNearest, tID))
        return v;
    return vNearest;
}

void VolumeBrushTool::SetPlaneFromFrame(const gsk::Frame3<float>& frame)
{
    m_vSymmetryPlaneOrigin = frame.Origin;
    m_vSymmetryPlaneNormal = frame.Z();
    m_fSymmetryPlaneConstant = m_vSymmetryPlaneNormal.Dot(m_vSymmetryPlaneOrigin);
}

gsk::Frame3<float> VolumeBrushTool::RotatedTransformFrame() const
{
    gsk::Frame3<float> frame = m_TransformFrame;
    frame.Rotate(m_Rotation, true);
    return frame;
}

// ---- hit routines ----

bool VolumeBrushTool::HitMesh(const Vec3& vOrigin, const Vec3& vDirection, HitRecord& hit, Vec3& vSurfacePoint)
{
    if (!m_pTarget || !m_pTarget->GetSurface())
        return false;
    gsk::GSurface& surface = *m_pTarget->GetSurface();
    m_vRayHits.clear();
    std::vector<gsk::RayHitEntry> vHits;
    if (!surface.Octree().FindAllHitTriangles(vOrigin, vDirection, vHits, true) || vHits.empty())
        return false;
    for (const gsk::RayHitEntry& h : vHits)
        m_vRayHits.push_back(RayHit{Vec3(h.x, h.y, h.z), h.nID});
    const RayHit& first = m_vRayHits[0];
    vSurfacePoint = first.vPoint;
    hit.nTriangle = first.nTriangle;
    const Vec3 vNormal = surface.Mesh().GetInterpolatedNormal(first.nTriangle, first.vPoint);

    Vec3 vCentre = first.vPoint;
    const float fDepth = ActiveParameters().depth;
    if (std::fabs(fDepth) > 0.0001f) {
        const float t = (fDepth < 0 || m_vRayHits.size() < 2) ? kMaxFloat
                                                               : (m_vRayHits[1].vPoint - first.vPoint).Length();
        const float h = m_fSize * fDepth;
        // In a shell thinner than the brush the stamp sits mid-wall rather
        // than poking out of the far side.
        if (t < 2 * m_fSize && t / 2 < h)
            vCentre = 0.5f * (first.vPoint + m_vRayHits[1].vPoint);
        else
            vCentre = first.vPoint + h * vDirection;
    }
    hit.frame = gsk::Frame3<float>(vCentre, vNormal);
    return true;
}

bool VolumeBrushTool::HitTarget(const Vec3& vOrigin, const Vec3& vDirection, HitRecord& hit)
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    if (!m_pTarget || !pManager)
        return false;
    boost::shared_ptr<gsk::ISpatialTargetQuery> pProjection = pManager->GetProjectionTarget();
    if (!pProjection || !pProjection->SupportsRayIntersection())
        return false;
    Vec3 vPoint, vNormal(0, 0, 1);
    if (!pProjection->FindRayIntersection(vOrigin, vDirection, vPoint, &vNormal))
        return false;
    m_vSurfacePoint = vPoint;
    Vec3 vCentre = vPoint;
    const float fDepth = ActiveParameters().depth;
    if (std::fabs(fDepth) > 0.0001f)
        vCentre = vPoint + (fDepth * m_fSize) * vDirection;
    hit.frame = gsk::Frame3<float>(vCentre, vNormal);
    hit.nTriangle = 0xFFFFFFFFu;
    return true;
}

bool VolumeBrushTool::HitViewPlane(const Vec3& vOrigin, const Vec3& vDirection, HitRecord& hit)
{
    if (!m_pTarget || !m_pTarget->GetSurface())
        return false;
    if (!m_bStrokePlaneValid) {
        gsk::Box3f box;
        m_pTarget->GetSurface()->Mesh().GetBounds(box);
        BuildStrokePlane(Vec3(0.5f * (box.Min[0] + box.Max[0]), 0.5f * (box.Min[1] + box.Max[1]),
                              0.5f * (box.Min[2] + box.Max[2])));
    }
    Vec3 vHit = m_StrokePlaneFrame.Origin;
    m_StrokePlaneFrame.RayPlaneIntersection(vOrigin, vDirection, vHit, nullptr, 2);
    hit.frame = gsk::Frame3<float>(vHit, m_StrokePlaneFrame.Z());
    hit.nTriangle = 0xFFFFFFFFu;
    return true;
}

bool VolumeBrushTool::CastMirroredRay(const Vec3& vOrigin, const Vec3& vDirection)
{
    HitRecord mirrored;
    if (!HitMesh(MirrorPoint(vOrigin), MirrorDirection(vDirection), mirrored, m_vMirrorSurfacePoint))
        return false;
    m_vMirrorSegmentStart = m_vMirrorSegmentEnd;
    m_vMirrorSegmentEnd = mirrored.frame.Origin;
    return true;
}

// ---- positioning ----

bool VolumeBrushTool::UpdatePosition(const Vec3& vRayOrigin, const Vec3& vRayDirection)
{
    HitRecord hit;
    const bool bHit = m_bBrushOnTarget ? HitTarget(vRayOrigin, vRayDirection, hit)
                                       : HitMesh(vRayOrigin, vRayDirection, hit, m_vSurfacePoint);
    if (!bHit) {
        HitViewPlane(vRayOrigin, vRayDirection, hit);
        m_vSurfacePoint = hit.frame.Origin;
    }
    BuildStrokePlane(hit.frame.Origin);
    HitRecord planeHit;
    HitViewPlane(vRayOrigin, vRayDirection, planeHit);
    m_vSegmentStart = m_vSegmentEnd = planeHit.frame.Origin;
    if (m_bSymmetric) {
        const bool bMirroredCast = bHit && StampFollowsSurface() && !m_bBrushOnTarget && m_bSurfSnap;
        if (bMirroredCast)
            CastMirroredRay(vRayOrigin, vRayDirection);
        else
            MirrorStrokePoints();
    }
    m_bPositionValid = true;
    return true;
}

bool VolumeBrushTool::UpdatePosition(const Vec3& vPoint)
{
    BuildStrokePlane(vPoint);
    m_vSurfacePoint = vPoint;
    const Vec3 q = StampFollowsSurface() ? NearestSurfacePoint(vPoint) : vPoint;
    m_vSegmentStart = m_vSegmentEnd = q;
    if (m_bSymmetric) {
        m_vMirrorSurfacePoint = MirrorPoint(m_vSurfacePoint);
        m_vMirrorSegmentStart = m_vMirrorSegmentEnd = MirrorPoint(q);
        if (StampFollowsSurface())
            m_vMirrorSegmentEnd = NearestSurfacePoint(m_vMirrorSegmentEnd);
    }
    m_bPositionValid = true;
    return true;
}

void VolumeBrushTool::QueueStamp(const Vec3& vRayOrigin, const Vec3& vRayDirection, float fPressure, bool bApply,
                                 bool bUpdateViewFrame)
{
    m_fStrokePressure = fPressure;
    if (m_bApplyRequested)
        return;
    m_bApplyRequested = bApply;
    m_vSegmentStart = m_vSegmentEnd;
    HitRecord hit;
    if (m_bBrushOnTarget) {
        if (HitTarget(vRayOrigin, vRayDirection, hit)) {
            m_vSegmentEnd = hit.frame.Origin;
            if (m_bSymmetric)
                MirrorStrokePoints();
        }
        return;
    }
    if (StampFollowsSurface()) {
        if (HitMesh(vRayOrigin, vRayDirection, hit, m_vSurfacePoint)) {
            m_vSegmentEnd = hit.frame.Origin;
            if (bUpdateViewFrame)
                BuildStrokePlane(m_vSegmentEnd);
            if (m_bSymmetric) {
                if (m_bSurfSnap)
                    CastMirroredRay(vRayOrigin, vRayDirection);
                else
                    MirrorStrokePoints();
            }
            return;
        }
        if (!bUpdateViewFrame)
            return;
    }
    HitViewPlane(vRayOrigin, vRayDirection, hit);
    m_vSegmentEnd = hit.frame.Origin;
    MirrorStrokePoints();
}

void VolumeBrushTool::QueueStamp(const Vec3& vPoint, float fPressure, bool bApply)
{
    m_fStrokePressure = fPressure;
    if (m_bApplyRequested)
        return;
    m_bApplyRequested = bApply;
    m_vSurfacePoint = vPoint;
    const Vec3 q = StampFollowsSurface() ? NearestSurfacePoint(vPoint) : vPoint;
    m_vSegmentStart = m_vSegmentEnd;
    m_vSegmentEnd = q;
    if (m_bSymmetric) {
        MirrorStrokePoints();
        if (StampFollowsSurface())
            m_vMirrorSegmentEnd = NearestSurfacePoint(m_vMirrorSegmentEnd);
    }
}

// ---- stamp composition ----

boost::shared_ptr<gsk::ScalarStamp3D> VolumeBrushTool::GetBrushStamp(bool bTransformed, bool bSymmetric, int nWhich)
{
    boost::shared_ptr<gsk::ScalarStamp3D> pStamp = ActiveStamp();
    if (bSymmetric) {
        lgASSERT(bTransformed);
        m_pSampleMulti->SetInnerStamp(pStamp);
        m_pSampleMulti->ClearPositions();
        if (nWhich == -1 || nWhich == 0)
            m_pSampleMulti->AddPosition(m_vSegmentStart);
        if (nWhich == -1 || nWhich == 1)
            m_pSampleMulti->AddPosition(m_vMirrorSegmentStart);
        if (nWhich < -1 || nWhich > 1)
            lgASSERT(false);
        return m_pSampleMulti;
    }
    if (bTransformed) {
        m_pSampleTransform->SetInnerStamp(pStamp);
        m_pSampleTransform->SetOrigin(m_vSegmentStart);
        return m_pSampleTransform;
    }
    return pStamp;
}

boost::shared_ptr<gsk::ScalarStamp3D> VolumeBrushTool::GetRefinementStamp(bool bTransformed, bool bSymmetric,
                                                                          float fMinimumRadius)
{
    boost::shared_ptr<gsk::ScalarStamp3D> pStamp;
    boost::shared_ptr<gsk::BrushOperation3D> pOperation = ActiveOperation();
    if (pOperation && pOperation->UseBrushStampForRefinement()) {
        pStamp = GetBrushStamp(false, false, -1);
    } else {
        const float f = 0.5f;
        const float r = m_pPrimaryStamp ? m_pPrimaryStamp->GetRadius() : m_fSize;
        m_pRefinementDisc->SetRadius(0.75f * std::max(r / f, fMinimumRadius / (1 - f)));
        pStamp = m_pRefinementDisc;
    }
    if (bSymmetric) {
        lgASSERT(bTransformed);
        m_pRefinementMulti->SetInnerStamp(pStamp);
        m_pRefinementMulti->ClearPositions();
        m_pRefinementMulti->AddPosition(m_vSegmentStart);
        m_pRefinementMulti->AddPosition(m_vMirrorSegmentStart);
        return m_pRefinementMulti;
    }
    if (bTransformed) {
        m_pRefinementTransform->SetInnerStamp(pStamp);
        m_pRefinementTransform->SetOrigin(m_vSegmentStart);
        return m_pRefinementTransform;
    }
    return pStamp;
}

void VolumeBrushTool::GetStampPoints(std::vector<Vec3>& vSegmentEnds, std::vector<Vec3>& vSegmentStarts,
                                     std::vector<Vec3>& vSurfacePoints) const
{
    const std::size_t n = m_bSymmetric ? 2 : 1;
    vSegmentEnds.resize(n);
    vSegmentStarts.resize(n);
    vSurfacePoints.resize(n);
    vSegmentEnds[0] = m_vSegmentEnd;
    vSegmentStarts[0] = m_vSegmentStart;
    vSurfacePoints[0] = m_vSurfacePoint;
    if (n == 2) {
        vSegmentEnds[1] = m_vMirrorSegmentEnd;
        vSegmentStarts[1] = m_vMirrorSegmentStart;
        vSurfacePoints[1] = m_vMirrorSurfacePoint;
    }
}

// ---- symmetry frame ----

bool VolumeBrushTool::SupportsOrigin() const { return true; }
Vec3 VolumeBrushTool::GetOrigin() const { return m_TransformFrame.Origin; }
bool VolumeBrushTool::SupportsSecondVector() const { return false; }
Vec3 VolumeBrushTool::GetSecondVector() const { return Vec3(0, 0, 0); }
void VolumeBrushTool::SetSecondVector(const Vec3&) {}
bool VolumeBrushTool::SupportsRotation() const { return true; }
Wm4::Matrix3<float> VolumeBrushTool::GetRotation() const { return m_Rotation; }
bool VolumeBrushTool::SupportsFrame() const { return true; }
gsk::Frame3<float> VolumeBrushTool::GetReferenceFrame() const { return DefaultSymmetryFrame(); }
gsk::Frame3<float> VolumeBrushTool::GetFrame() const { return m_SymmetryFrame; }
Vec3 VolumeBrushTool::GetNormal() const { return m_SymmetryFrame.Z(); }

void VolumeBrushTool::AnnounceTransformChange()
{
    m_ChangedSignal(shared_from_this());
    m_TransformChanged();
    NotifyListeners();
}

void VolumeBrushTool::SetOrigin(const Vec3& vOrigin)
{
    if ((vOrigin - m_TransformFrame.Origin).SquaredLength() <= 1.1920929e-7f)
        return;
    m_TransformFrame.Origin = vOrigin;
    m_SymmetryFrame = RotatedTransformFrame();
    if (BrushSettingsManager* pSettings = Settings()) {
        pSettings->SetSymmetryOrigin(vOrigin);
        pSettings->SetSymmetryFrame(m_SymmetryFrame);
    }
    SetPlaneFromFrame(m_SymmetryFrame);
    AnnounceTransformChange();
}

void VolumeBrushTool::SetRotation(const Wm4::Matrix3<float>& mRotation)
{
    if (std::memcmp(&mRotation, &m_Rotation, sizeof(Wm4::Matrix3<float>)) == 0)
        return;
    m_Rotation = mRotation;
    m_SymmetryFrame = RotatedTransformFrame();
    if (BrushSettingsManager* pSettings = Settings()) {
        pSettings->SetSymmetryFrame(m_SymmetryFrame);
        pSettings->SetSymmetryRotation(mRotation);
    }
    SetPlaneFromFrame(m_SymmetryFrame);
    AnnounceTransformChange();
}

void VolumeBrushTool::SetNormal(const Vec3& vNormal)
{
    Vec3 n = vNormal;
    n.Normalize();
    Wm4::Matrix3<float> m;
    gsk::MakeAlignmentRotation(Vec3(1, 0, 0), n, m);
    SetRotation(m);
}

void VolumeBrushTool::ResetSymmetryFrame()
{
    m_TransformFrame = DefaultSymmetryFrame();
    m_SymmetryFrame = m_TransformFrame;
    SetPlaneFromFrame(m_SymmetryFrame);
    m_Rotation = Wm4::Matrix3<float>(false);
    if (BrushSettingsManager* pSettings = Settings()) {
        pSettings->SetSymmetryOrigin(m_TransformFrame.Origin);
        pSettings->SetSymmetryFrame(m_SymmetryFrame);
        pSettings->SetSymmetryRotation(m_Rotation);
    }
    AnnounceTransformChange();
}

void VolumeBrushTool::NotifyTransformChanged()
{
    m_TransformChanged();
    NotifyListeners();
}

} // namespace px
