#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/fabrication/SupportPostGraph";

// A length of at most 1e-6 gives the zero vector.
Vector3f Unit(const Vector3f& v, float* pLength = nullptr)
{
    Vector3f u = v;
    const float fLength = u.Normalize();
    if (pLength)
        *pLength = fLength;
    return u;
}

template <typename T>
bool EraseFirstValue(std::vector<T>& v, const T& value)
{
    auto it = std::find(v.begin(), v.end(), value);
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

bool IsTerminator(const SupportPostGraph::Node& n) { return n.bIsGroundTerminator || n.bIsObjectTerminator; }

} // namespace

SupportPostGraph::SupportPostGraph() = default;

SupportPostGraph::NodeHandle SupportPostGraph::AppendNode(const Vector3f& vPos, float fRadius)
{
    lgASSERT(fabs(vPos[0]) < 999999.0f);
    Node node;
    node.nID = nNextID++;
    node.vPosition = vPos;
    node.fY = (vPos - frame.Origin).Dot(frame.Z());
    node.fRadius = fRadius;
    lNodes.push_back(std::move(node));
    NodeHandle h = std::prev(lNodes.end());
    h->hSelf = h;
    h->hNext = invalid_node();
    return h;
}

void SupportPostGraph::SetPosition(NodeHandle h, const Vector3f& vPos)
{
    // The attach set is ordered by height: a moved member is taken out
    // under its old height and put back under the new one, so that later
    // lookups and removals still find it.
    auto it = AttachSet.find(h);
    const bool bAttached = it != AttachSet.end() && *it == h;
    if (bAttached)
        AttachSet.erase(it);
    h->vPosition = vPos;
    h->fY = (vPos - frame.Origin).Dot(frame.Z());
    if (bAttached)
        AttachSet.insert(h);
}

SupportPostGraph::EdgeIterator SupportPostGraph::AddEdgeRecord(NodeHandle hFrom, NodeHandle hTo, bool bKeepEmpty)
{
    hTo->nWeight += hFrom->nWeight + 1;
    vEdges.push_back(Edge{hFrom, hTo, -1, 0});
    if (!bKeepEmpty)
        bIsEmpty = false;
    return std::prev(vEdges.end());
}

void SupportPostGraph::Link(NodeHandle hFrom, NodeHandle hTo)
{
    NodeHandle to = hTo, from = hFrom;
    lgASSERT(to->fY <= from->fY);
    hFrom->hNext = hTo;
    hTo->vParents.push_back(hFrom);
}

void SupportPostGraph::LinkExtra(NodeHandle hFrom, NodeHandle hTo)
{
    NodeHandle to = hTo, from = hFrom;
    lgASSERT(to->fY <= from->fY);
    if (hFrom->vExtraNext.empty())
        vExtraLinkNodes.push_back(hFrom);
    hFrom->vExtraNext.push_back(hTo);
}

namespace {

// The nodes of a chain from hFrom to hTo, fStep apart: new ones between.
int ChainSegments(const SupportPostGraph::NodeHandle& hFrom, const SupportPostGraph::NodeHandle& hTo, float fStep)
{
    const float fLength = (hTo->vPosition - hFrom->vPosition).Length();
    const float fCount = fLength / fStep;
    // A step that is not positive or not finite gives one direct segment.
    if (!(fStep > 0) || !std::isfinite(fCount) || fCount > 1e6f)
        return 1;
    return int(fCount) + 1;
}

} // namespace

void SupportPostGraph::AddChain(NodeHandle hFrom, NodeHandle hTo, float fRadius, float fStep,
                                std::vector<NodeHandle>* pNodes)
{
    const int n = ChainSegments(hFrom, hTo, fStep);
    if (pNodes)
        pNodes->push_back(hFrom);
    NodeHandle hPrevious = hFrom;
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n);
        NodeHandle hCurrent =
            i == n ? hTo : AppendNode(hFrom->vPosition * (1 - t) + hTo->vPosition * t, fRadius);
        if (pNodes)
            pNodes->push_back(hCurrent);
        vEdges.push_back(Edge{hPrevious, hCurrent, -1, 0});
        Link(hPrevious, hCurrent);
        hPrevious = hCurrent;
    }
}

