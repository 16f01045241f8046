#include "fbx/core/base/FbxStringList.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "fbx/core/base/FbxMemory.h"

namespace didido {
namespace {

FbxStringListItem* NewItem(const char* text, uintptr_t reference)
{
    void* memory = FbxMalloc(sizeof(FbxStringListItem));
    auto* item = new (memory) FbxStringListItem;
    item->mString = text;
    item->mReference = reference;
    return item;
}

void DeleteItem(FbxStringListItem* item)
{
    item->~FbxStringListItem();
    FbxFree(item);
}

int CompareNoCase(const void* a, const void* b)
{
    const auto* left = *static_cast<FbxStringListItem* const*>(a);
    const auto* right = *static_cast<FbxStringListItem* const*>(b);
    return strcasecmp(left->mString.Buffer(), right->mString.Buffer());
}

template <typename Compare>
int BinarySearch(const FbxDynArray<FbxStringListItem*>& items, const char* text, Compare compare)
{
    int low = 0;
    int high = items.GetCount() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = compare(items[middle]->mString.Buffer(), text ? text : "");
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

} // namespace

template <typename Item>
FbxStringListT<Item>::FbxStringListT() = default;

template <typename Item>
FbxStringListT<Item>::FbxStringListT(const FbxStringListT& other)
{
    CopyFrom(other);
}

template <typename Item>
FbxStringListT<Item>& FbxStringListT<Item>::operator=(const FbxStringListT& other)
{
    AssignFrom(other);
    return *this;
}

template <typename Item>
FbxStringListT<Item>::~FbxStringListT()
{
    for (int i = 0; i < mItems.GetCount(); ++i)
        DeleteItem(mItems[i]);
    mItems.Clear();
}

template <typename Item>
bool FbxStringListT<Item>::SetStringAt(int index, const char* text)
{
    if (index < 0 || index >= mItems.GetCount())
        return false;
    mItems[index]->mString.AssignCString(text);
    return true;
}

template <typename Item>
int FbxStringListT<Item>::InsertAt(int index, const char* text, uintptr_t reference)
{
    if (index < 0)
        return -1;
    Item* item = NewItem(text, reference);
    const int position = mItems.InsertAt(index, item);
    if (position < 0)
        DeleteItem(item);
    return position;
}

template <typename Item>
void FbxStringListT<Item>::RemoveAt(int index)
{
    if (index < 0 || index >= mItems.GetCount())
        return;
    DeleteItem(mItems.RemoveAt(index));
}

template <typename Item>
void FbxStringListT<Item>::Clear()
{
    for (int i = 0; i < mItems.GetCount(); ++i)
        DeleteItem(mItems[i]);
    mItems.Clear();
}

template <typename Item>
void FbxStringListT<Item>::GetText(FbxString& out) const
{
    for (int i = 0; i < mItems.GetCount(); ++i) {
        if (i > 0)
            out.AppendChar('~');
        out.Append(mItems[i]->mString);
    }
}

template <typename Item>
int FbxStringListT<Item>::SetText(const char* text)
{
    Clear();
    if (!text || !*text)
        return 0;
    int last = 0;
    const char* begin = text;
    for (;;) {
        const char* end = std::strchr(begin, '~');
        const FbxString piece(begin, end ? size_t(end - begin) : std::strlen(begin));
        last = InsertAt(GetCount(), piece.Buffer());
        if (!end || end[1] == 0)
            break;
        begin = end + 1;
    }
    return last;
}

template <typename Item>
void FbxStringListT<Item>::CopyFrom(const FbxStringListT& other)
{
    if (this == &other)
        return;
    Clear();
    for (int i = 0; i < other.GetCount(); ++i)
        InsertAt(GetCount(), other.mItems[i]->mString.Buffer(), other.mItems[i]->mReference);
}

template <typename Item>
void FbxStringListT<Item>::AssignFrom(const FbxStringListT& other)
{
    if (this != &other)
        CopyFrom(other);
}

template <typename Item>
int FbxStringListT<Item>::Find(const char* text) const
{
    for (int i = 0; i < mItems.GetCount(); ++i)
        if (mItems[i]->mString.EqualsCString(text))
            return i;
    return -1;
}

template <typename Item>
uintptr_t FbxStringListT<Item>::FindReference(const char* text) const
{
    const int index = Find(text);
    return index < 0 ? 0 : mItems[index]->mReference;
}

template <typename Item>
int FbxStringListT<Item>::FindItem(const Item* item) const
{
    for (int i = 0; i < mItems.GetCount(); ++i)
        if (mItems[i] == item)
            return i;
    return -1;
}

template <typename Item>
int FbxStringListT<Item>::FindByReference(uintptr_t reference) const
{
    for (int i = 0; i < mItems.GetCount(); ++i)
        if (mItems[i]->mReference == reference)
            return i;
    return -1;
}

template <typename Item>
bool FbxStringListT<Item>::Remove(const char* text)
{
    const int index = Find(text);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

template <typename Item>
bool FbxStringListT<Item>::RemoveItem(const Item* item)
{
    const int index = FindItem(item);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

template <typename Item>
void FbxStringListT<Item>::RemoveLast()
{
    RemoveAt(GetCount() - 1);
}

template <typename Item>
int FbxStringListT<Item>::GetCount() const
{
    return mItems.GetCount();
}

template <typename Item>
const char* FbxStringListT<Item>::GetStringAt(int index) const
{
    return index >= 0 && index < mItems.GetCount() ? mItems[index]->mString.Buffer() : nullptr;
}

template <typename Item>
Item* FbxStringListT<Item>::GetItemAt(int index) const
{
    return index >= 0 && index < mItems.GetCount() ? mItems[index] : nullptr;
}

template <typename Item>
uintptr_t FbxStringListT<Item>::GetReferenceAt(int index) const
{
    return index >= 0 && index < mItems.GetCount() ? mItems[index]->mReference : 0;
}

template <typename Item>
void FbxStringListT<Item>::SetReferenceAt(int index, uintptr_t reference)
{
    if (index >= 0 && index < mItems.GetCount())
        mItems[index]->mReference = reference;
}

template <typename Item>
void FbxStringListT<Item>::Sort()
{
    mItems.Sort(&CompareNoCase);
}

template <typename Item>
int FbxStringListT<Item>::FindSorted(const char* text) const
{
    return BinarySearch(mItems, text, [](const char* a, const char* b) { return std::strcmp(a, b); });
}

template <typename Item>
int FbxStringListT<Item>::FindSortedNoCase(const char* text) const
{
    return BinarySearch(mItems, text, [](const char* a, const char* b) { return strcasecmp(a, b); });
}

template class FbxStringListT<FbxStringListItem>;

} // namespace didido
