#pragma once

#include "platform/pivota/Pivota/Camera.h"
#include "platform/pivota/Pivota/Icons.h"

namespace Pivota {

class CameraOperations;
class Renderer;

// The marker of the orbit centre: a sphere (icon model 0) inside rings
// (model 1), drawn in the scene's view at a constant size on screen.
class PivotBall {
public:
    // Radius on screen, in pixels.
    static constexpr double kPixelRadius = 12.0;

    PivotBall(CameraOperations* operations, Renderer* renderer);
    virtual ~PivotBall();

    void SetLabel(StringID label) { mLabel = label; }
    StringID Label() const { return mLabel; }
    // Makes the ball ready to draw; false without a renderer.
    bool Create();
    void Destroy();
    bool IsCreated() const { return mCreated; }
    void SetPosition(const Vector3& position) { mPosition = position; }
    const Vector3& Position() const { return mPosition; }
    void SetVisible(bool visible) { mVisible = visible; }
    bool IsVisible() const { return mVisible; }
    // World size that shows kPixelRadius pixels at the ball's depth.
    void UpdateSize(const CameraParameters& camera);
    double Size() const { return mSize; }
    // Draws the two icons in a scene-view pass; false when not created,
    // hidden, or the renderer refuses the pass.
    bool Draw();

private:
    CameraOperations* mOperations;
    Renderer* mRenderer;
    StringID mLabel = -1;
    bool mCreated = false;
    bool mVisible = false;
    Vector3 mPosition;
    double mSize = 1.0;
};

} // namespace Pivota
