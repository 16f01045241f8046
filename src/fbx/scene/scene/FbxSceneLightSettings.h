#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxSceneLightSettings {
public:
};

} // namespace didido
