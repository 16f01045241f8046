#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxCollection.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxDocument : public FbxCollection {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxDocument(FbxManager* manager, const char* name);
    ~FbxDocument() override;
    FbxDocument* GetDocumentInfo(FbxDocument* document);
    void ListAnimStackNames();
    void SetDocumentInfo(FbxDocumentInfo* value);
    void Compact() override;
    bool IsRootMember();
    static FbxDocument* Create(FbxManager* manager, const char* name);
    void SetOffloadPeripheral();
    int GetOffloadPeripheral();
    void OffloadContent();
    void ReloadContent();
    void CountRootMembers();
    void RootMemberAt();
    void SetDocument(FbxDocument* document) override;
    void ListReferencingDocuments();
    void ListReferencingObjects();
    void ListReferencedDocuments();
    void ListReferencedObjects();
    void ListPathFromRoot();
    void PathText();
    void AddAnimStack();
    void DeleteAnimStack();
    void SetTakeInfo(FbxTakeInfo* value);
    FbxTakeInfo* GetTakeInfo();
    static void CreateVideosForMedia();
    void Clear();
};

} // namespace didido
