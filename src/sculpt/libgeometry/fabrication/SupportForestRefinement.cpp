// Refinement of the grown forest (pruning, cleanup, struts, braces) and its
// preview tubes.
#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/fabrication/SupportForestGeometry.h"
#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"
#include "sculpt/libgeometry/mesh_processing/SupportShapes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/fabrication/SupportForestGenerator";

using support_forest::AngleBetween;
using support_forest::IsTerminator;
using support_forest::Radians;
using support_forest::Unit;
using Handle = SupportPostGraph::NodeHandle;

// The smallest angle between the direction from b to c and the directions
// from b to the linked nodes (FLT_MAX without linked nodes).
float MinLinkedAngle(const Handle& b, const Handle& c, const std::vector<Handle>& vLinked)
{
    std::vector<SupportShapePoint> vPoints;
    for (const Handle& h : vLinked)
        vPoints.push_back(SupportShapePoint{h->vPosition});
    std::vector<const SupportShapePoint*> vRefs;
    for (const SupportShapePoint& p : vPoints)
        vRefs.push_back(&p);
    return MinAngleToPoints(b->vPosition, Unit(c->vPosition - b->vPosition), vRefs);
}

struct TubeSection
{
    Vector3f vCentre;
    Vector3f vDirection;
    float fRadius = 0;
};

} // namespace

SupportForestGenerator::NodeHandle SupportForestGenerator::FindConnectableNode(NodeHandle b, float fAngle, float R,
                                                                               bool bCheck)
{
    SupportPostGraph& g = *m_pGraph;
    std::vector<NodeHandle> vLinked = b->vExtraNext;
    if (b->hNext != g.invalid_node())
        vLinked.push_back(b->hNext);
    const float f10 = Radians(10.0f);
    const auto Passes = [&](const NodeHandle& c) {
        if (c == b || std::find(vLinked.begin(), vLinked.end(), c) != vLinked.end())
            return false;
        if (!vLinked.empty() && MinLinkedAngle(b, c, vLinked) < f10)
            return false;
        // A link from b to a node above it on its own tree would close a loop.
        if (g.IsDownstream(c, b))
            return false;
        return !bCheck || !TestSegment(b->vPosition, c->vPosition, 3, -1);
    };
    std::vector<NodeHandle> vJoin;
    g.FindJoinCandidates(b, fAngle, R, vJoin);
    for (const NodeHandle& c : vJoin)
        if (Passes(c))
            return c;

    std::vector<NodeHandle> vFeeders;
    g.FindTerminatorFeeders(b->vPosition, -m_BuildFrame.Z(), fAngle, R, vFeeders);
    if (vFeeders.empty())
        return g.invalid_node();
    float H = 0;
    for (const NodeHandle& c : vFeeders)
        H = std::max(H, (c->vPosition - b->vPosition).Length());
    std::vector<std::pair<float, NodeHandle>> vCosts;
    for (const NodeHandle& c : vFeeders) {
        const float m = vLinked.empty() ? 0.0f : MinLinkedAngle(b, c, vLinked);
        const float w = c->hNext != g.invalid_node() && c->hNext->bIsGroundTerminator ? 0.5f : 1.0f;
        const float fDistance = H > 0 ? (c->vPosition - b->vPosition).Length() / H : 0.0f;
        vCosts.emplace_back(std::sqrt(fDistance) + w * (1 - m / fAngle), c);
    }
    std::sort(vCosts.begin(), vCosts.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second->nID < y.second->nID;
    });
    for (const auto& [fCost, c] : vCosts)
        if (Passes(c))
            return c;
    return g.invalid_node();
}

