#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxContainerTemplate : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxContainerTemplate(FbxManager* manager, const char* name);
    ~FbxContainerTemplate() override;
};

} // namespace didido
