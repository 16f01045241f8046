#pragma once

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "fbx/core/base/FbxMemory.h"

namespace didido {

// Growable array of trivially copyable elements (pointers above all): count,
// capacity and storage from the allocation hooks. Appending doubles the
// capacity (1 from 0), or grows by one in compact mode; an explicit Resize
// allocates exactly. Elements are not owned.
template <typename T>
class FbxDynArray {
    static_assert(std::is_trivially_copyable_v<T>, "FbxDynArray moves elements bytewise");

public:
    FbxDynArray() = default;
    explicit FbxDynArray(int reserve) { if (reserve > 0) Reserve(reserve); }
    FbxDynArray(const FbxDynArray& other) { Assign(other); }
    FbxDynArray& operator=(const FbxDynArray& other) { return Assign(other); }
    ~FbxDynArray() { Clear(); }

    FbxDynArray& Assign(const FbxDynArray& other)
    {
        if (this != &other && Resize(other.mCount) && other.mCount > 0)
            std::memcpy(mData, other.mData, sizeof(T) * size_t(other.mCount));
        return *this;
    }
    bool Equals(const FbxDynArray& other) const
    {
        return this == &other ||
               (mCount == other.mCount &&
                (mCount == 0 || std::memcmp(mData, other.mData, sizeof(T) * size_t(mCount)) == 0));
    }

    int GetCount() const { return mCount; }
    int GetCapacity() const { return mCapacity; }
    int Size() const { return mCount; }
    T* GetArray() { return mData; }
    const T* GetArray() const { return mData; }
    T& operator[](int index) { return mData[index]; }
    const T& operator[](int index) const { return mData[index]; }
    T GetAt(int index) const { return mData[index]; }
    T GetFirst() const { return mData[0]; }
    T GetLast() const { return mData[mCount - 1]; }

    // -1 for a negative index or a failed growth (the element is not stored).
    int InsertAt(int index, const T& element, bool compact = false)
    {
        if (index < 0)
            return -1;
        if (mCount == mCapacity) {
            const T copy = element;  // the element may live in the storage that moves
            const int grown = compact ? mCapacity + 1 : (mCapacity > 0 ? mCapacity * 2 : 1);
            T* data = static_cast<T*>(FbxRealloc(mData, sizeof(T) * size_t(grown)));
            if (!data)
                return -1;
            mData = data;
            mCapacity = grown;
            return InsertAt(index, copy, compact);
        }
        const int position = index < mCount ? index : mCount;
        const T copy = element;
        if (position < mCount)
            std::memmove(mData + position + 1, mData + position, sizeof(T) * size_t(mCount - position));
        mData[position] = copy;
        ++mCount;
        return position;
    }
    int Add(const T& element) { return InsertAt(mCount, element); }
    int AddCompact(const T& element) { return InsertAt(mCount, element, true); }
    int AddUnique(const T& element)
    {
        const int found = Find(element);
        return found >= 0 ? found : Add(element);
    }
    bool AddArray(const FbxDynArray& other)
    {
        const int old = mCount;
        const int added = other.mCount;
        if (added == 0)
            return true;
        if (!Resize(old + added))
            return false;
        std::memcpy(mData + old, other.mData, sizeof(T) * size_t(added));
        return true;
    }
    void AddArrayNoDuplicate(const FbxDynArray& other)
    {
        for (int i = 0; i < other.mCount; ++i)
            if (Find(other.mData[i]) < 0)
                Add(other.mData[i]);
    }

    int Find(const T& element, int start = 0) const
    {
        if (start < 0)
            return -1;
        for (int i = start; i < mCount; ++i)
            if (std::memcmp(&mData[i], &element, sizeof(T)) == 0)
                return i;
        return -1;
    }
    int ReverseFind(const T& element, int start = 0x7fffffff) const
    {
        if (start < 0)
            return -1;
        for (int i = start < mCount - 1 ? start : mCount - 1; i >= 0; --i)
            if (std::memcmp(&mData[i], &element, sizeof(T)) == 0)
                return i;
        return -1;
    }

    T RemoveAt(int index)
    {
        const T element = mData[index];
        if (index + 1 < mCount)
            std::memmove(mData + index, mData + index + 1, sizeof(T) * size_t(mCount - index - 1));
        --mCount;
        return element;
    }
    T RemoveFirst() { return RemoveAt(0); }
    T RemoveLast() { return mData[--mCount]; }
    bool RemoveItem(const T& element)
    {
        const int found = Find(element);
        if (found < 0)
            return false;
        RemoveAt(found);
        return true;
    }
    void RemoveArray(const FbxDynArray& other)
    {
        for (int i = 0; i < other.mCount; ++i)
            RemoveItem(other.mData[i]);
    }
    void RemoveRange(int index, int count)
    {
        if (index < 0 || count < 0 || count == 0)
            return;
        if (index + count < mCount)
            std::memmove(mData + index, mData + index + count, sizeof(T) * size_t(mCount - index - count));
        mCount -= count;
    }

    void SetAt(int index, const T& element)
    {
        if (index < 0 || index >= mCapacity)
            return;
        mData[index] = element;
        if (index >= mCount)
            mCount = index + 1;
    }
    void SetFirst(const T& element)
    {
        if (mCount == 0)
            SetAt(0, element);
        else
            mData[0] = element;
    }
    void SetLast(const T& element) { mData[mCount - 1] = element; }

    bool Reserve(int count)
    {
        if (count < 1)
            return false;
        if (mCapacity >= count)
            return true;
        T* data = static_cast<T*>(FbxRealloc(mData, sizeof(T) * size_t(count)));
        if (!data)
            return false;
        std::memset(static_cast<void*>(data + mCount), 0, sizeof(T) * size_t(count - mCount));
        mData = data;
        mCapacity = count;
        return true;
    }
    // Slots gained within the old capacity keep their old contents; slots
    // beyond it are zeroed.
    bool Resize(int count)
    {
        if (count < 0)
            return false;
        if (count == mCount && count == mCapacity)
            return true;
        if (count == 0) {
            Clear();
            return true;
        }
        if (count != mCapacity) {
            T* data = static_cast<T*>(FbxRealloc(mData, sizeof(T) * size_t(count)));
            if (!data)
                return false;
            if (count > mCapacity)
                std::memset(static_cast<void*>(data + mCapacity), 0, sizeof(T) * size_t(count - mCapacity));
            mData = data;
        }
        mCount = count;
        mCapacity = count;
        return true;
    }
    bool Grow(int count) { return Resize(mCount + count); }
    bool Shrink(int count) { return Resize(mCount - count); }
    bool Compact() { return Resize(mCount); }
    void Clear()
    {
        FbxFree(mData);
        mData = nullptr;
        mCount = 0;
        mCapacity = 0;
    }
    void Sort(int (*comparator)(const void*, const void*))
    {
        if (mCount > 1)
            std::qsort(mData, size_t(mCount), sizeof(T), comparator);
    }

private:
    int mCount = 0;
    int mCapacity = 0;
    T* mData = nullptr;
};

// Orders two pointer-sized elements as unsigned 64-bit values (the batch
// removal's sort comparator).
int FbxCompareAddresses(const void* a, const void* b);

// Removes from the array every pointer listed in the removal array in one
// sorted pass, then empties the removal array.
void FbxRemoveMany(FbxDynArray<void*>& array, FbxDynArray<void*>& removal);

} // namespace didido
