#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/Vector2.h"

namespace Morvik::Objects {

// Texture coordinates.
using Point2fList = ExportedList<Vector2<float>>;
extern template class ExportedList<Vector2<float>>;

} // namespace Morvik::Objects
