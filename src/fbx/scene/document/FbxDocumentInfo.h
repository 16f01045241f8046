#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxDocumentInfo : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxDocumentInfo(FbxManager* manager, const char* name);
    ~FbxDocumentInfo() override;
    FbxDocument* GetSceneThumbnail();
    static FbxDocumentInfo* Create(FbxManager* manager, const char* name);
    void Clear();
    void SetSceneThumbnail();
};

} // namespace didido
