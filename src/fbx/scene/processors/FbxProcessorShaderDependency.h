#pragma once

#include <cstdint>

#include "fbx/scene/processors/FbxProcessor.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxProcessorShaderDependency : public FbxProcessor {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxProcessorShaderDependency(FbxManager* manager, const char* name);
    ~FbxProcessorShaderDependency() override;
    static FbxProcessorShaderDependency* Create(FbxManager* manager, const char* name);
    void PathMap();
    void RemoveTemporaryFiles();
    bool ScanIncludes(const char* filePath, int entryList, int includeSearchList);
    bool RewriteIncludes(FbxObject* sourcePath, const char* copyPath, int entryList);
    bool CopyDependencies(int bindingTable);
    bool CopyWithDependencies(FbxObject* sourcePath);
    void InternalProcessObject(FbxObject* object);
};

} // namespace didido
