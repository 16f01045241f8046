#include "sculpt/libmeshtools/SceneGraph/Camera.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libmeshtools/SceneGraph/CameraFrustum.h"

#include <algorithm>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/Camera";
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = 0.5f * kPi;

using Vec = Wm4::Vector3<float>;

Vec UnitOf(Vec v)
{
    v.Normalize();
    return v;
}

Wm4::Matrix3<float> AxisRotation(const Vec& vAxis, float fAngle)
{
    Wm4::Matrix3<float> m;
    m.FromAxisAngle(vAxis, fAngle);
    return m;
}

Vec Column(const Wm4::Matrix3<float>& m, int k) { return Vec(m(0, k), m(1, k), m(2, k)); }

float HalfAngleTangent(float fFieldOfViewDegrees)
{
    return float(std::tan(double(fFieldOfViewDegrees) / 2.0 * 3.14159265358979323846 / 180.0));
}

// The first multiple k * pi/2 (k from kFirst to kLast) within a tenth of
// pi/2 of the angle, else the angle itself.
float Snapped(float fAngle, int kFirst, int kLast)
{
    for (int k = kFirst; k <= kLast; ++k)
        if (std::fabs(fAngle - float(k) * kHalfPi) < 0.1f * kHalfPi)
            return float(k) * kHalfPi;
    return fAngle;
}

} // namespace

Camera::Camera()
    : m_vTarget(0, 0, 1), m_fPitchMin(-kHalfPi), m_fPitchMax(kHalfPi)
{
    m_Frame = {Vec(0, 0, 0), Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, 1)};
    m_SnappedFrame = m_Frame;
}

void Camera::Reset()
{
    const float fAspect = m_fAspectRatio;
    const ViewFrame snapped = m_SnappedFrame;
    *this = Camera();
    m_SnappedFrame = snapped;
    m_fOrthoXMin = -0.5f * fAspect;
    m_fOrthoXMax = 0.5f * fAspect;
}

void Camera::SetFrame(const Vec& vPosition, const Vec& vLeft, const Vec& vUp, const Vec& vTarget)
{
    m_vTarget = vTarget;
    Vec vDirection = vTarget - vPosition;
    const float fDistance = vDirection.Normalize();
    m_Frame = {vPosition, vLeft, vUp, vDirection};
    if (!m_bSnapToAxes) {
        m_SnappedFrame = m_Frame;
        OnFrameChanged();
        return;
    }
    const float fAzimuth = Snapped(std::atan2(vDirection[1], vDirection[0]), -4, 4);
    const float fPolar = std::acos(std::clamp(vDirection[2], -1.0f, 1.0f));
    const Vec vSnapped(std::cos(fAzimuth) * std::sin(fPolar), std::sin(fAzimuth) * std::sin(fPolar), std::cos(fPolar));
    if (vSnapped == vDirection) {
        m_SnappedFrame = m_Frame;
        return;
    }
    Wm4::Matrix3<float> rotation;
    MakeAlignmentRotation(vDirection, vSnapped, rotation);
    m_SnappedFrame = {vTarget - vSnapped * fDistance, rotation * vLeft, rotation * vUp, vSnapped};
}

void Camera::SetFrames(const Vec& vPosition, const Vec& vLeft, const Vec& vUp, const Vec& vDirection,
                       const Vec& vSnappedPosition, const Vec& vSnappedLeft, const Vec& vSnappedUp,
                       const Vec& vSnappedDirection)
{
    m_Frame = {vPosition, vLeft, vUp, vDirection};
    m_SnappedFrame = {vSnappedPosition, vSnappedLeft, vSnappedUp, vSnappedDirection};
}

void Camera::SetSnapToAxes(bool bSnap) { m_bSnapToAxes = bSnap; }

bool Camera::GetSnapToAxes() const { return m_bSnapToAxes; }

