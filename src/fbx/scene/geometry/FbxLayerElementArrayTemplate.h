#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerElementArray.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementArrayTemplate : public FbxLayerElementArray {
public:
};

} // namespace didido
