#include "platform/kpx/Kpx/Devices/ADrawContext.h"

#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"

#include <algorithm>

namespace Kpx::Devices {

using namespace Objects;

ADrawContext::ADrawContext(AVirtualDevice* device) : mDevice(device) {}
ADrawContext::~ADrawContext() = default;

void ADrawContext::ViewMatrix(const ADevMatrix& m)
{
    mView = m;
    mViewInverse = m;
    if (!mViewInverse.Invert()) mViewInverse.SetIdentity();
}

void ADrawContext::ViewLocale(Graphics::ALocaleStrategy* locale) { mViewLocale = locale; }

void ADrawContext::SetCamera(const ARenderCamera& camera)
{
    ViewMatrix(camera.ViewMatrix());
    mProjection = camera.ProjectionMatrix();
}

XPlaneSet<float> ADrawContext::ViewPlanes() const
{
    // Row-vector clip coordinates c = p·M: each plane is a combination of
    // M's columns with x, y and z inside −w..w.
    const ADevMatrix m = ADevMatrix::Multiply(mView, mProjection);
    auto column = [&m](int j) { return vec4<double>(m[j], m[4 + j], m[8 + j], m[12 + j]); };
    const vec4<double> x = column(0), y = column(1), z = column(2), w = column(3);
    const vec4<double> rows[6] = {
        {w.x + z.x, w.y + z.y, w.z + z.z, w.w + z.w}, {w.x - z.x, w.y - z.y, w.z - z.z, w.w - z.w},
        {w.x + x.x, w.y + x.y, w.z + x.z, w.w + x.w}, {w.x - x.x, w.y - x.y, w.z - x.z, w.w - x.w},
        {w.x + y.x, w.y + y.y, w.z + y.z, w.w + y.w}, {w.x - y.x, w.y - y.y, w.z - y.z, w.w - y.w},
    };
    XPlaneSet<float> planes;
    for (const vec4<double>& r : rows) {
        const vec3<double> n(r.x, r.y, r.z);
        const double l2 = n.LengthSquared();
        if (l2 == 0.0) continue;
        const vec3<double> point = n * (-r.w / l2);
        planes.Add(XPlane<float>({static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)},
                                 {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)}));
    }
    return planes;
}

vec3<float> ADrawContext::ViewDirection() const
{
    return mViewInverse.TransformVector({0.0f, 0.0f, -1.0f}).Normalized();
}

void ADrawContext::ViewportSize(int width, int height)
{
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
}

namespace {
// Row vector (x, y, z, 1) times m, all four components.
vec4<float> transform4(const vec3<float>& p, const ADevMatrix& m)
{
    vec4<float> r;
    for (int j = 0; j < 4; ++j) r[j] = p.x * m[j] + p.y * m[4 + j] + p.z * m[8 + j] + m[12 + j];
    return r;
}
} // namespace

bool ADrawContext::WorldPointToScreenPoint(const vec3<float>& world, vec3<float>& screen) const
{
    const ADevMatrix m = ADevMatrix::Multiply(ADevMatrix::Multiply(mWorld, mView), mProjection);
    const vec4<float> c = transform4(world, m);
    if (c.w <= 0.0f) return false;
    screen = {(c.x / c.w * 0.5f + 0.5f) * mWidth, (0.5f - c.y / c.w * 0.5f) * mHeight, c.z / c.w * 0.5f + 0.5f};
    return true;
}

bool ADrawContext::ScreenPointToWorldRay(float x, float y, XLine<float>& ray) const
{
    ADevMatrix inverse = ADevMatrix::Multiply(ADevMatrix::Multiply(mWorld, mView), mProjection);
    if (!inverse.Invert()) return false;
    const float nx = x / mWidth * 2.0f - 1.0f, ny = 1.0f - y / mHeight * 2.0f;
    const vec3<float> nearPoint = inverse.TransformPoint({nx, ny, -1.0f});
    const vec3<float> farPoint = inverse.TransformPoint({nx, ny, 1.0f});
    const vec3<float> d = (farPoint - nearPoint).Normalized();
    if (d.LengthSquared() == 0.0f) return false;
    ray = XLine<float>(nearPoint, d);
    return true;
}

bool ADrawContext::BeginFrame()
{
    if (!mDevice || mRendering) return false;
    mRendering = true;
    mDevice->BeginFrame();
    mDevice->SetViewport(0, 0, mWidth, mHeight);
    return true;
}

void ADrawContext::EndFrame()
{
    if (!mRendering) return;
    mRendering = false;
    mDevice->EndFrame();
}

} // namespace Kpx::Devices
