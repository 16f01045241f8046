#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/Matrix4.h"

namespace Morvik::Objects {

using Matrix4fList = ExportedList<Matrix4<float>>;
extern template class ExportedList<Matrix4<float>>;

} // namespace Morvik::Objects
