#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxThumbnail : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxThumbnail(FbxManager* manager, const char* name);
    ~FbxThumbnail() override;
};

} // namespace didido
