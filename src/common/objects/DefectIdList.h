#pragma once

#include "common/objects/ExportedList.h"

#include <cstdint>

namespace Morvik::Objects {

// Defect numbers.
using DefectIdList = ExportedList<std::uint32_t>;
extern template class ExportedList<std::uint32_t>;

} // namespace Morvik::Objects
