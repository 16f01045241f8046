#pragma once
// The tools' camera: a primary frame (position, left, up, view direction)
// with an optional axis-snapped frame, a perspective or orthographic
// projection, a viewport, orbit angles, and the pixel rays and projections
// the tools' screen-space work needs.

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector2.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace gsk {

class CameraFrustum;

// What GetState fills and SetState reads; the viewport and the snap flag are
// not part of it.
struct CameraState {
    Wm4::Vector3<float> vPosition, vLeft, vUp, vDirection, vTarget;
    float fFieldOfView, fAspectRatio, fNear, fFar, fShiftX, fShiftY, fOrthoZoom;
    float fYaw, fPitch, fAppliedYaw, fAppliedPitch, fPitchMin, fPitchMax;
    unsigned char bPerspective;
};

class Camera
{
public:
    Camera();
    virtual ~Camera() = default;
    virtual void OnProjectionChanged() {}
    virtual void OnViewportChanged() {}
    virtual void OnFrameChanged() {}

    void Reset();
    void SetFrame(const Wm4::Vector3<float>& vPosition, const Wm4::Vector3<float>& vLeft,
                  const Wm4::Vector3<float>& vUp, const Wm4::Vector3<float>& vTarget);
    void SetFrames(const Wm4::Vector3<float>& vPosition, const Wm4::Vector3<float>& vLeft,
                   const Wm4::Vector3<float>& vUp, const Wm4::Vector3<float>& vDirection,
                   const Wm4::Vector3<float>& vSnappedPosition, const Wm4::Vector3<float>& vSnappedLeft,
                   const Wm4::Vector3<float>& vSnappedUp, const Wm4::Vector3<float>& vSnappedDirection);
    void SetSnapToAxes(bool bSnap);
    bool GetSnapToAxes() const;
    void SetPerspective(float fFieldOfViewDegrees, float fAspectRatio, float fNear, float fFar);
    void SetFrustum(float fNear, float fFar, float fXMin, float fXMax, float fYTop, float fYBottom);
    void SetNear(float fNear);
    void SetFar(float fFar);
    void SetShift(float fX, float fY);
    void Refresh();
    void SetPerspectiveMode(bool bPerspective);
    void SetOrthoBaseExtents(float fXMin, float fXMax, float fYTop, float fYBottom);
    void UpdateOrthoZoomFromDistance();
    void OrthoZoom(float fDistance);
    // Near, far, then xMin, xMax, yTop, yBottom of the current projection.
    void GetExtents(float& fNear, float& fFar, float& fXMin, float& fXMax, float& fYTop, float& fYBottom) const;
    void SetViewport(unsigned nX, unsigned nY, unsigned nWidth, unsigned nHeight);
    void GetViewport(unsigned& nX, unsigned& nY, unsigned& nWidth, unsigned& nHeight) const
    {
        nX = m_nViewportX;
        nY = m_nViewportY;
        nWidth = m_nViewportWidth;
        nHeight = m_nViewportHeight;
    }
    void GetState(CameraState& state) const;
    void SetState(const CameraState& state);
    Wm4::Vector3<float> GetViewPosition() const;
    Wm4::Vector3<float> GetViewDirection() const;

    void SetOrientation(const Wm4::Matrix3<float>& mAxes);
    void SetAxes(const Wm4::Vector3<float>& vLeft, const Wm4::Vector3<float>& vUp,
                 const Wm4::Vector3<float>& vDirection);
    void SetPositionAndOrientation(const Wm4::Vector3<float>& vPosition, const Wm4::Matrix3<float>& mAxes);
    void SetPosition(const Wm4::Vector3<float>& vPosition);

    void Dolly(float fDistance);
    void Zoom(float fDistance);
    void PanLeft(float fDistance);
    void PanUp(float fDistance);
    void OrbitAroundUp(float fAngle);
    void OrbitAroundLeft(float fAngle);
    void Roll(float fAngle);
    void TurnAroundUp(float fAngle);
    void TiltAroundLeft(float fAngle);

    void SetPitchLimits(float fMin, float fMax);
    void OrbitBy(float fYawStep, float fPitchStep, bool bSnap);
    void UpdateOrbit(bool bSnap);
    void ResetOrbit();

    void GetFrustum(CameraFrustum& frustum) const;
    bool GetPixelRay(int nX, int nY, Wm4::Vector3<float>& vOrigin, Wm4::Vector3<float>& vDirection) const;
    bool GetPixelRayInViewport(int nX, int nY, int nWidth, int nHeight, Wm4::Vector3<float>& vOrigin,
                               Wm4::Vector3<float>& vDirection, bool bFlipY) const;
    bool GetPixelRayAt(float fX, float fY, Wm4::Vector3<float>& vOrigin, Wm4::Vector3<float>& vDirection,
                       bool bFlipY) const;
    Wm4::Vector2<float> ProjectPoint(const Wm4::Vector3<float>& vPoint) const;
    bool IsPointInViewport(const Wm4::Vector2<float>& vPoint, float fMargin) const;
    bool IsVisibleInViewport(const Wm4::Vector3<float>& vPoint, float fMargin) const;
    Wm4::Vector2<float> ClampToViewport(const Wm4::Vector2<float>& vPoint, bool bFlipY) const;
    float GetWorldSizeOfPixels(const Wm4::Vector3<float>& vPoint, float fPixels, bool bFlipY) const;

protected:
    struct ViewFrame {
        Wm4::Vector3<float> vPosition, vLeft, vUp, vDirection;
    };
    Wm4::Vector3<float> m_vTarget;
    unsigned m_nViewportX = 0, m_nViewportY = 0, m_nViewportWidth = 0, m_nViewportHeight = 0;
    float m_fFieldOfView = 0, m_fAspectRatio = 0;
    float m_fRequestedNear = 0, m_fRequestedFar = 0;
    float m_fShiftX = 0, m_fShiftY = 0;
    float m_fNear = 1, m_fFar = 2;
    float m_fPerspXMin = -0.5f, m_fPerspXMax = 0.5f, m_fPerspYTop = 0.5f, m_fPerspYBottom = -0.5f;
    float m_fOrthoBaseXMin = -0.5f, m_fOrthoBaseXMax = 0.5f, m_fOrthoBaseYTop = 0.5f, m_fOrthoBaseYBottom = -0.5f;
    float m_fOrthoZoom = 0;
    float m_fOrthoXMin = 0, m_fOrthoXMax = 0, m_fOrthoYTop = 0.5f, m_fOrthoYBottom = -0.5f;
    ViewFrame m_Frame;
    float m_fYaw = 0, m_fPitch = 0, m_fAppliedYaw = 0, m_fAppliedPitch = 0;
    float m_fPitchMin, m_fPitchMax;
    bool m_bPerspective = true;
    bool m_bSnapToAxes = false;
    ViewFrame m_SnappedFrame;
};

} // namespace gsk