void Camera::SetPerspective(float fFieldOfViewDegrees, float fAspectRatio, float fNear, float fFar)
{
    const float c = float(std::tan(double(fFieldOfViewDegrees) / 2.0 * 3.14159265358979323846 / 180.0)) * fNear;
    m_fAspectRatio = fAspectRatio;
    m_fNear = m_fRequestedNear = fNear;
    m_fFieldOfView = fFieldOfViewDegrees;
    m_fFar = m_fRequestedFar = fFar;
    m_fPerspYTop = c - m_fShiftY;
    m_fPerspYBottom = -c - m_fShiftY;
    m_fPerspXMax = fAspectRatio * c - m_fShiftX;
    m_fPerspXMin = -m_fShiftX - fAspectRatio * c;
    SetOrthoBaseExtents(m_fPerspXMin, m_fPerspXMax, m_fPerspYTop, m_fPerspYBottom);
    OnProjectionChanged();
}

void Camera::SetFrustum(float fNear, float fFar, float fXMin, float fXMax, float fYTop, float fYBottom)
{
    m_fNear = m_fRequestedNear = fNear;
    m_fFar = m_fRequestedFar = fFar;
    m_fPerspXMin = fXMin - m_fShiftX;
    m_fPerspXMax = fXMax - m_fShiftX;
    m_fPerspYTop = fYTop - m_fShiftY;
    m_fPerspYBottom = fYBottom - m_fShiftY;
    m_fFieldOfView = 2.0f * std::atan(fYTop / fNear) * 180.0f / kPi;
    m_fAspectRatio = (fXMax - fXMin) / (fYTop - fYBottom);
    SetOrthoBaseExtents(m_fPerspXMin, m_fPerspXMax, m_fPerspYTop, m_fPerspYBottom);
    OnProjectionChanged();
}

void Camera::SetNear(float fNear)
{
    m_fNear = m_fRequestedNear = fNear;
    m_fFieldOfView = 2.0f * std::atan((m_fPerspYTop + m_fShiftY) / fNear) * 180.0f / kPi;
    OnProjectionChanged();
}

void Camera::SetFar(float fFar)
{
    m_fFar = m_fRequestedFar = fFar;
    OnProjectionChanged();
}

void Camera::SetShift(float fX, float fY)
{
    m_fShiftX = fX;
    m_fShiftY = fY;
    SetPerspective(m_fFieldOfView, m_fAspectRatio, m_fRequestedNear, m_fRequestedFar);
}

void Camera::Refresh()
{
    SetPerspective(m_fFieldOfView, m_fAspectRatio, m_fRequestedNear, m_fRequestedFar);
    OnViewportChanged();
    OnFrameChanged();
}

void Camera::SetPerspectiveMode(bool bPerspective)
{
    if (bPerspective || !m_bPerspective) {
        m_bPerspective = bPerspective;
        return;
    }
    m_fOrthoBaseXMin = m_fPerspXMin;
    m_fOrthoBaseXMax = m_fPerspXMax;
    m_fOrthoBaseYTop = m_fPerspYTop;
    m_fOrthoBaseYBottom = m_fPerspYBottom;
    UpdateOrthoZoomFromDistance();
    m_bPerspective = false;
}

void Camera::SetOrthoBaseExtents(float fXMin, float fXMax, float fYTop, float fYBottom)
{
    m_fOrthoBaseXMin = fXMin;
    m_fOrthoBaseXMax = fXMax;
    m_fOrthoBaseYTop = fYTop;
    m_fOrthoBaseYBottom = fYBottom;
    // Only the base's top and right edges set the window; it is symmetric.
    m_fOrthoYTop = m_fOrthoZoom + m_fOrthoBaseYTop;
    m_fOrthoYBottom = -m_fOrthoYTop;
    m_fOrthoXMax = (m_fOrthoBaseXMax + m_fOrthoZoom) * m_fAspectRatio;
    m_fOrthoXMin = -m_fOrthoXMax;
}

void Camera::UpdateOrthoZoomFromDistance()
{
    m_fOrthoZoom = (m_Frame.vPosition - m_vTarget).Length() * HalfAngleTangent(m_fFieldOfView);
    SetOrthoBaseExtents(m_fOrthoBaseXMin, m_fOrthoBaseXMax, m_fOrthoBaseYTop, m_fOrthoBaseYBottom);
}

