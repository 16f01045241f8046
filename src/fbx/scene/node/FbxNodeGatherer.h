#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxNodeGatherer {
public:
    static void Gather(FbxNode* root, int mode, const FbxDynArray<int>& skippedAttributeTypes, FbxDynArray<FbxNode*>& nodes);
};

} // namespace didido
