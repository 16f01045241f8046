#include "platform/kpx/Kpx/Graphics/TransformHelper.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"

namespace Kpx::Graphics {

using namespace Objects;

namespace {
// From object space up to the given space.
bool fromObject(const Devices::ADrawContext& c, int space, ADevMatrix& out)
{
    switch (space) {
    case TransformHelper::eObject: out = ADevMatrix(); return true;
    case TransformHelper::eView: out = ADevMatrix::Multiply(c.WorldMatrix(), c.ViewMatrix()); return true;
    case TransformHelper::eProjection:
        out = ADevMatrix::Multiply(ADevMatrix::Multiply(c.WorldMatrix(), c.ViewMatrix()), c.ProjectionMatrix());
        return true;
    default: return false;
    }
}
} // namespace

ADevMatrix TransformHelper::GetTransform(const Devices::ADrawContext& context, int from, int to)
{
    ADevMatrix a, b;
    if (from == to || !fromObject(context, from, a) || !fromObject(context, to, b)) return ADevMatrix();
    // from → to = inverse(object → from) · (object → to).
    if (!a.Invert()) return ADevMatrix();
    return ADevMatrix::Multiply(a, b);
}

} // namespace Kpx::Graphics
