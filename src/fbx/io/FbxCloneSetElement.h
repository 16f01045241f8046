#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxCloneSetElement {
public:
    FbxCloneSetElement();
};

} // namespace didido
