#pragma once

#include "platform/kpx/Kpx/Objects/ADevMatrix.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/SharedMatrix.h"

namespace Kpx::Devices {

// A camera as view and projection matrices with the values they were made
// from. Right-handed view space, GL depth range (−1..1).
class ARenderCamera : public Objects::ARefCounted {
public:
    ARenderCamera();
    // A camera of a view and a projection matrix (null: identity); it is
    // perspective when the projection divides by depth.
    ARenderCamera(const Objects::SharedMatrix* view, const Objects::SharedMatrix* projection);

    // Eye at position looking at target.
    void LookAt(const vec3<float>& position, const vec3<float>& target, const vec3<float>& up);
    // Full vertical angle in radians; aspect = width / height.
    void SetPerspective(float fovY, float aspect, float nearZ, float farZ);
    void SetOrthographic(float width, float height, float nearZ, float farZ);

    const vec3<float>& Position() const { return mPosition; }
    const vec3<float>& Target() const { return mTarget; }
    const vec3<float>& Up() const { return mUp; }
    vec3<float> Direction() const { return (mTarget - mPosition).Normalized(); }
    vec3<float> Right() const { return Direction().Cross(mUp).Normalized(); }
    float TargetDistance() const { return mTargetDistance; }
    void TargetDistance(float d) { mTargetDistance = d; }
    bool IsPerspective() const { return mPerspective; }
    float VerticalFOV() const { return mFovY; }
    float Aspect() const { return mAspect; }
    float NearClip() const { return mNear; }
    float FarClip() const { return mFar; }
    // Height of the view at the target distance (orthographic: its height).
    float VerticalExtent() const;

    const Objects::ADevMatrix& ViewMatrix() const { return mView; }
    const Objects::ADevMatrix& ProjectionMatrix() const { return mProjection; }
    // The inverse of the view: the camera's placement in the world.
    const Objects::ADevMatrix& WorldMatrix() const { return mWorld; }
    void ViewMatrix(const Objects::ADevMatrix& view);
    void ProjectionMatrix(const Objects::ADevMatrix& projection) { mProjection = projection; }

private:
    vec3<float> mPosition{0.0f, 0.0f, 1.0f}, mTarget{0.0f, 0.0f, 0.0f}, mUp{0.0f, 1.0f, 0.0f};
    float mTargetDistance = 1.0f;
    bool mPerspective = true;
    float mFovY = 0.785398f, mAspect = 1.0f, mNear = 0.1f, mFar = 100.0f, mOrthoHeight = 1.0f;
    Objects::ADevMatrix mView, mProjection, mWorld;
};

} // namespace Kpx::Devices
