#pragma once

#include "common/objects/Box2.h"
#include "common/objects/ExportedList.h"

namespace Morvik::Objects {

using Box2iList = ExportedList<Box2<int>>;
extern template class ExportedList<Box2<int>>;

} // namespace Morvik::Objects
