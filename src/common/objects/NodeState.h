#pragma once

#include "common/objects/DefectFaceIndexList.h"
#include "common/objects/OctreeNodeAddress.h"

namespace Morvik::Objects {

// The state of one node as the scene and the editing tools keep it.
struct NodeState {
    OctreeNodeAddress address;
    DefectFaceIndexList faces;
};

} // namespace Morvik::Objects
