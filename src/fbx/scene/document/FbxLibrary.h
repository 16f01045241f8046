#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxDocument.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLibrary : public FbxDocument {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxLibrary(FbxManager* manager, const char* name);
    ~FbxLibrary() override;
    static FbxLibrary* Create(FbxManager* manager, const char* name);
    static void CreateIn(int library, const char* name);
    int GetParentLibrary();
    void MarkSystemLibrary();
    bool IsSystemLibrary();
    void SetLocalizationPrefix(const char* value);
    FbxString GetLocalizationPrefix();
    void AddChildLibrary();
    void RemoveChildLibrary();
    void CountChildLibraries();
    void ChildLibraryAt();
    void AddAsset();
    void RemoveAsset();
    void CountAssets();
    void AssetAt();
    int GetLocalizationTable();
    void CloneIntoContainer(FbxObject* objectO, FbxObject* containerC);
    void MoveAssetsFrom();
};

} // namespace didido