bool SupportForestGenerator::PrunePass()
{
    SupportPostGraph& g = *m_pGraph;
    const float r = m_fPostRadius;
    const float A = Radians(90.0f - m_fOverhangAngle);
    std::vector<NodeHandle> vCandidates;
    for (NodeHandle h = g.lNodes.begin(); h != g.lNodes.end(); ++h)
        if (!h->bIsTip && !IsTerminator(*h) && h->hNext != g.invalid_node() && !h->vParents.empty())
            vCandidates.push_back(h);
    std::sort(vCandidates.begin(), vCandidates.end(), [](const NodeHandle& a, const NodeHandle& b) {
        return a->fY != b->fY ? a->fY > b->fY : a->nID > b->nID;
    });
    const int nCount = int(vCandidates.size());
    ReportProgressText(0, nCount, "Pruning...");
    std::vector<NodeHandle> vCollected;
    const auto IsCollected = [&vCollected](const NodeHandle& h) {
        return std::find(vCollected.begin(), vCollected.end(), h) != vCollected.end();
    };
    int nRelinks = 0;
    for (int i = 0; i < nCount; ++i) {
        if (i % 25 == 0)
            ReportProgress(i, nCount);
        const NodeHandle b = vCandidates[std::size_t(i)];
        // Nodes detached earlier in the pass wait for removal below.
        if (IsCollected(b) || b->hNext == g.invalid_node())
            continue;
        const NodeHandle gNode = FindConnectableNode(b, A, 100 * r, true);
        if (gNode == g.invalid_node() || gNode->hNext == g.invalid_node() || g.IsDownstream(b, gNode) ||
            IsCollected(gNode))
            continue;
        const NodeHandle n = g.FindChainEnd(b);
        if (!(0.7f * std::fabs(b->fY - n->fY) > std::fabs(b->fY - gNode->fY)))
            continue;
        g.Disconnect(b, n, &vCollected);
        g.AddChain(b, gNode, r, 2 * r, nullptr);
        ++nRelinks;
    }
    for (const NodeHandle& h : vCollected)
        if (!h->bIsTip && !IsTerminator(*h) && h->hNext == g.invalid_node() && h->vParents.empty() &&
            h->vExtraNext.empty())
            g.RemoveNode(h);
    return nRelinks > 0;
}

void SupportForestGenerator::RemoveUngroundedSupports()
{
    SupportPostGraph& g = *m_pGraph;
    g.AssignTreeIDs();
    std::vector<NodeHandle> vStack;
    for (NodeHandle h = g.lNodes.begin(); h != g.lNodes.end(); ++h)
        if (h->bIsGroundTerminator)
            vStack.push_back(h);
    std::map<std::int32_t, bool> kept;
    while (!vStack.empty()) {
        const NodeHandle h = vStack.back();
        vStack.pop_back();
        if (kept[h->nID])
            continue;
        kept[h->nID] = true;
        for (const NodeHandle& p : h->vParents)
            vStack.push_back(p);
    }
    const auto IsKept = [&kept](const NodeHandle& h) {
        auto it = kept.find(h->nID);
        return it != kept.end() && it->second;
    };
    std::vector<std::pair<NodeHandle, NodeHandle>> vDrop;
    for (const SupportPostGraph::Edge& e : g.vEdges)
        if (!IsKept(e.hFrom) || !IsKept(e.hTo))
            vDrop.emplace_back(e.hFrom, e.hTo);
    for (const auto& [from, to] : vDrop)
        g.RemoveEdge(from, to, true);
    std::vector<NodeHandle> vRemove;
    for (NodeHandle h = g.lNodes.begin(); h != g.lNodes.end(); ++h)
        if (!IsKept(h))
            vRemove.push_back(h);
    // Kept nodes may still name removed ones through links without records.
    for (SupportPostGraph::Node& n : g.lNodes) {
        if (n.hNext != g.invalid_node() && !IsKept(n.hNext))
            n.hNext = g.invalid_node();
        n.vParents.erase(std::remove_if(n.vParents.begin(), n.vParents.end(), [&](const NodeHandle& h) { return !IsKept(h); }),
                         n.vParents.end());
        n.vExtraNext.erase(std::remove_if(n.vExtraNext.begin(), n.vExtraNext.end(),
                                          [&](const NodeHandle& h) { return !IsKept(h); }),
                           n.vExtraNext.end());
    }
    m_vAborted.erase(std::remove_if(m_vAborted.begin(), m_vAborted.end(), [&](const NodeHandle& h) { return !IsKept(h); }),
                     m_vAborted.end());
    for (const NodeHandle& h : vRemove)
        g.RemoveNode(h);
}

