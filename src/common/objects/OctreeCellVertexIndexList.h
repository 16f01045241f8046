#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/OctreeCellVertexIndex.h"

namespace Morvik::Objects {

// Vertices named by chunk address and vertex number.
using OctreeCellVertexIndexList = ExportedList<OctreeCellVertexIndex>;
extern template class ExportedList<OctreeCellVertexIndex>;

} // namespace Morvik::Objects
