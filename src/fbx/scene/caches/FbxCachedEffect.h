#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCachedEffect : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCachedEffect(FbxManager* manager, const char* name);
    ~FbxCachedEffect() override;
    static FbxCachedEffect* Create(FbxManager* manager, const char* name);
    FbxCache* GetCache();
    int GetCategory();
    void SetCache(int cacheC, int categoryK);
};

} // namespace didido
