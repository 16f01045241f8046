#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxObjectMetaData : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxObjectMetaData(FbxManager* manager, const char* name);
    ~FbxObjectMetaData() override;
};

} // namespace didido