void Camera::OrthoZoom(float fDistance)
{
    m_fOrthoZoom -= HalfAngleTangent(m_fFieldOfView) * fDistance;
    SetOrthoBaseExtents(m_fOrthoBaseXMin, m_fOrthoBaseXMax, m_fOrthoBaseYTop, m_fOrthoBaseYBottom);
}

void Camera::GetExtents(float& fNear, float& fFar, float& fXMin, float& fXMax, float& fYTop, float& fYBottom) const
{
    fNear = m_fNear;
    fFar = m_fFar;
    fXMin = m_bPerspective ? m_fPerspXMin : m_fOrthoXMin;
    fXMax = m_bPerspective ? m_fPerspXMax : m_fOrthoXMax;
    fYTop = m_bPerspective ? m_fPerspYTop : m_fOrthoYTop;
    fYBottom = m_bPerspective ? m_fPerspYBottom : m_fOrthoYBottom;
}

void Camera::SetViewport(unsigned nX, unsigned nY, unsigned nWidth, unsigned nHeight)
{
    m_nViewportX = nX;
    m_nViewportY = nY;
    m_nViewportWidth = nWidth;
    m_nViewportHeight = nHeight;
    OnViewportChanged();
}

void Camera::GetState(CameraState& s) const
{
    s.vPosition = m_Frame.vPosition;
    s.vLeft = m_Frame.vLeft;
    s.vUp = m_Frame.vUp;
    s.vDirection = m_Frame.vDirection;
    s.vTarget = m_vTarget;
    s.fFieldOfView = m_fFieldOfView;
    s.fAspectRatio = m_fAspectRatio;
    s.fNear = m_fRequestedNear;
    s.fFar = m_fRequestedFar;
    s.fShiftX = m_fShiftX;
    s.fShiftY = m_fShiftY;
    s.fOrthoZoom = m_fOrthoZoom;
    s.fYaw = m_fYaw;
    s.fPitch = m_fPitch;
    s.fAppliedYaw = m_fAppliedYaw;
    s.fAppliedPitch = m_fAppliedPitch;
    s.fPitchMin = m_fPitchMin;
    s.fPitchMax = m_fPitchMax;
    s.bPerspective = m_bPerspective ? 1 : 0;
}

void Camera::SetState(const CameraState& s)
{
    m_bPerspective = true;
    m_fShiftX = s.fShiftX;
    m_fShiftY = s.fShiftY;
    m_fOrthoZoom = s.fOrthoZoom;
    m_fYaw = s.fYaw;
    m_fPitch = s.fPitch;
    m_fAppliedYaw = s.fAppliedYaw;
    m_fAppliedPitch = s.fAppliedPitch;
    m_fPitchMin = s.fPitchMin;
    m_fPitchMax = s.fPitchMax;
    SetPerspective(s.fFieldOfView, s.fAspectRatio, s.fNear, s.fFar);
    SetFrame(s.vPosition, s.vLeft, s.vUp, s.vTarget);
    SetPerspectiveMode(s.bPerspective != 0);
    SetFrame(s.vPosition, s.vLeft, s.vUp, s.vTarget);
}

Vec Camera::GetViewPosition() const { return m_bSnapToAxes ? m_SnappedFrame.vPosition : m_Frame.vPosition; }

Vec Camera::GetViewDirection() const { return m_bSnapToAxes ? m_SnappedFrame.vDirection : m_Frame.vDirection; }

// These setters bypass the target and the snapped frame; callers are meant
// to use SetFrame.
void Camera::SetOrientation(const Wm4::Matrix3<float>& mAxes)
{
    lgASSERT(false);
    m_Frame.vLeft = Column(mAxes, 0);
    m_Frame.vUp = Column(mAxes, 1);
    m_Frame.vDirection = Column(mAxes, 2);
    OnFrameChanged();
}

void Camera::SetAxes(const Vec& vLeft, const Vec& vUp, const Vec& vDirection)
{
    lgASSERT(false);
    m_Frame.vLeft = vLeft;
    m_Frame.vUp = vUp;
    m_Frame.vDirection = vDirection;
    OnFrameChanged();
}

