#pragma once

#include "common/objects/DefectFaceIndex.h"
#include "common/objects/ExportedList.h"

namespace Morvik::Objects {

// Faces covered by defects, per node.
using DefectFaceIndexList = ExportedList<DefectFaceIndex>;
extern template class ExportedList<DefectFaceIndex>;

} // namespace Morvik::Objects
