#pragma once

#include <vector>

namespace gsk {

// What an edge split did: the edge, its ends, its triangles (ascending), the
// new midpoint vertex and one new triangle per original triangle, in the same
// order (appended; the mesh never clears newT).
struct EdgeSplitInfo {
    unsigned eID = 0xFFFFFFFFu;
    unsigned vEdge[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    std::vector<unsigned> origT;
    unsigned vNew = 0xFFFFFFFFu;
    std::vector<unsigned> newT;
};

} // namespace gsk
