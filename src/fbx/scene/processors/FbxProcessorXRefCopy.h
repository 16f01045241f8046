#pragma once

#include <cstdint>

#include "fbx/scene/processors/FbxProcessor.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxProcessorXRefCopy : public FbxProcessor {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxProcessorXRefCopy(FbxManager* manager, const char* name);
    ~FbxProcessorXRefCopy() override;
    static FbxProcessorXRefCopy* Create(FbxManager* manager, const char* name);
    void MissingUrlHandler();
    void UpdatedPropertyMap();
    void ConstructProperties(bool forceSet) override;
    bool IsCopyCandidate(FbxObject* object, const FbxProperty& property);
    bool CopyPropertyFiles(const FbxProperty& property);
    bool NeedsCopy(const char* targetPath, FbxObject* sourcePath);
    void RestoreUpdatedProperties();
    int GetUpdatedPropertyMap();
};

} // namespace didido
