#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerElement.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementTemplate : public FbxLayerElement {
public:
};

} // namespace didido
