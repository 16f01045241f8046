#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <bit>
#include <cmath>

namespace gsk {

template <typename ID>
DijkstraFrontProp<ID>::DijkstraFrontProp() : m_fFarDistance(std::bit_cast<float>(std::uint32_t(0x7effffff)))
{
}

template <typename ID>
void DijkstraFrontProp<ID>::AddSeed(ID nID, float fDistance)
{
    if (!IsValidNode(nID))
        lgRaiseDevelError();
    m_vSeeds.push_back(Seed{nID, fDistance});
}

template <typename ID>
void DijkstraFrontProp<ID>::AddSeeds(const std::vector<ID>& vIDs, float fDistance)
{
    for (ID nID : vIDs)
        AddSeed(nID, fDistance);
}

template <typename ID>
void DijkstraFrontProp<ID>::Compute()
{
    if (m_pNeighbours == nullptr || m_pPositions == nullptr)
        return; // nothing to walk before the sources are set
    const ID nCount = m_pNeighbours->GetMaxID();
    // A fresh table: entries outside a restriction set stay {0, 0, false}.
    m_vNodes.assign(nCount, Node{});
    m_RemainingTargets = m_TargetSet;
    m_fRunLimit = m_fMaxDistance;
    if (!m_ValidSet.empty()) {
        for (ID nID : m_ValidSet)
            if (nID < nCount)
                m_vNodes[nID] = Node{nID, m_fFarDistance, false};
    } else {
        for (ID nID = 0; nID < nCount; ++nID)
            m_vNodes[nID] = Node{nID, m_fFarDistance, false};
    }
    m_Front.clear();
    for (const Seed& seed : m_vSeeds) {
        if (seed.nID >= nCount) // the caller's duty; never index past the nodes
            continue;
        Node& node = m_vNodes[seed.nID];
        m_Front.erase(&node);
        node.fDistance = seed.fDistance;
        node.bFrozen = true;
        m_Front.insert(&node);
    }
    Propagate(nullptr);
}

template <typename ID>
void DijkstraFrontProp<ID>::Propagate(std::vector<ID>* pFrozen)
{
    if (m_pNeighbours == nullptr || m_pPositions == nullptr)
        return;
    std::vector<ID> vNeighbours;
    const bool bLimited = !m_RemainingTargets.empty() || m_fMaxDistance > 0;
    while (!m_Front.empty()) {
        Node* pNode = *m_Front.begin();
        pNode->bFrozen = true;
        m_vFrozenOrder.push_back(pNode->nID);
        if (pFrozen)
            pFrozen->push_back(pNode->nID);
        if (!m_RemainingTargets.empty()) {
            m_RemainingTargets.erase(pNode->nID);
            if (m_RemainingTargets.empty())
                break;
        }
        if (!IsValidNode(pNode->nID))
            lgRaiseDevelError();
        m_Front.erase(m_Front.begin());

        Vector3f p;
        m_pPositions->GetPosition(pNode->nID, p, nullptr);
        vNeighbours.clear(); // sources may append to the list they are given
        m_pNeighbours->GetNeighbours(pNode->nID, vNeighbours);
        for (ID nNbr : vNeighbours) {
            if (nNbr >= m_vNodes.size() || !IsValidNode(nNbr) || m_vNodes[nNbr].bFrozen)
                continue;
            Vector3f q;
            m_pPositions->GetPosition(nNbr, q, nullptr);
            const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
            const float fSquared = (dy * dy + dx * dx) + dz * dz;
            const float fCandidate = pNode->fDistance + float(std::sqrt(double(fSquared)));
            Node& nbr = m_vNodes[nNbr];
            if (fCandidate < nbr.fDistance) {
                m_Front.erase(&nbr);
                nbr.fDistance = fCandidate;
                m_Front.insert(&nbr);
            }
        }
        if (bLimited) {
            if (m_Front.empty())
                break;
            const float fNext = (*m_Front.begin())->fDistance;
            if (fNext != m_fFarDistance && fNext > m_fRunLimit && m_fMaxDistance > 0)
                break;
        }
    }
}

template class DijkstraFrontProp<unsigned int>;

} // namespace gsk