std::int32_t SupportPostGraph::AddExtraChain(NodeHandle hFrom, NodeHandle hTo, float fRadius, float fStep,
                                             std::vector<NodeHandle>* pNodes)
{
    const int n = ChainSegments(hFrom, hTo, fStep);
    const bool bFeedsTerminator =
        hTo->vParents.empty() && hTo->hNext != invalid_node() && IsTerminator(*hTo->hNext);
    const NodeHandle hTerminator = bFeedsTerminator ? hTo->hNext : invalid_node();
    if (pNodes)
        pNodes->push_back(hFrom);
    NodeHandle hPrevious = hFrom;
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n);
        NodeHandle hCurrent =
            i == n ? hTo : AppendNode(hFrom->vPosition * (1 - t) + hTo->vPosition * t, fRadius);
        if (pNodes)
            pNodes->push_back(hCurrent);
        vEdges.push_back(Edge{hPrevious, hCurrent, -1, 0});
        if (i == 1)
            LinkExtra(hPrevious, hCurrent);
        else
            Link(hPrevious, hCurrent);
        hPrevious = hCurrent;
    }
    if (bFeedsTerminator && pNodes)
        pNodes->push_back(hTerminator);
    const std::int32_t nHalf = hFrom->nWeight / 2;
    for (NodeHandle h = hFrom; h != invalid_node(); h = h->hNext)
        h->nWeight -= nHalf;
    return nHalf;
}

void SupportPostGraph::InsertAttach(NodeHandle h) { AttachSet.insert(h); }

bool SupportPostGraph::RemoveEdge(NodeHandle hFrom, NodeHandle hTo, bool bUnlink)
{
    EdgeIterator it = FindEdge(hFrom, hTo);
    if (it == vEdges.end())
        return false;
    if (bUnlink) {
        if (hFrom->hNext == hTo)
            hFrom->hNext = invalid_node();
        else
            EraseFirstValue(hFrom->vExtraNext, hTo);
        EraseFirstValue(hTo->vParents, hFrom);
    }
    vEdges.erase(it);
    return true;
}

void SupportPostGraph::RemoveNode(NodeHandle h)
{
    AttachSet.erase(h);
    // A removed node must never be reached through the extra-link list.
    vExtraLinkNodes.erase(std::remove(vExtraLinkNodes.begin(), vExtraLinkNodes.end(), h), vExtraLinkNodes.end());
    lNodes.erase(h);
}

bool SupportPostGraph::RemoveParent(NodeHandle hNode, NodeHandle hParent)
{
    NodeHandle hFrom = hNode;
    auto found = std::find(hFrom->vParents.begin(), hFrom->vParents.end(), hParent);
    lgASSERT(found != hFrom->vParents.end());
    if (found == hFrom->vParents.end())
        return false;
    hFrom->vParents.erase(found);
    return true;
}

void SupportPostGraph::RemoveEdgesAndDetach(const std::vector<NodeHandle>& vNodes, const std::vector<Edge>& vEdgeKeys,
                                            std::vector<NodeHandle>* pDetached)
{
    for (const Edge& key : vEdgeKeys) {
        EdgeIterator it = FindEdge(key.hFrom, key.hTo);
        const bool bOK = it != vEdges.end();
        lgASSERT(bOK);
        if (bOK)
            vEdges.erase(it);
    }
    for (NodeHandle h : vNodes) {
        h->hNext = invalid_node();
        h->vParents.clear();
        h->vExtraNext.clear();
        if (pDetached)
            pDetached->push_back(h);
    }
}

void SupportPostGraph::Disconnect(NodeHandle hFrom, NodeHandle hTo, std::vector<NodeHandle>* pDetached)
{
    if (hFrom->hNext == hTo) {
        EdgeIterator it = FindEdge(hFrom, hTo);
        if (it != vEdges.end())
            vEdges.erase(it);
        hFrom->hNext = invalid_node();
        RemoveParent(hTo, hFrom);
        return;
    }
    std::vector<NodeHandle> vBetween;
    for (NodeHandle h = hFrom->hNext; h != invalid_node() && h != hTo; h = h->hNext)
        vBetween.push_back(h);
    // hTo must lie further down hFrom's chain; otherwise nothing is cut.
    const bool b2 = !vBetween.empty() && vBetween.back()->hNext == hTo && FindEdge(vBetween.back(), hTo) != vEdges.end();
    lgASSERT(b2);
    if (!b2)
        return;
    std::vector<Edge> vKeys;
    NodeHandle hPrevious = hFrom;
    for (NodeHandle h : vBetween) {
        vKeys.push_back(Edge{hPrevious, h, -1, 0});
        hPrevious = h;
    }
    const NodeHandle hLast = vBetween.back();
    RemoveEdgesAndDetach(vBetween, vKeys, pDetached);
    vEdges.erase(FindEdge(hLast, hTo));
    hFrom->hNext = invalid_node();
    hFrom->vExtraNext.clear();
    RemoveParent(hTo, hLast);
}

