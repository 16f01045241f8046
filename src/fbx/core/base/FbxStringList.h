#pragma once

#include <cstdint>

#include "fbx/core/base/FbxDynArray.h"
#include "fbx/core/base/FbxString.h"

namespace didido {

// One entry of a string list: a text and an opaque reference (an object
// pointer, an index or a format id; 0 when none).
struct FbxStringListItem {
    FbxString mString;
    uintptr_t mReference = 0;
};

// Ordered list of texts with references. The list owns its items.
template <typename Item>
class FbxStringListT {
public:
    FbxStringListT();
    FbxStringListT(const FbxStringListT& other);
    FbxStringListT& operator=(const FbxStringListT& other);
    virtual ~FbxStringListT();

    virtual bool SetStringAt(int index, const char* text);
    // Returns the index the item went to, -1 for a negative index.
    virtual int InsertAt(int index, const char* text, uintptr_t reference = 0);
    virtual void RemoveAt(int index);
    virtual void Clear();
    // Appends every text to out, joined by "~".
    virtual void GetText(FbxString& out) const;
    // Clears the list, then inserts the "~"-separated pieces; the index of
    // the last piece, 0 for an empty text.
    virtual int SetText(const char* text);

    void CopyFrom(const FbxStringListT& other);
    void AssignFrom(const FbxStringListT& other);
    int Add(const char* text, uintptr_t reference = 0) { return InsertAt(GetCount(), text, reference); }
    int Find(const char* text) const;
    uintptr_t FindReference(const char* text) const;
    int FindItem(const Item* item) const;
    int FindByReference(uintptr_t reference) const;
    bool Remove(const char* text);
    bool RemoveItem(const Item* item);
    void RemoveLast();
    int GetCount() const;
    const char* GetStringAt(int index) const;
    Item* GetItemAt(int index) const;
    uintptr_t GetReferenceAt(int index) const;
    void SetReferenceAt(int index, uintptr_t reference);
    // Case-insensitive order.
    void Sort();
    // Binary search in a list sorted in the matching order; -1 when absent.
    int FindSorted(const char* text) const;
    int FindSortedNoCase(const char* text) const;

private:
    FbxDynArray<Item*> mItems;
};

using FbxStringList = FbxStringListT<FbxStringListItem>;
extern template class FbxStringListT<FbxStringListItem>;

} // namespace didido