void SupportForestGenerator::GenerateStruts()
{
    SupportPostGraph& g = *m_pGraph;
    const float r = m_fPostRadius;
    const float A = Radians(90.0f - m_fOverhangAngle);
    g.AssignTreeIDs();
    ReportProgressText(0, 1, "Generating struts...");
    std::vector<NodeHandle> vList;
    for (NodeHandle h = g.lNodes.begin(); h != g.lNodes.end(); ++h)
        if (h->nWeight > m_nStrutThreshold && !IsTerminator(*h))
            vList.push_back(h);
    std::stable_sort(vList.begin(), vList.end(), [](const NodeHandle& a, const NodeHandle& b) {
        if (a->fY != b->fY)
            return a->fY > b->fY;
        if (a->nWeight != b->nWeight)
            return a->nWeight > b->nWeight;
        return a->nID > b->nID;
    });
    const int n = int(vList.size());
    int k = 0;
    while (!vList.empty()) {
        if (k % 25 == 0) {
            ReportText(k + 1, n, "Generating struts... (%1/%2)");
            ReportProgressText(k + 1, n, "Generating struts... (%1/%2)");
        }
        ++k;
        const NodeHandle s = vList.front();
        NodeHandle gNode = g.invalid_node();
        if (s->nWeight >= m_nStrutThreshold)
            gNode = FindConnectableNode(s, A, 25 * r, true);
        if (gNode == g.invalid_node()) {
            vList.erase(vList.begin());
            continue;
        }
        g.AddExtraChain(s, gNode, r, 2 * r, nullptr);
        if (s->nWeight < m_nStrutThreshold)
            vList.erase(vList.begin());
    }
    ReportProgressText(1, 1, "Done strut generation!");
}

bool SupportForestGenerator::FindBraceTarget(const Vector3f& P, float dMin, float dMax, Vector3f& vOut)
{
    std::vector<Vector3f> vPoints;
    m_pGraph->FindEdgeCrossings(P, vPoints, dMax);
    vPoints.erase(std::remove_if(vPoints.begin(), vPoints.end(),
                                 [&](const Vector3f& q) { return (q - P).Length() < dMin; }),
                  vPoints.end());
    std::stable_sort(vPoints.begin(), vPoints.end(),
                     [&](const Vector3f& a, const Vector3f& b) { return (a - P).Length() < (b - P).Length(); });
    for (const Vector3f& q : vPoints)
        if (!TestSegment(P, q, 6, -1)) {
            vOut = q;
            return true;
        }
    return false;
}

void SupportForestGenerator::GenerateBraces()
{
    SupportPostGraph& g = *m_pGraph;
    const float r = m_fPostRadius;
    const float u = m_fUnitScale;
    g.AssignTreeIDs();
    const float I = m_pPolicy->GetBraceInterval() * u;
    const float D = 250 * u;
    std::vector<SupportPostGraph::Path> vPaths;
    g.ExtractPaths(vPaths, false);
    for (SupportPostGraph::Path& path : vPaths) {
        const std::vector<NodeHandle> v(path.vPath.rbegin(), path.vPath.rend());
        Vector3f T;
        if (v.size() >= 3 && v[0]->bIsGroundTerminator) {
            const Vector3f vMid = (v[1]->vPosition + v[2]->vPosition) * 0.5f;
            if (FindBraceTarget(vMid, 2.5f * r, D, T)) {
                const NodeHandle M = g.AppendNode(vMid, r);
                g.AddEdgeRecord(M, g.AppendNode(T, r), false)->nType = 1;
            }
        }
        if (v.size() < 2 || !(std::fabs(v.front()->fY - v.back()->fY) > I))
            continue;
        float fSum = 0;
        for (std::size_t j = 1; j < v.size();) {
            fSum += std::fabs(v[j]->fY - v[j - 1]->fY);
            if (!(fSum >= I)) {
                ++j;
                continue;
            }
            if (j + 2 >= v.size())
                break;
            const NodeHandle q = v[j + 1];
            if (FindBraceTarget(q->vPosition, 2.5f * r, D, T)) {
                const NodeHandle N = g.AppendNode(T, r);
                q->vParents.push_back(N);
                g.AddEdgeRecord(N, q, false)->nType = 1;
            }
            // The next sum starts with the pair ending at the brace point.
            fSum = 0;
            j = j + 1;
        }
    }
}

