#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxPathResolver {
public:
    void FindFileWithExtension(const char* text, const char* extensionXlf, FbxObject* object, const char* outputPath);
    bool GetResolvedUrl(const FbxProperty& property, int index, const char* path);
    FbxString GetUrl(const FbxProperty& property, int index);
    bool IsRelativeUrl(const FbxProperty& property, int index);
    bool ResolveAgainstDocument(const char* name, FbxDocument* document, const char* path);
    int GetUrlCount();
    void AddPrefix();
    void RemovePrefix();
    void Resolve();
};

} // namespace didido
