#pragma once

#include "common/objects/Defect.h"
#include "common/objects/ExportedList.h"

namespace Morvik::Objects {

// A defect kept elsewhere, as the defect tools pass it around.
using DefectPtr = const Defect*;

// Defects kept elsewhere: the list stores the pointers only and never
// creates, copies or destroys the records.
using DefectPtrList = ExportedList<DefectPtr>;
extern template class ExportedList<DefectPtr>;

} // namespace Morvik::Objects
