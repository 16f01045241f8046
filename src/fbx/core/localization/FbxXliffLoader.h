#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxXliffLoader {
public:
};

} // namespace didido
