#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerElementArrayStorage.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementReferenceStorage : public FbxLayerElementArrayStorage {
public:
};

} // namespace didido
