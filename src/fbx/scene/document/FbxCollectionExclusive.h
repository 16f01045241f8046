#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxCollection.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCollectionExclusive : public FbxCollection {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCollectionExclusive(FbxManager* manager, const char* name);
    ~FbxCollectionExclusive() override;
};

} // namespace didido
