#include "common/objects/Box2iList.h"

namespace Morvik::Objects {

template class ExportedList<Box2<int>>;

} // namespace Morvik::Objects
