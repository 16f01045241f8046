#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxPoseEntry {
public:
};

} // namespace didido
