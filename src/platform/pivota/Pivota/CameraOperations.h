#pragma once

#include "platform/pivota/Pivota/Camera.h"
#include "platform/pivota/Pivota/OperationObserver.h"

#include <memory>
#include <vector>

namespace Pivota {

// The camera of one view and what moves it: drag operations (pan, orbit,
// look, zoom), animated transitions (shots) and fits. An application
// derives from it to push every new camera into its renderer
// (ApplyCameraParameters, RequestApplicationUpdate) and calls
// PerformOperations once per frame to advance a running shot.
class CameraOperations {
public:
    enum EOperation { ePan = 0, eOrbit = 1, eLook = 2, eZoom = 3 };

    CameraOperations();
    virtual ~CameraOperations();
    CameraOperations(const CameraOperations&) = delete;
    CameraOperations& operator=(const CameraOperations&) = delete;

    ApplicationParameters& GetApplicationParameters() { return mApplication; }
    const ApplicationParameters& GetApplicationParameters() const { return mApplication; }
    virtual const CameraParameters& GetHomeCamera() const { return mApplication.homeCamera; }
    Vector3 GetWorldUpDirection() const { return mApplication.worldUp; }
    Vector3 GetWorldFrontDirection() const { return mApplication.worldFront; }

    // The current camera.
    virtual const CameraParameters& GetCameraParameters() const { return mCamera; }
    virtual void QueryCameraParameters(CameraParameters& out) const { out = mCamera; }
    // Makes a camera current. The base stores it; overrides call the base
    // first and then update their view. The library's own moves (drags,
    // shots, pivot constraint) store their camera directly and then call
    // RequestApplicationUpdate.
    virtual void ApplyCameraParameters(const CameraParameters& camera) { mCamera = camera; }
    // Asks the application to redraw with the current camera (base: nothing).
    virtual void RequestApplicationUpdate() {}
    // Asks the application to measure its scene again (base: nothing).
    virtual void RecalculateGlobalBounds() {}
    virtual bool CheckCamerasEqual(const CameraParameters& a, const CameraParameters& b) const
    {
        return CameraCheckEqual(a, b);
    }
    virtual bool IsGeometrySelected() const { return false; }
    virtual void OnBeginShot(const ShotParameters& shot) { (void)shot; }
    virtual void OnEndShot(const ShotParameters& shot) { (void)shot; }

    // Advances the running shot to the present time (ending it exactly on
    // its target camera once its time is over). True when the camera moved.
    virtual bool PerformOperations();
    // Starts a transition from the current camera; a shot already running
    // ends where it is. A time of 0 or less moves the camera at once.
    void BeginShot(const TransitionShotParameters& shot);
    const ShotParameters* GetActiveShot() const { return mShot.get(); }
    bool IsShotActive() const { return mShot != nullptr; }

    // Drag operations in window pixels (origin at the top left). Each update
    // moves the camera from where it was when the operation began by the
    // whole drag so far. Beginning ends a running shot where it is and
    // another operation in progress.
    void BeginOperation(int type, int x, int y);
    void UpdateOperationParams(int x, int y, int type);
    void EndOperation(int type);
    bool IsOperationActive() const { return mOperation >= 0; }
    int ActiveOperation() const { return mOperation; }

    // A move of the library's own in one step (a wheel notch, a key): the
    // observers see the operation begin, perform with the amount, and end.
    void StepOperation(int type, const CameraParameters& camera, double amount);
    // Stores a camera of the library's own and requests an update.
    void MoveCamera(const CameraParameters& camera);

    void AddOperationObserver(OperationObserver* observer);
    void RemoveOperationObserver(OperationObserver* observer);

    // Frames a sphere or a box (centre and full side lengths) looking along
    // direction, in out (whose angles and projection are kept). False when
    // nothing can be framed; out is then unchanged.
    bool FitBoundingSphereToView(const Vector3& center, double radius, const Vector3& direction, const Vector3& up,
                                 CameraParameters& out) const;
    bool FitBoundingBoxToView(const Vector3& center, const Box3& box, const Vector3& direction, const Vector3& up,
                              CameraParameters& out) const;
    // Moves the pivot back into the view when it lies behind the eye or
    // outside the field of view: onto the view axis at its depth, or to the
    // target when it is behind. True when it moved.
    bool ConstrainPivotToViewport();

protected:
    // Seconds on a steady clock; tests replace it.
    virtual double CurrentTime() const;

private:
    void endShot();
    void notifyBegin(int type);
    void notifyPerform(int type, double amount);
    void notifyEnd(int type);

    CameraParameters mCamera;
    ApplicationParameters mApplication;
    std::vector<OperationObserver*> mObservers;
    std::unique_ptr<TransitionShotParameters> mShot;
    CameraParameters mShotStart;
    double mShotStartTime = 0.0;
    int mOperation = -1;
    int mStartX = 0, mStartY = 0;
    CameraParameters mOperationStart;
};

} // namespace Pivota
