#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxPathHelpers {
public:
    static void Clean(const char* path);
    static void Resolve(const char* path);
    static FbxString Bind(const char* folder, const char* name, bool clean);
    static FbxString GetExtensionName(const char* path);
    static FbxString GetTempFolder();
    static FbxString GetTempFileName(const char* folder, const char* prefix);
    static bool IsDirectory();
    static void Bind(bool cleanFlagOn);
    static void ChangeExtension(const char* path, const char* newText);
    static bool CreateFolders(const char* path);
    static bool DeleteFolder(const char* path);
    static FbxString GetFileName(const char* path, const char* keepExtensionFlag);
    static void CreateFolders();
    static FbxString GetFolderName(int partBeforeTheLast);
    static FbxString GetRelativeFilePath(const char* baseFolder, const char* filePath);
    static bool IsRelative(const char* path);
};

} // namespace didido
