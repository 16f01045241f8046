#pragma once
// Result record of the kernel's edge edits and of vertex splitting: plain ID
// fields and two owned lists of IDs (for a split, the source vertices and
// their twins, of equal length).

#include <cstdint>
#include <vector>

namespace gsk {

struct IndexListPair
{
    std::uint32_t nFirstID = 0xFFFFFFFFu;
    std::uint32_t nSecondID = 0xFFFFFFFFu;
    std::vector<std::uint32_t> vFirst;
    std::vector<std::uint32_t> vSecond;
};

} // namespace gsk
