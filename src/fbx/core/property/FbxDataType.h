#pragma once

#include "fbx/core/property/FbxPropertyHandle.h"

namespace didido {

// A registered data type: the root property (id 0) of a type page; the
// invalid handle is the undefined data type. Copying shares the page.
class FbxDataType {
public:
    FbxDataType() = default;
    explicit FbxDataType(const FbxPropertyHandle& handle) : mHandle(handle) {}
    // A new type page whose root has the name and type code.
    FbxDataType(const char* name, int type);
    // A new type derived from the parent type.
    FbxDataType(const char* name, const FbxDataType& parent);
    // Destroys the type page (the handle does not own it otherwise).
    void Destroy();

    bool Valid() const { return mHandle.IsValid(); }
    int GetType() const;
    const char* GetName() const;
    // The data-type word of the type (its name for the built-in types).
    const char* GetTypeWord() const;
    const FbxPropertyHandle& GetTypeInfoHandle() const { return mHandle; }
    bool Is(const FbxDataType& other) const;
    bool operator==(const FbxDataType& other) const { return mHandle == other.mHandle; }
    bool operator!=(const FbxDataType& other) const { return mHandle != other.mHandle; }

private:
    FbxPropertyHandle mHandle;
};

} // namespace didido
