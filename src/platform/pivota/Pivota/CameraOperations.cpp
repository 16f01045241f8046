#include "platform/pivota/Pivota/CameraOperations.h"

#include "platform/pivota/Pivota/CameraMoves.h"

#include <algorithm>
#include <chrono>

namespace Pivota {

CameraOperations::CameraOperations() = default;
CameraOperations::~CameraOperations() = default;

double CameraOperations::CurrentTime() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void CameraOperations::MoveCamera(const CameraParameters& camera)
{
    // The library's own moves store the camera and ask for an update; they
    // do not pass through ApplyCameraParameters, which is the application's.
    mCamera = camera;
    RequestApplicationUpdate();
}

void CameraOperations::StepOperation(int type, const CameraParameters& camera, double amount)
{
    notifyBegin(type);
    MoveCamera(camera);
    notifyPerform(type, amount);
    notifyEnd(type);
}

void CameraOperations::AddOperationObserver(OperationObserver* observer)
{
    if (observer && std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end())
        mObservers.push_back(observer);
}

void CameraOperations::RemoveOperationObserver(OperationObserver* observer)
{
    mObservers.erase(std::remove(mObservers.begin(), mObservers.end(), observer), mObservers.end());
}

void CameraOperations::notifyBegin(int type)
{
    const std::vector<OperationObserver*> observers = mObservers;
    for (OperationObserver* o : observers) o->OnBeginOperation(type, mCamera);
}

void CameraOperations::notifyPerform(int type, double amount)
{
    const std::vector<OperationObserver*> observers = mObservers;
    for (OperationObserver* o : observers) o->OnPerformOperation(type, amount, mCamera);
}

void CameraOperations::notifyEnd(int type)
{
    const std::vector<OperationObserver*> observers = mObservers;
    for (OperationObserver* o : observers) o->OnEndOperation(type);
}

void CameraOperations::BeginShot(const TransitionShotParameters& shot)
{
    if (mShot) endShot();
    mShot = std::make_unique<TransitionShotParameters>(shot);
    mShotStart = GetCameraParameters();
    mShotStartTime = CurrentTime();
    OnBeginShot(*mShot);
    if (shot.transitionTime <= 0.0) PerformOperations();
}

void CameraOperations::endShot()
{
    std::unique_ptr<TransitionShotParameters> shot = std::move(mShot);
    OnEndShot(*shot);
}

bool CameraOperations::PerformOperations()
{
    if (!mShot) return false;
    const TransitionShotParameters& shot = *mShot;
    double s = shot.transitionTime > 0.0 ? (CurrentTime() - mShotStartTime) / shot.transitionTime : 1.0;
    if (s >= 1.0) {
        // The last step lands on the target itself, not on an interpolation.
        CameraParameters target = shot.targetCamera;
        if (shot.startValue != 1.0) target = CameraMoves::Interpolate(mShotStart, target, shot.startValue);
        MoveCamera(target);
        endShot();
        return true;
    }
    s = std::max(0.0, s);
    if (mApplication.smoothTransitions) s = s * s * (3.0 - 2.0 * s);
    MoveCamera(CameraMoves::Interpolate(mShotStart, shot.targetCamera, s * shot.startValue));
    return true;
}

void CameraOperations::BeginOperation(int type, int x, int y)
{
    if (mShot) {
        // The camera stays where the shot has brought it.
        std::unique_ptr<TransitionShotParameters> shot = std::move(mShot);
        OnEndShot(*shot);
    }
    if (mOperation >= 0) EndOperation(mOperation);
    if (mApplication.constrainPivot) ConstrainPivotToViewport();
    mOperation = type;
    mStartX = x;
    mStartY = y;
    mOperationStart = GetCameraParameters();
    notifyBegin(type);
}

void CameraOperations::UpdateOperationParams(int x, int y, int type)
{
    if (mOperation < 0 || type != mOperation) return;
    const double dx = x - mStartX, dy = y - mStartY;
    CameraParameters next;
    double amount = std::sqrt(dx * dx + dy * dy);
    switch (type) {
    case ePan: next = CameraMoves::Pan(mOperationStart, dx, dy, mApplication); break;
    case eOrbit: next = CameraMoves::Orbit(mOperationStart, dx, dy, mApplication); break;
    case eLook: next = CameraMoves::Look(mOperationStart, dx, dy, mApplication); break;
    case eZoom:
        amount = CameraMoves::DragZoomFactor(dy, mApplication.viewHeight);
        next = CameraMoves::Zoom(mOperationStart, amount);
        break;
    default: return;
    }
    MoveCamera(next);
    notifyPerform(type, amount);
}

void CameraOperations::EndOperation(int type)
{
    if (mOperation < 0 || type != mOperation) return;
    mOperation = -1;
    notifyEnd(type);
}

bool CameraOperations::FitBoundingSphereToView(const Vector3& center, double radius, const Vector3& direction,
                                               const Vector3& up, CameraParameters& out) const
{
    CameraParameters camera = out;
    if (!CameraMoves::FitSphere(center, radius, direction, up, camera)) return false;
    out = camera;
    return true;
}

bool CameraOperations::FitBoundingBoxToView(const Vector3& center, const Box3& box, const Vector3& direction,
                                            const Vector3& up, CameraParameters& out) const
{
    CameraParameters camera = out;
    if (!CameraMoves::FitBox(center, box, direction, up, camera)) return false;
    out = camera;
    return true;
}

bool CameraOperations::ConstrainPivotToViewport()
{
    CameraParameters camera = GetCameraParameters();
    const Vector3 d = camera.Direction();
    if (d.IsZero()) return false;
    const Vector3 offset = camera.pivot - camera.position;
    const double depth = offset.Dot(d);
    Vector3 pivot = camera.pivot;
    if (depth <= 0.0) {
        pivot = camera.target;
    } else {
        const Vector3 right = d.Cross(camera.up).Normalized();
        const Vector3 up = right.Cross(d).Normalized();
        double sx = offset.Dot(right), sy = offset.Dot(up);
        double limitX, limitY;
        if (camera.projection == 1) {
            limitX = camera.orthoWidth * 0.5;
            limitY = camera.orthoHeight * 0.5;
        } else {
            limitX = depth * std::tan(camera.HorizontalHalfAngle() * Math::DEG_TO_RAD);
            limitY = depth * std::tan(camera.VerticalHalfAngle() * Math::DEG_TO_RAD);
        }
        if (std::fabs(sx) <= limitX && std::fabs(sy) <= limitY) return false;
        pivot = camera.position + d * depth;
    }
    if (pivot == camera.pivot) return false;
    camera.pivot = pivot;
    MoveCamera(camera);
    return true;
}

} // namespace Pivota
