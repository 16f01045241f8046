#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxNodeLimits {
public:
};

} // namespace didido
