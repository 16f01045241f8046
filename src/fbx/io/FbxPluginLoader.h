#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxPluginLoader {
public:
};

} // namespace didido
