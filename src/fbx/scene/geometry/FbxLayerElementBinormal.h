#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerElementTemplate.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementBinormal : public FbxLayerElementTemplate {
public:
    static void Create();
};

} // namespace didido
