#pragma once

#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/MathModel.h"

namespace Kpx::Devices {
class SimpleMesh;
}

namespace Kpx::Graphics {

// Turns a math model into a mesh in the model's frame: surfaces (cone,
// cylinder, sphere, torus, bounded plane) into triangle lists with
// positions and normals, curves (circle, segment, polyline) into line
// lists of positions. segments is the number of steps around a full turn
// (at least 3). Null for an unknown model or one without extent (a polyline
// of fewer than two points).
Objects::AutoPtr<Devices::SimpleMesh> Tessellate(const Objects::MathModel<float>& model, int segments = 32);

} // namespace Kpx::Graphics
