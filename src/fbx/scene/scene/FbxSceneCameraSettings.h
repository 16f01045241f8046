#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxSceneCameraSettings {
public:
};

} // namespace didido