// ---- queries ----------------------------------------------------------------

SupportPostGraph::EdgeIterator SupportPostGraph::FindEdge(NodeHandle hFrom, NodeHandle hTo)
{
    return std::find_if(vEdges.begin(), vEdges.end(),
                        [&](const Edge& e) { return e.hFrom == hFrom && e.hTo == hTo; });
}

SupportPostGraph::NodeHandle SupportPostGraph::FindNearestNode(const Vector3f& vPos, bool bPlainOnly)
{
    NodeHandle hBest = invalid_node();
    float fBest = FLT_MAX;
    for (NodeHandle h = lNodes.begin(); h != lNodes.end(); ++h) {
        if (bPlainOnly && (h->bIsTip || IsTerminator(*h)))
            continue;
        const float fDistance = (h->vPosition - vPos).SquaredLength();
        if (fDistance < fBest) {
            fBest = fDistance;
            hBest = h;
        }
    }
    return hBest;
}

SupportPostGraph::NodeHandle SupportPostGraph::FindChainEnd(NodeHandle h)
{
    if (h->vParents.size() != 1)
        return h;
    NodeHandle hCurrent = h;
    while (hCurrent->hNext != invalid_node()) {
        hCurrent = hCurrent->hNext;
        if (hCurrent->vParents.size() != 1)
            break;
    }
    return hCurrent;
}

void SupportPostGraph::FindEdgeCrossings(const Vector3f& vPos, std::vector<Vector3f>& vPoints, float fRadius)
{
    for (const Edge& e : vEdges) {
        const Node& a = *e.hFrom;
        const Node& b = *e.hTo;
        if (a.vParents.empty() || b.hNext == lNodes.end())
            continue;
        if (vPos[1] > a.vPosition[1] || b.vPosition[1] > vPos[1])
            continue;
        Vector3f vCross;
        if (a.vPosition[1] == vPos[1]) {
            vCross = a.vPosition;
        } else if (b.vPosition[1] == vPos[1]) {
            vCross = b.vPosition;
        } else {
            const Vector3f d = Unit(b.vPosition - a.vPosition);
            const float t = (vPos[1] - a.vPosition[1]) / d[1];
            vCross = a.vPosition + d * t;
        }
        if ((vCross - vPos).SquaredLength() < fRadius * fRadius)
            vPoints.push_back(vCross);
    }
}

void SupportPostGraph::FindNodesInCone(const Vector3f& vPos, float fAngle, float fMaxDist,
                                       std::vector<NodeHandle>& vOut, bool bAllowObject, bool bAllowGround)
{
    const Vector3f z = frame.Z();
    const float hq = (vPos - frame.Origin).Dot(z);
    const float c = std::cos(fAngle);
    for (NodeHandle h = lNodes.begin(); h != lNodes.end(); ++h) {
        if (h->bIsTip || (h->bIsGroundTerminator && !bAllowGround) || (h->bIsObjectTerminator && !bAllowObject) ||
            h->fY > hq)
            continue;
        float fLength = 0;
        const Vector3f d = Unit(h->vPosition - vPos, &fLength);
        if (fLength > fMaxDist)
            continue;
        if (d.Dot(-z) > c)
            vOut.push_back(h);
    }
}

void SupportPostGraph::FindTerminatorFeeders(const Vector3f& vApex, const Vector3f& vAxis, float fAngle,
                                             float fMaxDist, std::vector<NodeHandle>& vOut)
{
    const float c = std::cos(fAngle);
    for (NodeHandle h = lNodes.begin(); h != lNodes.end(); ++h) {
        if (h->hNext == invalid_node() || !IsTerminator(*h->hNext))
            continue;
        const Vector3f v = h->vPosition - vApex;
        if (v.Length() > fMaxDist || vAxis.Dot(v) < 0 || vAxis.Dot(Unit(v)) < c)
            continue;
        vOut.push_back(h);
    }
}

