#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxTranslationTable {
public:
    static FbxProperty Create(int language);
    void Init(int handle, int language);
    FbxProperty Load(int language, const char* path);
    bool Read(const char* path);
    bool Write(const char* path);
    bool AddTranslation(int id, FbxObject* source, int target);
    FbxString Translate(const char* text, int fallback);
    bool HasTranslation(const char* text);
    int GetEntryCount();
    int GetEntry();
    void Destroy(int handle);
};

} // namespace didido
