#pragma once

#include "platform/kpx/Kpx/Objects/ADevMatrix.h"

namespace Kpx::Devices {
class ADrawContext;
}

namespace Kpx::Graphics {

// Matrices between the spaces of a draw context: 1 the object space of the
// item drawn (the context's world matrix takes it to the world), 3 view,
// 5 projection (clip space).
class TransformHelper {
public:
    enum ESpace { eObject = 1, eView = 3, eProjection = 5 };
    // The row-vector matrix from one space to another; the identity for the
    // same space or an unknown one, and for a singular inverse.
    static Objects::ADevMatrix GetTransform(const Devices::ADrawContext& context, int from, int to);
};

} // namespace Kpx::Graphics
