#include "sculpt/libgeometry/mesh/UVSet.h"

#include "sculpt/libgeometry/mesh/IDMap.h"

namespace gsk {

void UVSet::CopyTo(UVSet& destination, const IDMap* pIDMap) const
{
    constexpr unsigned kInvalidID = 0xFFFFFFFFu;
    forEach([&](std::uint32_t nID, const Vector2f& uv) {
        const std::uint32_t nTarget = pIDMap != nullptr ? pIDMap->GetMapping(nID) : nID;
        if (nTarget != kInvalidID)
            destination.set(nTarget, uv);
    });
}

} // namespace gsk
