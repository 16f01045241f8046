#pragma once

#include "platform/pivota/Pivota/Camera.h"

namespace Pivota {

class CameraOperations;
class PivotBall;
class Renderer;
class RewindHistory;

// A navigation tool receives the input of a view while it is active. Tool
// coordinates are pixels with y counted from the bottom row; a tool turns
// them back into window coordinates (y from the top) for the library's
// operations. The base handles nothing: it only remembers where the mouse
// went down.
class Tool {
public:
    Tool();
    virtual ~Tool();

    virtual void SetPivota(CameraOperations* operations) { mPivota = operations; }
    virtual void SetRenderer(Renderer* renderer) { mRenderer = renderer; }
    virtual void SetRewindHistory(RewindHistory* history) { mRewindHistory = history; }
    virtual void OnDraw() {}
    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseWheel(int x, int y, int delta);
    virtual bool OnMouseDown(int x, int y);
    virtual bool OnMouseUp(int x, int y);
    virtual bool OnKeyDown(int key);
    virtual bool OnKeyUp(int key);
    virtual void Activate() {}
    // Ends an operation left in progress.
    virtual void Deactivate();

    CameraOperations* GetPivota() const { return mPivota; }
    Renderer* GetRenderer() const { return mRenderer; }
    RewindHistory* GetRewindHistory() const { return mRewindHistory; }
    PivotBall* GetPivotBall() const { return mPivotBall; }
    void SetPivotBall(PivotBall* ball) { mPivotBall = ball; }
    bool IsOperationInProgress() const { return mOperationInProgress; }
    int MouseDownX() const { return mMouseDownX; }
    int MouseDownY() const { return mMouseDownY; }

protected:
    // Window y (from the top) of a tool y (from the bottom).
    int WindowY(int y) const;
    // A library drag of the given type from a tool point: begins the
    // operation and records the camera in the rewind history. False without
    // camera operations.
    bool BeginDrag(int type, int x, int y);
    bool UpdateDrag(int type, int x, int y);
    bool EndDrag(int type);

    CameraOperations* mPivota = nullptr;
    Renderer* mRenderer = nullptr;
    RewindHistory* mRewindHistory = nullptr;
    PivotBall* mPivotBall = nullptr;
    bool mOperationInProgress = false;
    int mMouseDownX = 0, mMouseDownY = 0;
    // Set while the library must not change the tool's locks.
    bool mBlocked = false;
    int mDragType = -1;
};

// Drag to slide the view; the point at the pivot's depth follows the cursor.
class PanTool : public Tool {
public:
    bool OnMouseDown(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
    void OnDraw() override;
};

// Drag to turn the camera about its pivot, which the pivot ball marks
// during the drag.
class OrbitTool : public Tool {
public:
    bool OnMouseDown(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
    void OnDraw() override;

protected:
    // Orbits only about the orbit axis while set.
    bool viewDirectionLocked = false;
    // The turntable switch a drag starts with when the view is not locked.
    bool defaultTurntable = true;
    // The application's turntable and about-eye switches before the drag.
    bool savedOrbitSwitches[2] = {true, false};
};

// Drag to turn the view about the eye.
class LookTool : public Tool {
public:
    bool OnMouseDown(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
};

// Drag up to come closer, down to move away.
class ZoomTool : public Tool {
public:
    bool OnMouseDown(int x, int y) override { return BeginZoom(x, y); }
    bool OnMouseMove(int x, int y) override { return UpdateZoom(x, y); }
    bool OnMouseUp(int x, int y) override;
    virtual bool BeginZoom(int x, int y);
    virtual bool UpdateZoom(int x, int y);
    virtual bool EndZoom();
};

// The wheel zooms by 0.8 per notch forward (and back out per notch back).
class MouseWheelZoomTool : public ZoomTool {
public:
    bool OnMouseWheel(int x, int y, int delta) override;
};

} // namespace Pivota
