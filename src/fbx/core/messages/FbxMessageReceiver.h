#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxMessageReceiver {
public:
    void Receive(int message);
};

} // namespace didido
