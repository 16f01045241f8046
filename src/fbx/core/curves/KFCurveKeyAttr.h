#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class KFCurveKeyAttr {
public:
    void Set();
};

} // namespace didido
