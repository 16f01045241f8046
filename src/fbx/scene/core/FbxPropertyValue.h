#pragma once

#include <cstddef>

namespace didido {

// Shared, reference-counted holder of one value of a base type. Created with
// count 0; the owner takes a reference with IncRef and the holder is freed
// when DecRef goes from 1 to 0.
class FbxPropertyValue {
public:
    // A new holder with a default value of the type; the source, when given,
    // is converted into it (never for references).
    static FbxPropertyValue* Create(const void* source, int type);
    // Frees the holder whatever its count.
    static void Destroy(FbxPropertyValue* value);

    FbxPropertyValue* Clone() const;
    bool Get(void* destination, int destinationType) const;
    bool Set(const void* source, int sourceType);
    // The stored value converted into the type; false without storage or
    // when the conversion fails.
    bool GetConverted(void* destination, int destinationType) const { return Get(destination, destinationType); }
    size_t GetSizeOf() const;
    int GetComponentCount() const;
    int GetType() const { return mType; }
    void* GetValue() { return mValue; }
    const void* GetValue() const { return mValue; }

    void IncRef() { ++mRefCount; }
    void DecRef();
    int GetRefCount() const { return mRefCount; }

private:
    FbxPropertyValue(const void* source, int type);
    ~FbxPropertyValue();

    int mRefCount = 0;
    int mType = 0;
    void* mValue = nullptr;
};

} // namespace didido
