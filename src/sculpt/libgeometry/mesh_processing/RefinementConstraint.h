#pragma once
// A set of constrained edges that remeshing and reduction keep, following
// their collapses and splits. Every edge {a, b} is stored as (a, b) and
// (b, a), so the edges at a vertex form one contiguous range. Shared between
// its owner and the operations that consult it.

#include <set>
#include <utility>

namespace gsk {

class RefinementConstraint
{
public:
    using VertexPair = std::pair<unsigned, unsigned>;

    // Inserts every pair both ways, then drops isolated edges.
    RefinementConstraint(const std::set<VertexPair>& vEdges, int nTag);

    void AddConstrainedEdge(unsigned a, unsigned b);
    void RemoveConstrainedEdge(unsigned a, unsigned b);
    bool IsConstrainedEdge(unsigned a, unsigned b) const;
    bool IsConstrainedVertex(unsigned v) const;
    // More than two constrained edges meet at v.
    bool VertexIsOnMultipleConstrainedEdges(unsigned v) const;

    void UpdateForCollapse(unsigned vRemoved, unsigned vKept);
    void UpdateForSplit(unsigned a, unsigned b, unsigned vNew);
    void RemoveIsolatedEdges();

    int GetTag() const { return m_nTag; }
    void Clear() { m_Edges.clear(); }

private:
    std::set<VertexPair> m_Edges;
    int m_nTag;
};

} // namespace gsk
