#include "sculpt/libgeometry/mesh/IDMap.h"

#include <vector>

namespace gsk {

void IDMap::MapIDs(unsigned* pIDs, std::size_t nCount, bool bForward) const
{
    for (std::size_t i = 0; i < nCount; ++i)
        pIDs[i] = bForward ? GetMapping(pIDs[i]) : GetInverseMapping(pIDs[i]);
}

void IDMap::MapIDSet(std::set<unsigned>& ids, bool bForward) const
{
    std::vector<unsigned> vIDs(ids.begin(), ids.end());
    MapIDs(vIDs.data(), vIDs.size(), bForward);
    ids.clear();
    ids.insert(vIDs.begin(), vIDs.end());
}

} // namespace gsk
