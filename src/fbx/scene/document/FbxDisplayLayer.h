#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxCollectionExclusive.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxDisplayLayer : public FbxCollectionExclusive {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxDisplayLayer(FbxManager* manager, const char* name);
    ~FbxDisplayLayer() override;
};

} // namespace didido
