#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/OctreeCellFaceIndex.h"

namespace Morvik::Objects {

// Faces named by chunk address and face number.
using OctreeCellFaceIndexList = ExportedList<OctreeCellFaceIndex>;
extern template class ExportedList<OctreeCellFaceIndex>;

} // namespace Morvik::Objects
