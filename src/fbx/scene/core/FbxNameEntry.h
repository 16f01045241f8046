#pragma once

#include "fbx/core/base/FbxString.h"

#include "fbx/FbxForward.h"

namespace didido {


// Name record of an object: auxiliary text, initial name, current name and
// namespace.
class FbxNameEntry {
public:
    explicit FbxNameEntry(const char* name = nullptr);
    // Copies the initial and current names only.
    FbxNameEntry(const FbxNameEntry& other);
    FbxNameEntry& operator=(const FbxNameEntry& other) { return Assign(other); }
    // Copies all four texts.
    FbxNameEntry& Assign(const FbxNameEntry& other);

    void SetInitialName(const char* name);
    const char* GetInitialName() const { return mInitialName.Buffer(); }
    void SetCurrentName(const char* name) { mCurrentName = name; }
    const char* GetCurrentName() const { return mCurrentName.Buffer(); }
    void SetNamespace(const char* text) { mNamespace = text; }
    const char* GetNamespace() const { return mNamespace.Buffer(); }
    void SetAuxiliaryText(const char* text) { mAuxiliaryText = text; }
    const char* GetAuxiliaryText() const { return mAuxiliaryText.Buffer(); }
    bool IsRenamed() const { return !mInitialName.Equals(mCurrentName); }
    // The namespace split at the separator.
    void SplitNamespace(char separator, FbxStringList& out) const;

private:
    FbxString mAuxiliaryText;
    FbxString mInitialName;
    FbxString mCurrentName;
    FbxString mNamespace;
};

} // namespace didido
