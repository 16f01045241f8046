#include "common/objects/CameraInfoList.h"
#include "common/objects/ShotParametersList.h"

namespace Morvik::Objects {

template class ExportedList<CameraInfo>;
template class ExportedList<ShotParameters>;

} // namespace Morvik::Objects
