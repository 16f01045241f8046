#include "platform/kpx/Kpx/Graphics/Billboard.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Objects/InterfaceDefinition.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <cmath>

namespace Kpx::Graphics {

using namespace Objects;

KPX_INTERFACE(Billboard, IBaseInterface)

bool Billboard::ComputeBillboardMatrix(const Devices::ADrawContext& context, TraversalState*)
{
    // The anchor in world space, from the screen point when asked.
    vec3<float> anchor = mAnchor;
    if (mScreenFlag) {
        ADevMatrix inverse = ADevMatrix::Multiply(context.ViewMatrix(), context.ProjectionMatrix());
        if (!inverse.Invert()) return false;
        const float nx = mScreen.x / context.ViewportWidth() * 2.0f - 1.0f;
        const float ny = 1.0f - mScreen.y / context.ViewportHeight() * 2.0f;
        anchor = inverse.TransformPoint({nx, ny, mScreen.z * 2.0f - 1.0f});
    }
    const ADevMatrix& viewInverse = context.ViewInverse();
    vec3<float> right{1, 0, 0}, up{0, 1, 0}, back{0, 0, 1};
    if (mMode == eFacingViewer) {
        right = viewInverse.TransformVector({1, 0, 0}).Normalized();
        up = viewInverse.TransformVector({0, 1, 0}).Normalized();
        back = viewInverse.TransformVector({0, 0, 1}).Normalized();
    }
    // World length of one pixel at the anchor's depth.
    float sx = 1.0f, sy = 1.0f;
    if (mScale.x > 0.0f || mScale.y > 0.0f) {
        vec3<float> a, b;
        if (!context.WorldPointToScreenPoint(anchor, a) || !context.WorldPointToScreenPoint(anchor + right, b))
            return false;
        const float pixels = std::hypot(b.x - a.x, b.y - a.y);
        if (!(pixels > 0.0f)) return false;
        const float perPixel = 1.0f / pixels;
        if (mScale.x > 0.0f) sx = mScale.x * perPixel;
        if (mScale.y > 0.0f) sy = mScale.y * perPixel;
    }
    ADevMatrix m;
    m[0] = right.x * sx; m[1] = right.y * sx; m[2] = right.z * sx;
    m[4] = up.x * sy;    m[5] = up.y * sy;    m[6] = up.z * sy;
    m[8] = back.x * sx;  m[9] = back.y * sx;  m[10] = back.z * sx;
    m[12] = anchor.x;    m[13] = anchor.y;    m[14] = anchor.z;
    mWorld = m;
    return true;
}

} // namespace Kpx::Graphics
