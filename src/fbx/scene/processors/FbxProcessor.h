#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxProcessor : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxProcessor(FbxManager* manager, const char* name);
    ~FbxProcessor() override;
    static FbxProcessor* Create(FbxManager* manager, const char* name);
    bool InternalSetup();
    bool InternalCleanup();
    bool InternalProcessObject(FbxObject* object);
    bool InternalProcessCollection(int collection);
    bool ProcessCollection(int collection);
    bool ProcessObject(FbxObject* object);
};

} // namespace didido
