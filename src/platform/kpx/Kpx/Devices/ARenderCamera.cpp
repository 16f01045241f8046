#include "platform/kpx/Kpx/Devices/ARenderCamera.h"

#include <cmath>

namespace Kpx::Devices {

using namespace Objects;

ARenderCamera::ARenderCamera()
{
    LookAt(mPosition, mTarget, mUp);
    SetPerspective(mFovY, mAspect, mNear, mFar);
}

ARenderCamera::ARenderCamera(const SharedMatrix* view, const SharedMatrix* projection)
{
    ViewMatrix(view ? view->DevMatrix() : ADevMatrix());
    mProjection = projection ? projection->DevMatrix() : ADevMatrix();
    mPerspective = mProjection[11] != 0.0f;
}

void ARenderCamera::LookAt(const vec3<float>& position, const vec3<float>& target, const vec3<float>& up)
{
    mPosition = position;
    mTarget = target;
    mUp = up;
    mTargetDistance = (target - position).Length();
    ViewMatrix(ADevMatrix::LookAtMatrix(position, target, up));
}

void ARenderCamera::ViewMatrix(const ADevMatrix& view)
{
    mView = view;
    mWorld = view;
    if (!mWorld.Invert()) mWorld.SetIdentity();
    mPosition = {mWorld[12], mWorld[13], mWorld[14]};
    mUp = mWorld.TransformVector({0.0f, 1.0f, 0.0f});
    mTarget = mPosition + mWorld.TransformVector({0.0f, 0.0f, -1.0f}) * mTargetDistance;
}

void ARenderCamera::SetPerspective(float fovY, float aspect, float nearZ, float farZ)
{
    mPerspective = true;
    mFovY = fovY;
    mAspect = aspect;
    mNear = nearZ;
    mFar = farZ;
    mProjection = ADevMatrix::ComputeFOVProjection(fovY, aspect, nearZ, farZ, true);
}

void ARenderCamera::SetOrthographic(float width, float height, float nearZ, float farZ)
{
    mPerspective = false;
    mAspect = height > 0.0f ? width / height : 1.0f;
    mOrthoHeight = height;
    mNear = nearZ;
    mFar = farZ;
    mProjection = ADevMatrix::ComputeOrthoProjection(width, height, nearZ, farZ, true);
}

float ARenderCamera::VerticalExtent() const
{
    return mPerspective ? 2.0f * mTargetDistance * std::tan(mFovY * 0.5f) : mOrthoHeight;
}

} // namespace Kpx::Devices
