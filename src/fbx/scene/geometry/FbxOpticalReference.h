#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxOpticalReference : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxOpticalReference(FbxManager* manager, const char* name);
    ~FbxOpticalReference() override;
    static FbxOpticalReference* Create(FbxManager* manager, const char* name);
};

} // namespace didido
