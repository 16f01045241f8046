#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerElementTemplate.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementSmoothing : public FbxLayerElementTemplate {
public:
    static void Create();
};

} // namespace didido
