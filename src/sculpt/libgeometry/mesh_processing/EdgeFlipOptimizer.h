#pragma once
// Removes bad edges of a hole patch (two triangles facing away from each
// other, or a degenerate triangle beside the edge) by a depth-first search
// over edge flips with backtracking: a branch that does not end without bad
// edges is undone flip by flip. The search is bounded by its depth (20) and
// by its open branch points (4). A failed search leaves the mesh as it was.

#include "sculpt/libgeometry/mesh/EdgeFlipInfo.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace gsk {

class VFTriangleMesh;

class EdgeFlipOptimizer
{
public:
    explicit EdgeFlipOptimizer(VFTriangleMesh* pMesh);

    // Every bad edge found at the start is searched from in turn.
    void Run();
    // One search step from edge eID (recursive); true when it ended with no
    // bad edge left.
    bool TryFlip(unsigned eID);
    // Flips the last flip back and restores the bad set of its level.
    void UndoLastFlip();

    // Exactly two triangles, one of them degenerate or facing against the
    // other.
    bool IsBadEdge(unsigned eID) const;

    struct ChangeRecord
    {
        std::vector<std::uint64_t> vRemoved;
        std::vector<std::uint64_t> vAdded;
    };

    VFTriangleMesh* m_pMesh;
    std::vector<std::pair<unsigned, unsigned>> m_vCandidates;
    int m_nDepth = 0;
    int m_nBranchCount = 0;
    std::vector<EdgeFlipInfo> m_vFlipStack;
    std::vector<ChangeRecord> m_vChangeStack;
    std::set<std::uint64_t> m_BadSet;
    bool m_bDebugSnapshots = false;

private:
    std::uint64_t KeyOf(unsigned eID) const;
    unsigned EdgeOfKey(std::uint64_t key) const;
};

} // namespace gsk
