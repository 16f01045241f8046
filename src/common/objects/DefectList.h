#pragma once

#include "common/objects/Defect.h"
#include "common/objects/ExportedList.h"

namespace Morvik::Objects {

// The defects of a model's metadata.
using DefectList = ExportedList<Defect>;
extern template class ExportedList<Defect>;

} // namespace Morvik::Objects
