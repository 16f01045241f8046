#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxPropertyEvalRecord {
public:
};

} // namespace didido
