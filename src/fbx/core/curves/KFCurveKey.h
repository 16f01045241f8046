#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class KFCurveKey {
public:
};

} // namespace didido
