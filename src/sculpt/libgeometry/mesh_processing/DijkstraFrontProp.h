#pragma once
// Graph distances over ID-addressed points from seed nodes (E. W. Dijkstra,
// "A note on two problems in connexion with graphs", 1959): distances grow
// along neighbour links by the Euclidean length of each link; nodes freeze in
// order of increasing distance (ties by ID). The sources are not owned and
// must outlive every computation.

#include "sculpt/libgeometry/mesh_processing/GraphSources.h"

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {

template <typename ID>
class DijkstraFrontProp
{
public:
    struct Seed
    {
        ID nID;
        float fDistance;
    };
    struct Node
    {
        ID nID = 0;
        float fDistance = 0;
        bool bFrozen = false;
    };

    DijkstraFrontProp();

    void SetSources(IPositionSource<ID>* pPositions, INeighbourSource<ID>* pNeighbours)
    {
        m_pPositions = pPositions;
        m_pNeighbours = pNeighbours;
    }
    // When not empty, only these nodes take part; seeds must be among them.
    std::set<ID>& ValidSet() { return m_ValidSet; }
    // When not empty, the computation stops once every target is frozen.
    std::set<ID>& TargetSet() { return m_TargetSet; }
    // When positive, the computation stops once the next front distance
    // exceeds it.
    void SetMaxDistance(float fMax) { m_fMaxDistance = fMax; }
    float GetMaxDistance() const { return m_fMaxDistance; }
    // The limit of the present run: raising it and calling Propagate again
    // extends the same run.
    void SetCurrentLimit(float fLimit) { m_fRunLimit = fLimit; }
    float GetCurrentLimit() const { return m_fRunLimit; }
    float GetFarDistance() const { return m_fFarDistance; }

    void AddSeed(ID nID, float fDistance);
    void AddSeeds(const std::vector<ID>& vIDs, float fDistance);
    const std::vector<Seed>& Seeds() const { return m_vSeeds; }

    // Resets the nodes from the sources, loads the seeds and propagates.
    void Compute();
    // Freezes nodes in distance order until the front is empty or a stop
    // rule holds; frozen IDs are also appended to pFrozen.
    void Propagate(std::vector<ID>* pFrozen = nullptr);

    const std::vector<Node>& Nodes() const { return m_vNodes; }
    float GetDistance(ID nID) const { return m_vNodes[nID].fDistance; }
    bool IsFrozen(ID nID) const { return nID < m_vNodes.size() && m_vNodes[nID].bFrozen; }
    const std::vector<ID>& FrozenOrder() const { return m_vFrozenOrder; }

private:
    struct FrontOrder
    {
        bool operator()(const Node* a, const Node* b) const
        {
            return a->fDistance != b->fDistance ? a->fDistance < b->fDistance : a->nID < b->nID;
        }
    };
    bool IsValidNode(ID nID) const { return m_ValidSet.empty() || m_ValidSet.count(nID) != 0; }

    IPositionSource<ID>* m_pPositions = nullptr;
    INeighbourSource<ID>* m_pNeighbours = nullptr;
    std::set<ID> m_ValidSet;
    std::set<ID> m_TargetSet;
    float m_fFarDistance;
    float m_fMaxDistance = 0;
    std::vector<Seed> m_vSeeds;
    std::vector<Node> m_vNodes;
    std::vector<ID> m_vFrozenOrder;
    std::set<Node*, FrontOrder> m_Front;
    std::set<ID> m_RemainingTargets;
    float m_fRunLimit = 0;
};

extern template class DijkstraFrontProp<unsigned int>;

// The multi-source distance solver of the mesh utilities.
using IDWeightSet = DijkstraFrontProp<unsigned int>;

} // namespace gsk
