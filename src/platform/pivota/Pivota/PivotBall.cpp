#include "platform/pivota/Pivota/PivotBall.h"

#include "platform/pivota/Pivota/CameraOperations.h"
#include "platform/pivota/Pivota/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Pivota {

PivotBall::PivotBall(CameraOperations* operations, Renderer* renderer) : mOperations(operations), mRenderer(renderer)
{
}

PivotBall::~PivotBall() = default;

bool PivotBall::Create()
{
    mCreated = mRenderer != nullptr;
    return mCreated;
}

void PivotBall::Destroy()
{
    mCreated = false;
    mVisible = false;
}

void PivotBall::UpdateSize(const CameraParameters& camera)
{
    const double height = mOperations ? std::max(1, mOperations->GetApplicationParameters().viewHeight) : 1.0;
    double perPixel;
    if (camera.projection == 1) {
        perPixel = camera.orthoHeight / height;
    } else {
        const double depth = std::max((mPosition - camera.position).Dot(camera.Direction()), 1e-9);
        perPixel = 2.0 * depth * std::tan(camera.VerticalHalfAngle() * Math::DEG_TO_RAD) / height;
    }
    mSize = kPixelRadius * perPixel;
}

bool PivotBall::Draw()
{
    if (!mCreated || !mVisible || !mRenderer || !mOperations) return false;
    const ApplicationParameters& app = mOperations->GetApplicationParameters();
    const Box2 view(Vector2(app.viewWidth * 0.5, app.viewHeight * 0.5), Vector2(app.viewWidth * 0.5, app.viewHeight * 0.5));
    if (!mRenderer->BeginRender(view, mOperations->GetCameraParameters(), eRenderSceneView)) return false;
    ResourceIcon3D core;
    core.model = eModelSphere;
    core.position = mPosition;
    core.size = mSize;
    core.material.red = 0.2f;
    core.material.green = 0.6f;
    core.material.blue = 1.0f;
    core.material.drawMode = 2;
    ResourceIcon3D rings = core;
    rings.model = eModelRings;
    rings.material.red = rings.material.green = rings.material.blue = 1.0f;
    rings.material.opacity = 0.8f;
    const bool drawn = mRenderer->Render(core) && mRenderer->Render(rings);
    return mRenderer->EndRender() && drawn;
}

} // namespace Pivota
