#pragma once

#include <cstdint>

#include "fbx/scene/io/FbxIOBase.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxImporter : public FbxIOBase {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxImporter(FbxManager* manager, const char* name);
    ~FbxImporter() override;
};

} // namespace didido
