#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxNull : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxNull(FbxManager* manager, const char* name);
    ~FbxNull() override;
    void Reset();
    static FbxNull* Create(FbxManager* manager, const char* name);
    int GetDefaultSize();
};

} // namespace didido
