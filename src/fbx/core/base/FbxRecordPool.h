#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxRecordPool {
public:
};

} // namespace didido
