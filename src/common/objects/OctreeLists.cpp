#include "common/objects/OctreeCellAdressList.h"
#include "common/objects/OctreeCellFaceIndexList.h"
#include "common/objects/OctreeCellVertexIndexList.h"
#include "common/objects/OctreeNodeAddressList.h"

namespace Morvik::Objects {

template class ExportedList<OctreeCellAdress>;
template class ExportedList<OctreeCellFaceIndex>;
template class ExportedList<OctreeCellVertexIndex>;
template class ExportedList<OctreeNodeAddress>;

} // namespace Morvik::Objects
