#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementArray {
public:
    int GetCount();
};

} // namespace didido
