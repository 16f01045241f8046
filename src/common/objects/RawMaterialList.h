#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/RawMaterial.h"

namespace Morvik::Objects {

// The materials of a model.
using RawMaterialList = ExportedList<RawMaterial>;
extern template class ExportedList<RawMaterial>;

} // namespace Morvik::Objects
