#include "common/objects/Plane3dList.h"
#include "common/objects/Plane3fList.h"

namespace Morvik::Objects {

template class ExportedList<Plane3<float>>;
template class ExportedList<Plane3<double>>;

} // namespace Morvik::Objects
