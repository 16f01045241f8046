#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLocalizationCatalog {
public:
    void SetLanguage();
    FbxProperty GetCurrentTable();
    static void Create();
    void Destroy(int catalogPointer);
    FbxString GetFolder();
    const char* GetPrefix();
    void SetFolder(const char* path);
    void SetPrefix(const char* name);
    FbxString GetFileName(int language);
    void Scan();
    void Reset();
    int GetLanguageCount();
    FbxString GetLanguage(int index);
    FbxProperty GetTable(int language);
};

} // namespace didido
