#include "sculpt/libgeometry/mesh_processing/EdgeFlipOptimizer.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>

namespace gsk {
namespace {

constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr int kMaxDepth = 20;
constexpr int kMaxBranches = 4;
// 2^-23: below this area a triangle counts as degenerate.
const double kDegenerateArea = std::ldexp(1.0, -23);

std::uint64_t PairKey(unsigned a, unsigned b)
{
    if (a > b)
        std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

double TriangleArea(const VFTriangleMesh& mesh, unsigned t)
{
    Vector3d p[3];
    mesh.GetTriVertices(t, p);
    return 0.5 * (p[1] - p[0]).Cross(p[2] - p[0]).Length();
}

} // namespace

EdgeFlipOptimizer::EdgeFlipOptimizer(VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

std::uint64_t EdgeFlipOptimizer::KeyOf(unsigned eID) const
{
    unsigned ev[2];
    m_pMesh->GetEdgeV(eID, ev);
    return PairKey(ev[0], ev[1]);
}

unsigned EdgeFlipOptimizer::EdgeOfKey(std::uint64_t key) const
{
    return m_pMesh->FindEdge(unsigned(key >> 32), unsigned(key & 0xFFFFFFFFu));
}

bool EdgeFlipOptimizer::IsBadEdge(unsigned eID) const
{
    if (!m_pMesh->IsEdge(eID) || m_pMesh->IsNonManifold(eID))
        return false;
    unsigned et[2];
    m_pMesh->GetEdgeTriPair(eID, et);
    if (et[0] == kInvalid || et[1] == kInvalid)
        return false;
    if (TriangleArea(*m_pMesh, et[0]) < kDegenerateArea || TriangleArea(*m_pMesh, et[1]) < kDegenerateArea)
        return true;
    return m_pMesh->GetTriNormal(et[0]).Dot(m_pMesh->GetTriNormal(et[1])) < 0;
}

void EdgeFlipOptimizer::Run()
{
    m_vCandidates.clear();
    for (unsigned e = 0; e < m_pMesh->GetMaxEdgeID(); ++e)
        if (m_pMesh->IsEdge(e) && IsBadEdge(e)) {
            unsigned ev[2];
            m_pMesh->GetEdgeV(e, ev);
            m_vCandidates.push_back({ev[0], ev[1]});
        }
    for (const auto& [a, b] : m_vCandidates) {
        const unsigned e = m_pMesh->FindEdge(a, b);
        if (e == kInvalid)
            continue;
        m_nDepth = 0;
        m_nBranchCount = 0;
        m_vFlipStack.clear();
        m_vChangeStack.clear();
        m_BadSet.clear();
        m_BadSet.insert(PairKey(a, b));
        TryFlip(e);
    }
}

bool EdgeFlipOptimizer::TryFlip(unsigned eID)
{
    ++m_nDepth;
    if (m_nDepth >= kMaxDepth || m_nBranchCount >= kMaxBranches)
        return false;
    EdgeFlipInfo info;
    const std::uint64_t oldKey = KeyOf(eID);
    if (!m_pMesh->GetEdgeFlipInfo(eID, info) || !m_pMesh->FlipEdge(eID, &info)) {
        --m_nDepth;
        return false;
    }
    m_vFlipStack.push_back(info);
    ChangeRecord change;
    if (m_BadSet.erase(oldKey))
        change.vRemoved.push_back(oldKey);
    const unsigned c = m_pMesh->FindEdge(info.vOpposite[0], info.vOpposite[1]);
    const bool bNewBad = IsBadEdge(c);
    if (c != kInvalid && !m_pMesh->IsNonManifold(c)) {
        unsigned et[2];
        m_pMesh->GetEdgeTriPair(c, et);
        for (unsigned t : et) {
            if (t == kInvalid)
                continue;
            unsigned vEdges[3];
            m_pMesh->GetTriEdges(t, vEdges);
            for (unsigned e : vEdges) {
                if (e == kInvalid || e == c)
                    continue;
                const std::uint64_t key = KeyOf(e);
                if (IsBadEdge(e)) {
                    if (m_BadSet.insert(key).second)
                        change.vAdded.push_back(key);
                } else if (m_BadSet.erase(key)) {
                    change.vRemoved.push_back(key);
                }
            }
        }
    }
    if (m_BadSet.empty()) {
        if (!bNewBad)
            return true;
        m_vChangeStack.push_back(change);
        UndoLastFlip();
        return false;
    }
    std::set<std::uint64_t> copy = m_BadSet;
    if (bNewBad && copy.insert(KeyOf(c)).second && m_BadSet.insert(KeyOf(c)).second)
        change.vAdded.push_back(KeyOf(c));
    m_vChangeStack.push_back(change);
    const bool bBranch = copy.size() > 1;
    if (bBranch)
        ++m_nBranchCount;
    bool bSolved = false;
    for (std::uint64_t key : copy) {
        const unsigned e = EdgeOfKey(key);
        if (e != kInvalid && IsBadEdge(e) && TryFlip(e)) {
            bSolved = true;
            break;
        }
    }
    if (bBranch)
        --m_nBranchCount;
    if (!bSolved) {
        UndoLastFlip();
        return false;
    }
    return true;
}

void EdgeFlipOptimizer::UndoLastFlip()
{
    --m_nDepth;
    if (!m_vFlipStack.empty()) {
        const EdgeFlipInfo info = m_vFlipStack.back();
        m_vFlipStack.pop_back();
        const unsigned e = m_pMesh->FindEdge(info.vOpposite[0], info.vOpposite[1]);
        if (e != kInvalid)
            m_pMesh->FlipEdge(e);
    }
    if (!m_vChangeStack.empty()) {
        const ChangeRecord change = m_vChangeStack.back();
        m_vChangeStack.pop_back();
        for (std::uint64_t key : change.vRemoved)
            m_BadSet.insert(key);
        for (std::uint64_t key : change.vAdded)
            m_BadSet.erase(key);
    }
}

} // namespace gsk
