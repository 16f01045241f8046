#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerElementTemplate.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementMaterial : public FbxLayerElementTemplate {
public:
    static void Create();
    static void Create(int owner, const char* name);
};

} // namespace didido
