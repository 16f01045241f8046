#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/OctreeCellAdress.h"

namespace Morvik::Objects {

// Cell addresses, for example the cells a tool touches.
using OctreeCellAdressList = ExportedList<OctreeCellAdress>;
extern template class ExportedList<OctreeCellAdress>;

} // namespace Morvik::Objects
