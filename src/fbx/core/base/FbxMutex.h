#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxMutex {
public:
};

} // namespace didido
