#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxCollection.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSelectionSet : public FbxCollection {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSelectionSet(FbxManager* manager, const char* name);
    ~FbxSelectionSet() override;
};

} // namespace didido
