#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimCurveStorage {
public:
    static void Initialize();
    static void Release();
};

} // namespace didido
