#pragma once

#include "common/objects/ShotParameters.h"
#include "common/objects/ExportedList.h"

namespace Morvik::Objects {

using ShotParametersList = ExportedList<ShotParameters>;
extern template class ExportedList<ShotParameters>;

} // namespace Morvik::Objects
