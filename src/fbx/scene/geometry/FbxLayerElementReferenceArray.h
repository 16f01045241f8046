#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementReferenceArray {
public:
};

} // namespace didido
