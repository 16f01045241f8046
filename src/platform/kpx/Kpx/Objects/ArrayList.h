#pragma once

#include <cstddef>
#include <vector>

namespace Kpx::Objects {

// A growable array with index-based insertion and removal. Out-of-range
// Insert and RemoveAt do nothing and answer false.
template <class T>
class _ArrayList {
public:
    void Add(const T& v) { mItems.push_back(v); }
    bool Insert(int index, const T& v)
    {
        if (index < 0 || index > Count()) return false;
        mItems.insert(mItems.begin() + index, v);
        return true;
    }
    bool RemoveAt(int index)
    {
        if (index < 0 || index >= Count()) return false;
        mItems.erase(mItems.begin() + index);
        return true;
    }
    void Clear() { mItems.clear(); }
    int Count() const { return static_cast<int>(mItems.size()); }
    T& operator[](int i) { return mItems[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return mItems[static_cast<std::size_t>(i)]; }
    const T* Data() const { return mItems.data(); }

private:
    std::vector<T> mItems;
};

} // namespace Kpx::Objects
