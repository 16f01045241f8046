#pragma once
// One edge-split candidate of the refinement, and the order in which the
// refinement's parallel sort arranges them.

namespace gsk {

struct SplitInfo {
    unsigned nFirst = 0;
    unsigned nSecond = 0;
    // Filled by the refinement.
    float fKey = 0;
};

struct SplitInfo_high {
    // True when a goes before b.
    bool operator()(const SplitInfo& a, const SplitInfo& b) const;
};

} // namespace gsk
