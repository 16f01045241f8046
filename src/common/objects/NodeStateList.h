#pragma once

#include "common/objects/ExportedList.h"
#include "common/objects/NodeState.h"

namespace Morvik::Objects {

using NodeStateList = ExportedList<NodeState>;
extern template class ExportedList<NodeState>;

} // namespace Morvik::Objects
