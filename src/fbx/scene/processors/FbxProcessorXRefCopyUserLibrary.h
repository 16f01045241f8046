#pragma once

#include <cstdint>

#include "fbx/scene/processors/FbxProcessorXRefCopy.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxProcessorXRefCopyUserLibrary : public FbxProcessorXRefCopy {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxProcessorXRefCopyUserLibrary(FbxManager* manager, const char* name);
    ~FbxProcessorXRefCopyUserLibrary() override;
    static FbxProcessorXRefCopyUserLibrary* Create(FbxManager* manager, const char* name);
    bool IsSystemLibraryDocument(FbxDocument* document);
    bool IsCopyCandidate(FbxObject* object, const FbxProperty& property);
};

} // namespace didido
