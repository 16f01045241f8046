#include "sculpt/libgeometry/mesh/ParallelSort.h"

#include "sculpt/libgeometry/base/ParallelManager.h"

#include <oneapi/tbb/parallel_sort.h>

#include <algorithm>

namespace gsk {

void ParallelSort(IDRecord4* pBegin, IDRecord4* pEnd, IDRecord4Less less)
{
    ParallelManager::ScopedManager manager;
    if (manager.Get()->IsSerial() || pEnd - pBegin < 500)
        std::sort(pBegin, pEnd, less);
    else
        tbb::parallel_sort(pBegin, pEnd, less);
}

} // namespace gsk
