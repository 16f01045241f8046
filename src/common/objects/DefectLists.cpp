#include "common/objects/DefectFaceIndexList.h"
#include "common/objects/DefectIdList.h"
#include "common/objects/DefectList.h"
#include "common/objects/DefectPtrList.h"

namespace Morvik::Objects {

template class ExportedList<Defect>;
template class ExportedList<std::uint32_t>;
template class ExportedList<const Defect*>;
template class ExportedList<DefectFaceIndex>;

} // namespace Morvik::Objects
