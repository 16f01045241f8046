#include "sculpt/libgeometry/mesh_processing/RefinementConstraint.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <vector>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/RefinementConstraint";
constexpr unsigned kLowest = 0;
} // namespace

RefinementConstraint::RefinementConstraint(const std::set<VertexPair>& vEdges, int nTag) : m_nTag(nTag)
{
    for (const VertexPair& e : vEdges)
        AddConstrainedEdge(e.first, e.second);
    RemoveIsolatedEdges();
}

void RefinementConstraint::AddConstrainedEdge(unsigned a, unsigned b)
{
    m_Edges.insert({a, b});
    m_Edges.insert({b, a});
}

void RefinementConstraint::RemoveConstrainedEdge(unsigned a, unsigned b)
{
    m_Edges.erase({a, b});
    m_Edges.erase({b, a});
}

bool RefinementConstraint::IsConstrainedEdge(unsigned a, unsigned b) const { return m_Edges.count({a, b}) != 0; }

bool RefinementConstraint::IsConstrainedVertex(unsigned v) const
{
    const auto it = m_Edges.lower_bound({v, kLowest});
    return it != m_Edges.end() && it->first == v;
}

bool RefinementConstraint::VertexIsOnMultipleConstrainedEdges(unsigned v) const
{
    int n = 0;
    for (auto it = m_Edges.lower_bound({v, kLowest}); it != m_Edges.end() && it->first == v; ++it)
        if (++n > 2)
            return true;
    return false;
}

void RefinementConstraint::UpdateForCollapse(unsigned vRemoved, unsigned vKept)
{
    lgASSERT(!VertexIsOnMultipleConstrainedEdges(vRemoved));
    std::vector<VertexPair> vCopies;
    for (auto it = m_Edges.lower_bound({vRemoved, kLowest}); it != m_Edges.end() && it->first == vRemoved; ++it)
        vCopies.push_back(*it);
    for (const VertexPair& constraintCopy : vCopies) {
        lgASSERT(constraintCopy.first == vRemoved);
        RemoveConstrainedEdge(vRemoved, constraintCopy.second);
        if (constraintCopy.second != vKept)
            AddConstrainedEdge(vKept, constraintCopy.second);
    }
}

void RefinementConstraint::UpdateForSplit(unsigned a, unsigned b, unsigned vNew)
{
    if (!IsConstrainedEdge(a, b))
        return;
    RemoveConstrainedEdge(a, b);
    AddConstrainedEdge(a, vNew);
    AddConstrainedEdge(vNew, b);
}

void RefinementConstraint::RemoveIsolatedEdges()
{
    auto degree = [this](unsigned v) {
        int n = 0;
        for (auto it = m_Edges.lower_bound({v, kLowest}); it != m_Edges.end() && it->first == v && n < 2; ++it)
            ++n;
        return n;
    };
    std::vector<VertexPair> vIsolated;
    for (const VertexPair& e : m_Edges)
        if (degree(e.first) < 2 && degree(e.second) < 2)
            vIsolated.push_back(e);
    for (const VertexPair& e : vIsolated)
        RemoveConstrainedEdge(e.first, e.second);
}

} // namespace gsk
