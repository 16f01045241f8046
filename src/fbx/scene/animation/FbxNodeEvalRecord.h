#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxNodeEvalRecord {
public:
};

} // namespace didido