void Camera::SetPositionAndOrientation(const Vec& vPosition, const Wm4::Matrix3<float>& mAxes)
{
    lgASSERT(false);
    m_Frame.vPosition = vPosition;
    m_Frame.vLeft = Column(mAxes, 0);
    m_Frame.vUp = Column(mAxes, 1);
    m_Frame.vDirection = Column(mAxes, 2);
    OnFrameChanged();
}

void Camera::SetPosition(const Vec& vPosition)
{
    lgASSERT(false);
    m_Frame.vPosition = vPosition;
    m_Frame.vDirection = UnitOf(m_vTarget - vPosition);
    OnFrameChanged();
}

// ---- motions ----------------------------------------------------------------

void Camera::Dolly(float fDistance)
{
    const Vec vStep = UnitOf(m_Frame.vDirection) * fDistance;
    SetFrame(m_Frame.vPosition + vStep, m_Frame.vLeft, m_Frame.vUp, m_vTarget + vStep);
}

void Camera::Zoom(float fDistance)
{
    const Vec vDirection = UnitOf(m_Frame.vDirection);
    const Vec vPosition = m_Frame.vPosition + vDirection * fDistance;
    // The camera stays more than 0.0001 in front of its target.
    if (!(vDirection.Dot(m_vTarget) - 0.0001f > vDirection.Dot(vPosition)))
        return;
    if (!m_bPerspective)
        OrthoZoom(fDistance);
    SetFrame(vPosition, m_Frame.vLeft, m_Frame.vUp, m_vTarget);
}

void Camera::PanLeft(float fDistance)
{
    const Vec vStep = UnitOf(m_Frame.vLeft) * fDistance;
    SetFrame(m_Frame.vPosition + vStep, m_Frame.vLeft, m_Frame.vUp, m_vTarget + vStep);
}

void Camera::PanUp(float fDistance)
{
    const Vec vStep = UnitOf(m_Frame.vUp) * fDistance;
    SetFrame(m_Frame.vPosition + vStep, m_Frame.vLeft, m_Frame.vUp, m_vTarget + vStep);
}

void Camera::OrbitAroundUp(float fAngle)
{
    const Wm4::Matrix3<float> r = AxisRotation(m_Frame.vUp, fAngle);
    SetFrame(r * (m_Frame.vPosition - m_vTarget) + m_vTarget, UnitOf(r * m_Frame.vLeft), m_Frame.vUp, m_vTarget);
}

void Camera::OrbitAroundLeft(float fAngle)
{
    const Wm4::Matrix3<float> r = AxisRotation(m_Frame.vLeft, fAngle);
    SetFrame(r * (m_Frame.vPosition - m_vTarget) + m_vTarget, m_Frame.vLeft, UnitOf(r * m_Frame.vUp), m_vTarget);
}

void Camera::Roll(float fAngle)
{
    const Wm4::Matrix3<float> r = AxisRotation(m_Frame.vDirection, fAngle);
    SetFrame(m_Frame.vPosition, UnitOf(r * m_Frame.vLeft), UnitOf(r * m_Frame.vUp), m_vTarget);
}

void Camera::TurnAroundUp(float fAngle)
{
    const Wm4::Matrix3<float> r = AxisRotation(m_Frame.vUp, fAngle);
    SetFrame(m_Frame.vPosition, UnitOf(r * m_Frame.vLeft), m_Frame.vUp,
             r * (m_vTarget - m_Frame.vPosition) + m_Frame.vPosition);
}

void Camera::TiltAroundLeft(float fAngle)
{
    const Wm4::Matrix3<float> r = AxisRotation(m_Frame.vLeft, fAngle);
    SetFrame(m_Frame.vPosition, m_Frame.vLeft, UnitOf(r * m_Frame.vUp),
             r * (m_vTarget - m_Frame.vPosition) + m_Frame.vPosition);
}

// ---- orbit ------------------------------------------------------------------

