#include "common/objects/Point2fList.h"
#include "common/objects/PointfList.h"

namespace Morvik::Objects {

template class ExportedList<Vector3<float>>;
template class ExportedList<Vector2<float>>;

} // namespace Morvik::Objects
