#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/Plane3.h"

namespace Morvik::Objects {

using Plane3dList = ExportedList<Plane3<double>>;
extern template class ExportedList<Plane3<double>>;

} // namespace Morvik::Objects
