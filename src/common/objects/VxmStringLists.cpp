#include "common/objects/VxmStringList.h"
#include "common/objects/VxmWStringList.h"

namespace Morvik::Objects {

template class ExportedList<VxmBasicString<char>>;
template class ExportedList<VxmBasicString<wchar_t>>;

} // namespace Morvik::Objects
