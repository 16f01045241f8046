#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/VxmBasicString.h"

namespace Morvik::Objects {

using VxmWStringList = ExportedList<VxmBasicString<wchar_t>>;
extern template class ExportedList<VxmBasicString<wchar_t>>;

} // namespace Morvik::Objects