void Camera::SetPitchLimits(float fMin, float fMax)
{
    m_fPitchMin = std::max(fMin, -kHalfPi);
    m_fPitchMax = std::min(fMax, kHalfPi);
}

void Camera::OrbitBy(float fYawStep, float fPitchStep, bool bSnap)
{
    m_fYaw += fYawStep;
    if (m_fYaw > 2 * kPi)
        m_fYaw -= 2 * kPi;
    if (m_fYaw < 0)
        m_fYaw += 2 * kPi;
    m_fPitch += fPitchStep;
    if (m_fPitch > m_fPitchMax)
        m_fPitch = m_fPitchMax;
    else if (m_fPitch < m_fPitchMin)
        m_fPitch = m_fPitchMin;
    UpdateOrbit(bSnap);
}

void Camera::UpdateOrbit(bool bSnap)
{
    m_fAppliedYaw = bSnap ? Snapped(m_fYaw, 0, 8) : m_fYaw;
    m_fAppliedPitch = bSnap ? Snapped(m_fPitch, -2, 2) : m_fPitch;
    const float s = (m_Frame.vPosition - m_vTarget).Length();
    const Wm4::Matrix3<float> r1 = AxisRotation(Vec(0, 1, 0), m_fAppliedYaw);
    const Vec vLeft = -(r1 * Vec(1, 0, 0));
    const Wm4::Matrix3<float> r2 = AxisRotation(vLeft, m_fAppliedPitch);
    const Vec vUp = r2 * Vec(0, 1, 0);
    SetFrame(m_vTarget + (r2 * (r1 * Vec(0, 0, 1))) * s, vLeft, vUp, m_vTarget);
}

void Camera::ResetOrbit()
{
    m_fYaw = 0;
    m_fPitch = 0;
    UpdateOrbit(false);
}

// ---- pixel rays and the viewport ----------------------------------------------

bool Camera::GetPixelRayInViewport(int nX, int nY, int nWidth, int nHeight, Vec& vOrigin, Vec& vDirection,
                                   bool bFlipY) const
{
    const int nRow = bFlipY ? nHeight - nY - 1 : nY;
    const float s = float(nWidth - nX - 1) / float(nWidth);
    const float q = float(nHeight - nRow - 1) / float(nHeight);
    float fNear, fFar, fXMin, fXMax, fYTop, fYBottom;
    GetExtents(fNear, fFar, fXMin, fXMax, fYTop, fYBottom);
    const float x = (1 - s) * fXMin + s * fXMax;
    const float y = (1 - q) * fYBottom + q * fYTop;
    const ViewFrame& f = m_Frame;
    if (m_bPerspective) {
        vOrigin = f.vPosition;
        vDirection = UnitOf(f.vDirection * fNear + f.vLeft * x + f.vUp * y);
        return true;
    }
    if (s < 0 || s > 1 || q < 0 || q > 1)
        return false;
    vOrigin = f.vPosition + f.vDirection * fNear + f.vLeft * x + f.vUp * y;
    vDirection = f.vDirection;
    return true;
}

bool Camera::GetPixelRay(int nX, int nY, Vec& vOrigin, Vec& vDirection) const
{
    return GetPixelRayInViewport(nX, nY, int(m_nViewportWidth), int(m_nViewportHeight), vOrigin, vDirection, true);
}

bool Camera::GetPixelRayAt(float fX, float fY, Vec& vOrigin, Vec& vDirection, bool bFlipY) const
{
    return GetPixelRayInViewport(int(fX), int(fY), int(m_nViewportWidth), int(m_nViewportHeight), vOrigin,
                                 vDirection, bFlipY);
}

