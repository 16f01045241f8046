#pragma once

namespace didido {

class FbxTranslationTable;

// A source of translated texts for the manager. Providers answer for one
// locale at a time.
class FbxLocalization {
public:
    virtual ~FbxLocalization() = default;
    // True when the provider's current table is for the locale (compared
    // ignoring case) or a table for it was found and made current.
    virtual bool SetLocale(const char* locale) = 0;
    // The current table; null when none.
    virtual FbxTranslationTable* GetCurrentTable() const = 0;
    virtual bool HasText(const FbxTranslationTable* table, const char* text) const = 0;
    // The translation, else the default when not null, else the text.
    virtual const char* Translate(const FbxTranslationTable* table, const char* text,
                                  const char* defaultText) const = 0;
};

} // namespace didido
