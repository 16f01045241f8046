#include "platform/pivota/Pivota/Tools.h"

#include "platform/pivota/Pivota/CameraMoves.h"
#include "platform/pivota/Pivota/CameraOperations.h"
#include "platform/pivota/Pivota/PivotBall.h"
#include "platform/pivota/Pivota/Renderer.h"
#include "platform/pivota/Pivota/RewindHistory.h"

namespace Pivota {

namespace {
// Cursors shown while a drag runs.
constexpr CursorID kPanCursor = 1;
constexpr CursorID kOrbitCursor = 2;
} // namespace

Tool::Tool() = default;
Tool::~Tool() = default;

bool Tool::OnMouseMove(int, int) { return false; }
bool Tool::OnMouseWheel(int, int, int) { return false; }
bool Tool::OnMouseUp(int, int) { return false; }
bool Tool::OnKeyDown(int) { return false; }
bool Tool::OnKeyUp(int) { return false; }

bool Tool::OnMouseDown(int x, int y)
{
    mMouseDownX = x;
    mMouseDownY = y;
    return false;
}

void Tool::Deactivate()
{
    if (mOperationInProgress && mDragType >= 0) EndDrag(mDragType);
    mOperationInProgress = false;
}

int Tool::WindowY(int y) const
{
    const int height = mPivota ? mPivota->GetApplicationParameters().viewHeight : 1;
    return height - 1 - y;
}

bool Tool::BeginDrag(int type, int x, int y)
{
    if (!mPivota) return false;
    mOperationInProgress = true;
    mDragType = type;
    if (mRewindHistory) mRewindHistory->BeginElementRecord(mPivota->GetCameraParameters());
    mPivota->BeginOperation(type, x, WindowY(y));
    return true;
}

bool Tool::UpdateDrag(int type, int x, int y)
{
    if (!mOperationInProgress || !mPivota || mDragType != type) return false;
    mPivota->UpdateOperationParams(x, WindowY(y), type);
    return true;
}

bool Tool::EndDrag(int type)
{
    if (!mOperationInProgress || mDragType != type) return false;
    mOperationInProgress = false;
    mDragType = -1;
    if (mPivota) mPivota->EndOperation(type);
    return true;
}

bool PanTool::OnMouseDown(int x, int y)
{
    Tool::OnMouseDown(x, y);
    return BeginDrag(CameraOperations::ePan, x, y);
}

bool PanTool::OnMouseMove(int x, int y) { return UpdateDrag(CameraOperations::ePan, x, y); }
bool PanTool::OnMouseUp(int, int) { return EndDrag(CameraOperations::ePan); }

void PanTool::OnDraw()
{
    if (mOperationInProgress && mRenderer) mRenderer->SetCursorID(kPanCursor);
}

bool OrbitTool::OnMouseDown(int x, int y)
{
    Tool::OnMouseDown(x, y);
    if (!mPivota) return false;
    ApplicationParameters& app = mPivota->GetApplicationParameters();
    savedOrbitSwitches[0] = app.orbitTurntable;
    savedOrbitSwitches[1] = app.orbitAboutEye;
    app.orbitTurntable = viewDirectionLocked ? true : defaultTurntable;
    app.orbitAboutEye = false;
    app.orbitDirectionLocked = viewDirectionLocked;
    BeginDrag(CameraOperations::eOrbit, x, y);
    if (mPivotBall) {
        const CameraParameters& camera = mPivota->GetCameraParameters();
        mPivotBall->SetPosition(camera.pivot);
        mPivotBall->UpdateSize(camera);
        mPivotBall->SetVisible(true);
    }
    return true;
}

bool OrbitTool::OnMouseMove(int x, int y) { return UpdateDrag(CameraOperations::eOrbit, x, y); }

bool OrbitTool::OnMouseUp(int, int)
{
    if (!EndDrag(CameraOperations::eOrbit)) return false;
    ApplicationParameters& app = mPivota->GetApplicationParameters();
    app.orbitTurntable = savedOrbitSwitches[0];
    app.orbitAboutEye = savedOrbitSwitches[1];
    if (mPivotBall) mPivotBall->SetVisible(false);
    return true;
}

void OrbitTool::OnDraw()
{
    if (mOperationInProgress && mRenderer) mRenderer->SetCursorID(kOrbitCursor);
}

bool LookTool::OnMouseDown(int x, int y)
{
    Tool::OnMouseDown(x, y);
    return BeginDrag(CameraOperations::eLook, x, y);
}

bool LookTool::OnMouseMove(int x, int y) { return UpdateDrag(CameraOperations::eLook, x, y); }
bool LookTool::OnMouseUp(int, int) { return EndDrag(CameraOperations::eLook); }

bool ZoomTool::BeginZoom(int x, int y)
{
    Tool::OnMouseDown(x, y);
    return BeginDrag(CameraOperations::eZoom, x, y);
}

bool ZoomTool::UpdateZoom(int x, int y) { return UpdateDrag(CameraOperations::eZoom, x, y); }
bool ZoomTool::EndZoom() { return EndDrag(CameraOperations::eZoom); }
bool ZoomTool::OnMouseUp(int, int) { return EndZoom(); }

bool MouseWheelZoomTool::OnMouseWheel(int, int, int delta)
{
    if (!mPivota || delta == 0) return false;
    const double factor = CameraMoves::WheelZoomFactor(delta);
    if (mRewindHistory) mRewindHistory->BeginElementRecord(mPivota->GetCameraParameters());
    mPivota->StepOperation(CameraOperations::eZoom, CameraMoves::Zoom(mPivota->GetCameraParameters(), factor),
                           factor);
    return true;
}

} // namespace Pivota
