#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class KFCurveTangentInfo {
public:
};

} // namespace didido
