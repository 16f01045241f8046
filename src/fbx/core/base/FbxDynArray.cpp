#include "fbx/core/base/FbxDynArray.h"

#include <cstdint>

namespace didido {

int FbxCompareAddresses(const void* a, const void* b)
{
    const uint64_t left = reinterpret_cast<uint64_t>(*static_cast<void* const*>(a));
    const uint64_t right = reinterpret_cast<uint64_t>(*static_cast<void* const*>(b));
    return (left > right) - (left < right);
}

void FbxRemoveMany(FbxDynArray<void*>& array, FbxDynArray<void*>& removal)
{
    // Each listed pointer removes one occurrence, like a removal by value;
    // sorting the list makes that one pass over the array.
    removal.Sort(&FbxCompareAddresses);
    FbxDynArray<int> used(removal.GetCount());
    used.Resize(removal.GetCount());
    int kept = 0;
    for (int i = 0; i < array.GetCount(); ++i) {
        void* element = array[i];
        int low = 0;
        int high = removal.GetCount();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (FbxCompareAddresses(&removal[middle], &element) < 0)
                low = middle + 1;
            else
                high = middle;
        }
        while (low < removal.GetCount() && removal[low] == element && used[low])
            ++low;
        if (low < removal.GetCount() && removal[low] == element) {
            used[low] = 1;
            continue;
        }
        array[kept++] = element;
    }
    array.Resize(kept);
    removal.Clear();
}

} // namespace didido
