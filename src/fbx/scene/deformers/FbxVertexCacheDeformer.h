#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxDeformer.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxVertexCacheDeformer : public FbxDeformer {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxVertexCacheDeformer(FbxManager* manager, const char* name);
    ~FbxVertexCacheDeformer() override;
    FbxCache* GetCache();
    void ConstructProperties(bool forceSet) override;
    static FbxVertexCacheDeformer* Create(FbxManager* manager, const char* name);
    void SetCache(int cache);
};

} // namespace didido
