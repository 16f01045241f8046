#include "common/objects/Matrix4fList.h"

namespace Morvik::Objects {

template class ExportedList<Matrix4<float>>;

} // namespace Morvik::Objects
