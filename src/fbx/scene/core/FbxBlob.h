#pragma once

namespace didido {

// Handle on a shared, reference-counted byte buffer; writes go through
// Modify, which copies a shared buffer first.
class FbxBlob {
public:
    FbxBlob() = default;
    explicit FbxBlob(int size);
    FbxBlob(const void* data, int size);
    FbxBlob(const FbxBlob& other);
    FbxBlob& operator=(const FbxBlob& other);
    ~FbxBlob();

    void Assign(const void* data, int size);
    void Release();
    void* Modify();
    const void* Access() const { return mData; }
    int GetSize() const { return mSize; }
    bool Equals(const FbxBlob& other) const;
    bool operator==(const FbxBlob& other) const { return Equals(other); }
    bool operator!=(const FbxBlob& other) const { return !Equals(other); }

private:
    int* mRefCount = nullptr;
    void* mData = nullptr;
    int mSize = 0;
};

} // namespace didido
