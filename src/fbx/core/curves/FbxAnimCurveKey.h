#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimCurveKey {
public:
};

} // namespace didido
