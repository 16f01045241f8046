#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxControlSetEffector {
public:
};

} // namespace didido
