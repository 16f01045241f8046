#include "common/objects/RawMaterialList.h"

namespace Morvik::Objects {

template class ExportedList<RawMaterial>;

} // namespace Morvik::Objects
