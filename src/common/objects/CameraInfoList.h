#pragma once

#include "common/objects/CameraInfo.h"
#include "common/objects/ExportedList.h"

namespace Morvik::Objects {

using CameraInfoList = ExportedList<CameraInfo>;
extern template class ExportedList<CameraInfo>;

} // namespace Morvik::Objects
