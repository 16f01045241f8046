#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLocalization {
public:
    bool SetLocale(const char* locale);
    FbxTranslationTable* GetCurrentTable() const;
    bool HasText(const FbxTranslationTable* table, const char* text) const;
    const char* Translate(const FbxTranslationTable* table, const char* text, const char* defaultText) const;
};

} // namespace didido
