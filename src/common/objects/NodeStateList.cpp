#include "common/objects/NodeStateList.h"

namespace Morvik::Objects {

template class ExportedList<NodeState>;

} // namespace Morvik::Objects
