#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxControlSetNodeLink {
public:
};

} // namespace didido
