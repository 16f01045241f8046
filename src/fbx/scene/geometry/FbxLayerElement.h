#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElement {
public:
};

} // namespace didido