bool SupportForestGenerator::BuildPathTube(const std::vector<NodeHandle>& vPath, VFTriangleMesh& mesh)
{
    const Vector3f up = m_BuildFrame.Z();
    const float L = m_fTaperFactor * m_fBaseHeight;
    std::vector<TubeSection> vSections;
    for (std::size_t i = 0; i < vPath.size(); ++i) {
        const NodeHandle n = vPath[i];
        if (n->bIsGroundTerminator && m_fBaseHeight > 0) {
            if (L != 0 && vPath.size() > 2 && i >= 2 && vPath[i - 2]->fY > L && vSections.size() >= 2) {
                vSections.pop_back();
                const TubeSection last = vSections.back();
                const Vector3f D = Unit(last.vCentre - n->vPosition);
                for (int j = 0; j <= 5; ++j) {
                    const float t = float(j) / 5.0f;
                    TubeSection s;
                    s.vCentre = (n->vPosition + D * L) * (1 - t) + n->vPosition * t;
                    s.vDirection = Vector3f(0, 0, 0);
                    s.fRadius = (1 - t * t) * last.fRadius + t * t * m_fBaseRadius;
                    vSections.push_back(s);
                }
            } else {
                vSections.push_back({n->vPosition + up * m_fBaseHeight, Vector3f(0, 0, 0), m_fBaseRadius});
                vSections.push_back({n->vPosition, Vector3f(0, 0, 0), m_fBaseRadius});
            }
            continue;
        }
        TubeSection s{n->vPosition, Vector3f(0, 0, 0), n->fRadius};
        if (n->bIsGroundTerminator && !vSections.empty())
            s.fRadius = vSections.back().fRadius;
        const std::size_t m = vSections.size();
        if (m >= 2 && vSections[m - 1].fRadius == s.fRadius && vSections[m - 2].fRadius == s.fRadius) {
            s.vDirection = Unit(n->vPosition - vSections[m - 1].vCentre);
            if (s.vDirection.Dot(vSections[m - 1].vDirection) > 0.9999f) {
                vSections[m - 1] = s;
                continue;
            }
        }
        vSections.push_back(s);
    }
    if (vSections.size() < 2)
        return false;
    std::reverse(vSections.begin(), vSections.end());
    std::vector<SupportShapeNode> vNodes;
    for (const TubeSection& s : vSections)
        vNodes.push_back(SupportShapeNode{s.vCentre, m_BuildFrame.X(), m_BuildFrame.Y(), up, s.fRadius});
    return GenerateNodeTube(vNodes, int(m_nTubeSegments), mesh);
}

bool SupportForestGenerator::GeneratePreview(const boost::shared_ptr<SurfaceChange>& change)
{
    ReportProgressText(0, 1, "Extracting paths...");
    std::vector<SupportPostGraph::Path> vPaths;
    m_pGraph->ExtractPaths(vPaths, true);
    const int nCount = int(vPaths.size());
    ReportText(nCount, 0, "Generating %1 connections...");
    ReportProgressText(0, 1, "Generating %1 connections...");
    bool bAny = false;
    for (int k = 0; k < nCount; ++k) {
        SupportPostGraph::Path& path = vPaths[std::size_t(k)];
        m_PreviewMesh.Clear();
        bool bBuilt = false;
        if (!path.vEdges.empty() && path.vEdges.front()->nType == 1) {
            lgASSERT(path.vPath.size() == 2);
            const NodeHandle a = path.vPath.front(), b = path.vPath.back();
            bBuilt = BuildStrut(a->vPosition, b->vPosition, a->fRadius, b->fRadius, m_PreviewMesh);
        } else {
            bBuilt = BuildPathTube(path.vPath, m_PreviewMesh);
        }
        if (bBuilt) {
            bAny = true;
            std::int32_t nID = -1;
            if (m_pGeometrySink && m_pGeometrySink->GenerateGeometry(m_PreviewMesh, change, nID))
                for (SupportPostGraph::Edge* e : path.vEdges)
                    e->nMeshID = nID;
        }
        if (k % 25 == 0) {
            ReportText(k, nCount, "Generated %1 of %2 connections\n");
            ReportProgressText(k, nCount, "Generated %1 of %2 connections\n");
        }
    }
    return bAny;
}

} // namespace gsk
