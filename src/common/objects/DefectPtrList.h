#pragma once

#include "common/objects/Defect.h"
#include "common/objects/ExportedList.h"

namespace Morvik::Objects {

// Defects kept elsewhere: the list stores the pointers only and never
// creates, copies or destroys the records.
using DefectPtrList = ExportedList<const Defect*>;
extern template class ExportedList<const Defect*>;

} // namespace Morvik::Objects
