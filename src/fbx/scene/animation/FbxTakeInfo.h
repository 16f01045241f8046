#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxTakeInfo {
public:
};

} // namespace didido