void SupportPostGraph::FindJoinCandidates(NodeHandle h, float fLimit, float fMaxDist, std::vector<NodeHandle>& vOut)
{
    const Vector3f down = -frame.Z();
    struct Candidate {
        NodeHandle h;
        float fLength, fCos;
    };
    std::vector<Candidate> vFound;
    float s = 0;
    for (NodeHandle q = lNodes.begin(); q != lNodes.end(); ++q) {
        if (q == h || q->nTreeID == 0 || q->bIsTip || IsTerminator(*q) || q->fY > h->fY)
            continue;
        if (q->hNext != invalid_node() && IsTerminator(*q->hNext))
            continue;
        const Vector3f d = q->vPosition - h->vPosition;
        const float fCos = Unit(d).Dot(down);
        const float fLength = d.Length();
        if (fCos > fLimit || !(fLength < fMaxDist))
            continue;
        vFound.push_back({q, fLength, fCos});
        s = std::max(s, fLength);
    }
    std::vector<std::pair<float, NodeHandle>> vCosts;
    for (const Candidate& c : vFound) {
        float fCost = std::sqrt(c.fLength / s) + (1 - c.fCos / fLimit) * 0.5f;
        if (c.h->nTreeID == h->nTreeID)
            fCost *= 2;
        vCosts.emplace_back(fCost, c.h);
    }
    std::sort(vCosts.begin(), vCosts.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->nID < b.second->nID;
    });
    for (const auto& c : vCosts)
        vOut.push_back(c.second);
}

bool SupportPostGraph::IsDownstream(NodeHandle hFrom, NodeHandle hTarget)
{
    if (hFrom == hTarget)
        return true;
    if (hFrom->hNext != invalid_node() && IsDownstream(hFrom->hNext, hTarget))
        return true;
    for (NodeHandle h : hFrom->vExtraNext)
        if (IsDownstream(h, hTarget))
            return true;
    return false;
}

// ---- whole graph ------------------------------------------------------------

void SupportPostGraph::AssignTreeIDs()
{
    std::int32_t nTree = 0;
    for (NodeHandle root = lNodes.begin(); root != lNodes.end(); ++root) {
        if (!IsTerminator(*root))
            continue;
        ++nTree;
        std::vector<NodeHandle> vStack{root};
        while (!vStack.empty()) {
            NodeHandle h = vStack.back();
            vStack.pop_back();
            h->nTreeID = nTree;
            for (NodeHandle p : h->vParents)
                vStack.push_back(p);
        }
    }
}

namespace {

using Handle = SupportPostGraph::NodeHandle;

struct PairOrder {
    bool operator()(const std::pair<Handle, Handle>& a, const std::pair<Handle, Handle>& b) const
    {
        SupportPostGraph::NodeOrder order;
        if (a.first != b.first)
            return order(a.first, b.first);
        return a.second != b.second && order(a.second, b.second);
    }
};

bool HasOutgoing(const SupportPostGraph::Node& n, const SupportPostGraph::NodeHandle& hEnd)
{
    return n.hNext != hEnd || !n.vExtraNext.empty();
}

} // namespace

