#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/VxmBasicString.h"

namespace Morvik::Objects {

using VxmStringList = ExportedList<VxmBasicString<char>>;
extern template class ExportedList<VxmBasicString<char>>;

} // namespace Morvik::Objects
