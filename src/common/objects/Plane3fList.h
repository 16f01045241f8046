#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/Plane3.h"

namespace Morvik::Objects {

using Plane3fList = ExportedList<Plane3<float>>;
extern template class ExportedList<Plane3<float>>;

} // namespace Morvik::Objects