void Camera::GetFrustum(CameraFrustum& F) const
{
    const ViewFrame& f = m_bSnapToAxes ? m_SnappedFrame : m_Frame;
    const auto UnitD = [](const Vec& v) {
        Wm4::Vector3<double> d(v[0], v[1], v[2]);
        d.Normalize();
        return Vec(float(d[0]), float(d[1]), float(d[2]));
    };
    float fNear, fFar, fXMin, fXMax, fYTop, fYBottom;
    GetExtents(fNear, fFar, fXMin, fXMax, fYTop, fYBottom);
    F.m_vOrigin = f.vPosition;
    F.m_vDirection = UnitD(f.vDirection);
    F.m_vUp = UnitD(f.vUp);
    F.m_vHorizontal = UnitD(f.vLeft);
    F.m_dPixelWidth = double(fXMax - fXMin) / double(m_nViewportWidth);
    F.m_dPixelHeight = double(fYTop - fYBottom) / double(m_nViewportHeight);
    const Vec C = f.vPosition + f.vDirection * fNear;
    F.m_vNearCenter = C;
    F.m_vCorners[0] = C - f.vLeft * fXMin + f.vUp * fYBottom;
    F.m_vCorners[1] = C - f.vLeft * fXMax + f.vUp * fYBottom;
    F.m_vCorners[2] = C - f.vLeft * fXMin + f.vUp * fYTop;
    F.m_vCorners[3] = C - f.vLeft * fXMax + f.vUp * fYTop;
    F.m_bOrthographic = !m_bPerspective;
    F.UpdatePlanes();
    for (int i = 0; i < 5; ++i) {
        const FrustumPlane& plane = F.m_Planes[i];
        const float fDot = Vec(plane.nx, plane.ny, plane.nz).Dot(f.vDirection);
        if (!m_bPerspective && i < 4)
            lgASSERT(fabs(fDot) < 0.0001f);
        else
            lgASSERT(fDot <= 0.0f);
    }
}

Wm4::Vector2<float> Camera::ProjectPoint(const Vec& vPoint) const
{
    CameraFrustum frustum;
    GetFrustum(frustum);
    float x = 0, y = 0;
    frustum.ProjectToPixel(vPoint, x, y);
    return Wm4::Vector2<float>(x, y);
}

bool Camera::IsVisibleInViewport(const Vec& vPoint, float fMargin) const
{
    return IsPointInViewport(ProjectPoint(vPoint), fMargin);
}

float Camera::GetWorldSizeOfPixels(const Vec& vPoint, float fPixels, bool bFlipY) const
{
    const Vec& P = m_Frame.vPosition;
    const Vec& D = m_Frame.vDirection;
    const Vec Q = P + D * (vPoint - P).Dot(D);
    const Wm4::Vector2<float> uv = ProjectPoint(Q);
    const int nWidth = int(m_nViewportWidth), nHeight = int(m_nViewportHeight);
    const int nRow = bFlipY ? nHeight - int(uv[1]) - 1 : int(uv[1]);
    // Where each pixel ray meets the plane through Q facing the camera.
    const auto OnPlane = [&](int nX, Vec& vHit) {
        Vec o, d;
        if (!GetPixelRayInViewport(nX, nRow, nWidth, nHeight, o, d, false) || d.Dot(D) == 0)
            return false;
        vHit = o + d * ((Q - o).Dot(D) / d.Dot(D));
        return true;
    };
    Vec a, b;
    if (!OnPlane(int(uv[0] + fPixels), a) || !OnPlane(int(uv[0]), b))
        return 0;
    return (a - b).Length();
}

bool Camera::IsPointInViewport(const Wm4::Vector2<float>& vPoint, float fMargin) const
{
    return vPoint[0] >= float(m_nViewportX) + fMargin &&
           vPoint[0] <= float(m_nViewportX + m_nViewportWidth) - fMargin &&
           vPoint[1] >= float(m_nViewportY) + fMargin && vPoint[1] <= float(m_nViewportY + m_nViewportHeight) - fMargin;
}

Wm4::Vector2<float> Camera::ClampToViewport(const Wm4::Vector2<float>& vPoint, bool bFlipY) const
{
    Wm4::Vector2<float> v(std::clamp(vPoint[0], float(m_nViewportX), float(m_nViewportX + m_nViewportWidth)),
                          std::clamp(vPoint[1], float(m_nViewportY), float(m_nViewportY + m_nViewportHeight)));
    if (bFlipY)
        v[1] = float(m_nViewportHeight) - v[1];
    return v;
}

} // namespace gsk
