#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/Vector3.h"

namespace Morvik::Objects {

// Positions, normals, tangents and polyline vertices.
using PointfList = ExportedList<Vector3<float>>;
extern template class ExportedList<Vector3<float>>;

} // namespace Morvik::Objects
