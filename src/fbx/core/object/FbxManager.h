#pragma once

#include "fbx/core/base/FbxDynArray.h"
#include "fbx/core/base/FbxString.h"
#include "fbx/core/object/FbxClassId.h"
#include "fbx/core/property/FbxDataType.h"

namespace didido {

class FbxAnimEvaluator;
class FbxClassIdSet;
class FbxDocument;
class FbxIOPluginRegistry;
class FbxIOSettings;
class FbxLibrary;
class FbxListenerList;
class FbxLocalization;
class FbxNode;
class FbxNotificationLog;
class FbxObject;
class FbxPathResolver;
class FbxPluginLoader;
class FbxPose;
class FbxScene;

// Creates, registers and destroys every object of the scene library. The
// class and data-type registries are process-wide: the first live manager
// fills them and the last one empties them. Managers may live on several
// threads at once (one per load); the registries are guarded, while one
// manager and its objects are used by one thread at a time.
class FbxManager {
public:
    static FbxManager* Create();
    virtual void Destroy();
    static FbxManager* GetDefaultManager();
    static const char* GetVersion(bool full = true);
    static void GetFileFormatVersion(int& major, int& minor, int& revision);

    FbxObject* CreateObjectOfClass(const FbxClassId& classId, const char* name, FbxObject* container = nullptr,
                                   const FbxObject* cloneSource = nullptr);
    void RegisterObject(FbxObject* object);
    void UnregisterObject(FbxObject* object);
    void RegisterObjects(const FbxDynArray<FbxObject*>& objects);
    void UnregisterObjects(const FbxDynArray<FbxObject*>& objects);
    void BeginDeferredRemoval();
    void EndDeferredRemoval();
    int GetDocumentCount() const;
    FbxDocument* GetDocument(int index) const;
    int GetObjectCount() const;
    FbxObject* GetObject(int index) const;
    int AddSceneReference(FbxObject* object);
    bool RemoveSceneReference(FbxObject* object);
    bool ReleaseSceneReference(FbxObject* object);
    int GetSceneReferenceCount() const;
    FbxObject* GetSceneReference(int index) const;
    void DestroyUserObjects();
    static FbxString PrefixName(const char* prefix, const char* name);

    FbxClassId RegisterFbxClass(const char* name, const FbxClassId& parent, FbxObjectCreateProc create,
                                const char* fileTypeName = nullptr, const char* fileSubTypeName = nullptr);
    void UnregisterFbxClass(FbxClassId& classId);
    FbxClassId FindClass(const char* name) const;
    FbxClassId FindClassByFileType(const char* fileTypeName, const char* fileSubTypeName) const;
    int GetClassCount() const;
    FbxClassId GetNextClassId(const FbxClassId& classId) const;

    FbxDataType RegisterDataType(const char* name, int type);
    int GetDataTypeCount() const;
    FbxDataType GetDataType(int index) const;
    FbxDataType GetDataTypeFromName(const char* name) const;

    FbxIOSettings* GetIOSettings() const { return mIOSettings; }
    virtual void SetIOSettings(FbxIOSettings* settings) { mIOSettings = settings; }
    void FillIOSettings(FbxIOSettings& settings, bool import);
    void FillReaderOptions(FbxIOSettings& settings);
    void FillWriterOptions(FbxIOSettings& settings);
    FbxIOPluginRegistry* GetIOPluginRegistry() const { return mIOPluginRegistry; }
    FbxNotificationLog* GetNotificationLog() const { return mNotificationLog; }
    void SetNotificationLog(FbxNotificationLog* log) { mNotificationLog = log; }
    FbxListenerList* GetListenerList();
    bool SetListenerList(FbxListenerList* list);
    int AddLocalization(FbxLocalization* provider);
    void RemoveLocalization(FbxLocalization* provider);
    bool SetLocale(const char* locale);
    const char* Localize(const char* text, const char* defaultText = nullptr) const;
    FbxPathResolver* GetPathResolver() const;
    FbxLibrary* GetRootLibrary() const;
    FbxLibrary* GetSystemLibraries() const;
    FbxLibrary* GetUserLibraries() const;
    FbxAnimEvaluator* GetDefaultEvaluator();

    bool LoadPlugin(const char* filePath, const char* extension = nullptr);
    bool LoadPluginsDirectory(const char* folderPath);
    bool UnloadPlugins();
    bool EmitPluginsEvent(const void* event);
    int GetPluginCount() const;
    const void* FindPlugin(const char* name, const char* version) const;

    void BuildMissingBindPoses(FbxScene* scene);
    int CountBindPoses(FbxScene* scene) const;
    bool IsInBindPose(FbxNode* node, FbxDynArray<FbxPose*>& poses, FbxDynArray<int>& indexes) const;

    // Private class record of the manager (file-type table, path resolver,
    // libraries, plug-ins).
    struct ClassTables;
    ClassTables* GetClassTables() const { return mClassTables; }

protected:
    FbxManager();
    virtual ~FbxManager();

private:
    void RegisterBuiltInClasses();
    void UnregisterBuiltInClasses();
    void RegisterBuiltInDataTypes();
    void DestroyObjectsOnTeardown();

    FbxDynArray<FbxObject*> mObjects;
    FbxDynArray<FbxDocument*> mDocuments;
    FbxDynArray<FbxObject*> mPendingObjects;
    FbxDynArray<FbxDocument*> mPendingDocuments;
    FbxDynArray<FbxObject*> mSceneReferences;
    FbxDynArray<FbxLocalization*> mLocalizations;
    int mDeferralDepth = 0;
    FbxIOSettings* mIOSettings = nullptr;
    FbxIOPluginRegistry* mIOPluginRegistry = nullptr;
    FbxNotificationLog* mNotificationLog = nullptr;
    FbxListenerList* mListenerList = nullptr;
    FbxAnimEvaluator* mDefaultEvaluator = nullptr;
    ClassTables* mClassTables = nullptr;
};

} // namespace didido
