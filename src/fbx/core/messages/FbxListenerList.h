#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxListenerList {
public:
    int Add(void* listener);
};

} // namespace didido