void SupportPostGraph::ExtractPaths(std::vector<Path>& vPaths, bool bSplitAtMerges)
{
    std::map<std::pair<Handle, Handle>, Edge*, PairOrder> open;
    std::vector<Edge*> vBraces;
    for (Edge& e : vEdges) {
        if (e.nType == 1) {
            vBraces.push_back(&e);
            continue;
        }
        if (e.hFrom->bIsTip && (!HasOutgoing(*e.hFrom, invalid_node()) || !HasOutgoing(*e.hTo, invalid_node())))
            continue;
        open.emplace(std::make_pair(e.hFrom, e.hTo), &e);
    }
    // Follows hNext from the path's last node while the pairs are open.
    const auto Follow = [&](Path& path, bool bSplit, std::vector<Handle>& vStarts) {
        for (Handle c = path.vPath.back(); c->hNext != invalid_node();) {
            const Handle n = c->hNext;
            auto it = open.find({c, n});
            if (it == open.end())
                break;
            path.vPath.push_back(n);
            path.vEdges.push_back(it->second);
            open.erase(it);
            if (bSplit && n->vParents.size() >= 2) {
                vStarts.push_back(n);
                break;
            }
            c = n;
        }
    };
    std::vector<Handle> vStarts;
    for (Handle h = lNodes.begin(); h != lNodes.end(); ++h)
        if (h->bIsTip)
            vStarts.push_back(h);
    std::sort(vStarts.begin(), vStarts.end(), NodeOrder());
    while (!vStarts.empty()) {
        const Handle hCur = vStarts.back();
        vStarts.pop_back();
        const Handle hNext = hCur->hNext;
        lgASSERT(hNext == invalid_node() || hCur->fY != hNext->fY);
        Path path;
        path.vPath.push_back(hCur);
        Follow(path, bSplitAtMerges, vStarts);
        if (path.vPath.size() >= 2)
            vPaths.push_back(std::move(path));
    }
    const std::vector<Handle> vExtra = vExtraLinkNodes;
    for (auto itG = vExtra.rbegin(); itG != vExtra.rend(); ++itG) {
        const Handle g = *itG;
        for (const Handle t : g->vExtraNext) {
            Path path;
            path.vPath.push_back(g);
            auto it = open.find({g, t});
            if (it != open.end()) {
                path.vPath.push_back(t);
                path.vEdges.push_back(it->second);
                open.erase(it);
                std::vector<Handle> vUnused;
                Follow(path, false, vUnused);
            }
            vPaths.push_back(std::move(path));
        }
    }
    for (Edge* pBrace : vBraces)
        vPaths.push_back(Path{{pBrace->hFrom, pBrace->hTo}, {pBrace}});
}

void SupportPostGraph::ExtractNodePaths(std::vector<std::vector<NodeHandle>>& vPaths)
{
    std::set<std::pair<Handle, Handle>, PairOrder> open;
    for (const Edge& e : vEdges) {
        if (e.hFrom->bIsTip && !IsTerminator(*e.hTo) &&
            (!HasOutgoing(*e.hFrom, invalid_node()) || !HasOutgoing(*e.hTo, invalid_node())))
            continue;
        open.insert({e.hFrom, e.hTo});
    }
    std::vector<Handle> vStarts;
    const auto Follow = [&](std::vector<Handle>& vPath, bool bSplit) {
        for (Handle c = vPath.back(); c->hNext != invalid_node();) {
            const Handle n = c->hNext;
            auto it = open.find({c, n});
            if (it == open.end())
                break;
            vPath.push_back(n);
            open.erase(it);
            if (bSplit && n->vParents.size() >= 2) {
                vStarts.push_back(n);
                break;
            }
            c = n;
        }
    };
    for (Handle h = lNodes.begin(); h != lNodes.end(); ++h)
        if (h->bIsTip)
            vStarts.push_back(h);
    while (!vStarts.empty()) {
        std::vector<Handle> vPath{vStarts.back()};
        vStarts.pop_back();
        Follow(vPath, true);
        if (vPath.size() >= 2)
            vPaths.push_back(std::move(vPath));
    }
    const std::vector<Handle> vExtra = vExtraLinkNodes;
    for (auto itG = vExtra.rbegin(); itG != vExtra.rend(); ++itG) {
        for (const Handle t : (*itG)->vExtraNext) {
            std::vector<Handle> vPath{*itG};
            auto it = open.find({*itG, t});
            if (it != open.end()) {
                vPath.push_back(t);
                open.erase(it);
                Follow(vPath, false);
            }
            vPaths.push_back(std::move(vPath));
        }
    }
}

void SupportPostGraph::Transform(const MeshTransform& xf, bool bForward)
{
    float o[3] = {frame.Origin[0], frame.Origin[1], frame.Origin[2]};
    xf.MapPoint(o, bForward);
    frame.Origin = Vector3f(o[0], o[1], o[2]);
    for (Node& node : lNodes) {
        float p[3] = {node.vPosition[0], node.vPosition[1], node.vPosition[2]};
        xf.MapPoint(p, bForward);
        node.vPosition = Vector3f(p[0], p[1], p[2]);
    }
}

} // namespace gsk
