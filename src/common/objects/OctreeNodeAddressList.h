#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/OctreeNodeAddress.h"

namespace Morvik::Objects {

// Chunks named by cell and id.
using OctreeNodeAddressList = ExportedList<OctreeNodeAddress>;
extern template class ExportedList<OctreeNodeAddress>;

} // namespace Morvik::Objects
