#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementArrayStorage {
public:
};

} // namespace didido
