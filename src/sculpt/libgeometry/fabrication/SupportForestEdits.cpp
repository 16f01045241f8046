// Interactive edits of an existing forest: each adds nodes and links, builds
// the new tube or strut and hands it to the geometry sink.
#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/fabrication/SupportForestGeometry.h"
#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/fabrication/SupportForestGenerator";

using support_forest::HeightIn;
using support_forest::Radians;

// Runs an edit so that a failure leaves the graph as it was: a tube the sink
// rejects must not leave supports behind that nothing shows.
template <typename Edit>
bool AsOneEdit(SupportForestGenerator& gen, Edit edit)
{
    if (!gen.m_pGraph)
        return false;
    const SupportForestGenerator::GraphMark mark = gen.MarkGraph();
    const bool bOK = edit();
    if (!bOK)
        gen.RollBackGraph(mark);
    return bOK;
}

} // namespace

SupportForestGenerator::GraphMark SupportForestGenerator::MarkGraph() const
{
    GraphMark mark;
    mark.nNextID = m_pGraph->nNextID;
    mark.bIsEmpty = m_pGraph->bIsEmpty;
    mark.nExtraLinkNodes = m_pGraph->vExtraLinkNodes.size();
    for (NodeHandle h = m_pGraph->lNodes.begin(); h != m_pGraph->lNodes.end(); ++h)
        mark.vWeights.emplace_back(h, h->nWeight);
    return mark;
}

void SupportForestGenerator::RollBackGraph(const GraphMark& mark)
{
    SupportPostGraph& g = *m_pGraph;
    const auto IsNew = [&mark](const NodeHandle& h) { return h->nID >= mark.nNextID; };
    std::vector<std::pair<NodeHandle, NodeHandle>> vDrop;
    for (const SupportPostGraph::Edge& e : g.vEdges)
        if (IsNew(e.hFrom) || IsNew(e.hTo))
            vDrop.emplace_back(e.hFrom, e.hTo);
    for (const auto& [from, to] : vDrop)
        g.RemoveEdge(from, to, true);
    std::vector<NodeHandle> vNew;
    for (NodeHandle h = g.lNodes.begin(); h != g.lNodes.end(); ++h) {
        if (IsNew(h)) {
            vNew.push_back(h);
            continue;
        }
        // Links made without a record (brace parents) go too.
        if (h->hNext != g.invalid_node() && IsNew(h->hNext))
            h->hNext = g.invalid_node();
        h->vParents.erase(std::remove_if(h->vParents.begin(), h->vParents.end(), IsNew), h->vParents.end());
        h->vExtraNext.erase(std::remove_if(h->vExtraNext.begin(), h->vExtraNext.end(), IsNew), h->vExtraNext.end());
    }
    for (const NodeHandle& h : vNew) {
        m_ActiveNodes.erase(h);
        g.RemoveNode(h);
    }
    if (g.vExtraLinkNodes.size() > mark.nExtraLinkNodes)
        g.vExtraLinkNodes.resize(mark.nExtraLinkNodes);
    for (const auto& [h, nWeight] : mark.vWeights)
        h->nWeight = nWeight;
    g.bIsEmpty = mark.bIsEmpty;
    g.nNextID = mark.nNextID;
}

bool SupportForestGenerator::EmitPathGeometry(const std::vector<NodeHandle>& vPath,
                                              const boost::shared_ptr<SurfaceChange>& change)
{
    std::int32_t nID = -1;
    if (!m_pGeometrySink || !m_pGeometrySink->GenerateGeometry(m_PreviewMesh, change, nID))
        return false;
    for (std::size_t i = 1; i < vPath.size(); ++i) {
        auto it = m_pGraph->FindEdge(vPath[i - 1], vPath[i]);
        if (it != m_pGraph->vEdges.end())
            it->nMeshID = nID;
    }
    return true;
}

SupportForestGenerator::NodeHandle SupportForestGenerator::AppendTip(const Vector3f& vContact, bool bSearchBase)
{
    SupportPostGraph& g = *m_pGraph;
    const Vector3f vLower = vContact - m_BuildFrame.Z() * m_fTipLength;
    const NodeHandle hTip = g.AppendNode(vContact, m_fTipRadius);
    hTip->bIsTip = true;
    const NodeHandle hLower = g.AppendNode(vLower, m_fPostRadius);
    Vector3f vBase;
    if (bSearchBase && m_pPolicy->OptimizeTipBase() &&
        FindTipBase(vContact, vLower, 90.0f - m_fOverhangAngle, vBase, false))
        g.SetPosition(hLower, vBase);
    g.AddEdgeRecord(hTip, hLower, false);
    g.Link(hTip, hLower);
    return hLower;
}

bool SupportForestGenerator::ConnectNodeToForest(NodeHandle b, const boost::shared_ptr<SurfaceChange>& change,
                                                 bool bCheck, const std::vector<NodeHandle>* pPrefix)
{
    return AsOneEdit(*this, [&]() -> bool {
        const float r = m_fPostRadius;
        const NodeHandle g = FindConnectableNode(b, Radians(90.0f - m_fOverhangAngle), 200 * r, bCheck);
        if (g == m_pGraph->invalid_node())
            return false;
        std::vector<NodeHandle> vPath;
        if (pPrefix)
            vPath = *pPrefix;
        m_pGraph->AddExtraChain(b, g, r, 4 * r, &vPath);
        if (vPath.empty())
            return false;
        m_PreviewMesh.Clear();
        if (!BuildPathTube(vPath, m_PreviewMesh))
            return false;
        return EmitPathGeometry(vPath, change);
    });
}

bool SupportForestGenerator::AddSupportAtPoint(const Vector3f& p, const boost::shared_ptr<SurfaceChange>& change)
{
    return AsOneEdit(*this, [&]() -> bool {
        if (!m_pGraph || m_pGraph->lNodes.empty())
            return false;
        const NodeHandle h = m_pGraph->FindNearestNode(p, false);
        if ((h->vPosition - p).Length() > 10 * m_fPostRadius)
            return false;
        return ConnectNodeToForest(h, change, true, nullptr);
    });
}

bool SupportForestGenerator::AddSupportTip(const Vector3f& p, const boost::shared_ptr<SurfaceChange>& change)
{
    return AsOneEdit(*this, [&]() -> bool {
        if (!m_pGraph)
            return false;
        SupportPostGraph& g = *m_pGraph;
        const Vector3f up = m_BuildFrame.Z();
        const Vector3f vLower = p - up * m_fTipLength;
        if (HeightIn(m_BuildFrame, vLower) < m_fBaseHeight)
            return false;
        const NodeHandle hLower = AppendTip(p, true);
        const NodeHandle hTip = hLower->vParents.front();
        const std::vector<NodeHandle> vPrefix{hTip};
        if (FindConnectableNode(hLower, Radians(90.0f - m_fOverhangAngle), 200 * m_fPostRadius, true) ==
            g.invalid_node()) {
            g.RemoveEdge(hTip, hLower, true);
            g.RemoveNode(hTip);
            g.RemoveNode(hLower);
            return false;
        }
        return ConnectNodeToForest(hLower, change, true, &vPrefix);
    });
}

bool SupportForestGenerator::AddPostToGround(const Vector3f& p, bool bNewTip, const Vector3f& vGround, bool bCheck,
                                             const boost::shared_ptr<SurfaceChange>& change)
{
    return AsOneEdit(*this, [&]() -> bool {
        if (!m_pGraph)
            return false;
        SupportPostGraph& g = *m_pGraph;
        const float r = m_fPostRadius;
        const Vector3f up = m_BuildFrame.Z();
        const Vector3f vLower = p - up * m_fTipLength;
        if (bNewTip && HeightIn(m_BuildFrame, vLower) < m_fBaseHeight)
            return false;
        if (bCheck && TestSegment(bNewTip ? vLower : p, vGround, 4, -1))
            return false;
        std::vector<NodeHandle> vPath;
        NodeHandle hStart;
        if (bNewTip) {
            // No tip-base search here: the post goes where it was drawn.
            hStart = AppendTip(p, false);
            vPath.push_back(hStart->vParents.front());
        } else {
            if (g.lNodes.empty())
                return false;
            hStart = g.FindNearestNode(p, false);
            if ((hStart->vPosition - p).Length() > 10 * r)
                return false;
        }
        vPath.push_back(hStart);
        const NodeHandle hAttach = AppendGroundTerminator(vGround, m_fBaseHeight + 0.000001f);
        const NodeHandle hTerminator = hAttach->hNext;
        g.InsertAttach(hAttach);
        const auto Join = [&g](NodeHandle a, NodeHandle b) {
            g.AddEdgeRecord(a, b, false);
            if (a->hNext == g.invalid_node())
                g.Link(a, b);
            else
                g.LinkExtra(a, b);
        };
        const int n = int((hStart->vPosition - hAttach->vPosition).Length() / (2 * r));
        NodeHandle hPrevious = hStart;
        for (int i = 1; i < n; ++i) {
            const float t = float(i) / float(n);
            const NodeHandle h = g.AppendNode(hStart->vPosition * (1 - t) + hAttach->vPosition * t, r);
            Join(hPrevious, h);
            vPath.push_back(h);
            hPrevious = h;
        }
        Join(hPrevious, hAttach);
        vPath.push_back(hAttach);
        vPath.push_back(hTerminator);
        m_PreviewMesh.Clear();
        if (!BuildPathTube(vPath, m_PreviewMesh))
            return false;
        return EmitPathGeometry(vPath, change);
    });
}

bool SupportForestGenerator::AddPostBetween(const Vector3f& P, bool bPIsNewTip, const Vector3f& Q,
                                            bool bQIsNewTerminator, bool bCheck,
                                            const boost::shared_ptr<SurfaceChange>& change)
{
    return AsOneEdit(*this, [&]() -> bool {
        if (!m_pGraph)
            return false;
        SupportPostGraph& g = *m_pGraph;
        const float r = m_fPostRadius;
        const Vector3f up = m_BuildFrame.Z();
        // The higher point starts the post; its flag travels with it.
        const bool bSwap = HeightIn(m_BuildFrame, Q) > HeightIn(m_BuildFrame, P);
        const Vector3f vStart = bSwap ? Q : P, vEnd = bSwap ? P : Q;
        const bool bNewTip = bSwap ? bQIsNewTerminator : bPIsNewTip;
        const bool bNewTerminator = bSwap ? bPIsNewTip : bQIsNewTerminator;
        const Vector3f vStartLower = vStart - up * m_fTipLength;
        if (bNewTip && HeightIn(m_BuildFrame, vStartLower) < m_fBaseHeight)
            return false;
        const Vector3f vEndUpper = bNewTerminator ? vEnd + up * m_fTipLength : vEnd;
        if (bCheck && TestSegment(bNewTip ? vStartLower : vStart, vEndUpper, 3, -1))
            return false;
        NodeHandle hStart = g.invalid_node(), hEnd = g.invalid_node();
        if (!bNewTip || !bNewTerminator) {
            if (g.lNodes.empty())
                return false;
            if (!bNewTip) {
                hStart = g.FindNearestNode(vStart, false);
                if ((hStart->vPosition - vStart).Length() > 10 * r)
                    return false;
            }
            if (!bNewTerminator) {
                hEnd = g.FindNearestNode(vEnd, false);
                if ((hEnd->vPosition - vEnd).Length() > 10 * r)
                    return false;
            }
        }
        std::vector<NodeHandle> vPath;
        if (bNewTip) {
            hStart = AppendTip(vStart, true);
            vPath.push_back(hStart->vParents.front());
        }
        if (bNewTerminator) {
            const NodeHandle hTerminator = g.AppendNode(vEnd, m_fTipRadius);
            hTerminator->bIsObjectTerminator = true;
            hEnd = g.AppendNode(vEndUpper, r);
            g.AddEdgeRecord(hEnd, hTerminator, false);
            g.Link(hEnd, hTerminator);
        }
        if (hStart == hEnd)
            return false;
        g.AddExtraChain(hStart, hEnd, r, 4 * r, &vPath);
        m_PreviewMesh.Clear();
        if (!BuildPathTube(vPath, m_PreviewMesh))
            return false;
        return EmitPathGeometry(vPath, change);
    });
}

bool SupportForestGenerator::AddBraceAtNode(const Vector3f& P, const Vector3f& Q, bool bSnap, bool bCheck,
                                            const boost::shared_ptr<SurfaceChange>& change)
{
    return AsOneEdit(*this, [&]() -> bool {
        if (!m_pGraph || m_pGraph->lNodes.empty())
            return false;
        SupportPostGraph& g = *m_pGraph;
        const float r = m_fPostRadius;
        const NodeHandle b = g.FindNearestNode(P, false);
        if ((b->vPosition - P).Length() > 10 * r)
            return false;
        Vector3f T(Q[0], b->vPosition[1], Q[2]);
        if (bSnap) {
            Vector3f N;
            unsigned tID;
            if (!m_pSurface->Octree().FindNearestTriangle(T, N, tID))
                return false;
            T = N;
            const float fLength = (T - b->vPosition).Length();
            if (bCheck && fLength > 0 && TestSegment(b->vPosition, T - (T - b->vPosition) * (2 * r / fLength), 6, -1))
                return false;
        } else {
            std::vector<Vector3f> vPoints;
            g.FindEdgeCrossings(T, vPoints, 1.5f * (b->vPosition - T).Length());
            if (vPoints.empty())
                return false;
            const Vector3f vAim = T;
            T = *std::min_element(vPoints.begin(), vPoints.end(), [&vAim](const Vector3f& x, const Vector3f& y) {
                return (x - vAim).Length() < (y - vAim).Length();
            });
            if (bCheck && TestSegment(b->vPosition, T, 6, -1))
                return false;
        }
        const NodeHandle N = g.AppendNode(T, r);
        b->vParents.push_back(N);
        g.AddEdgeRecord(N, b, false)->nType = 1;
        const std::vector<NodeHandle> vPath{b, N};
        lgASSERT(vPath.size() == 2);
        m_PreviewMesh.Clear();
        if (!BuildStrut(b->vPosition, N->vPosition, b->fRadius, N->fRadius, m_PreviewMesh))
            return false;
        std::int32_t nID = -1;
        if (!m_pGeometrySink || !m_pGeometrySink->GenerateGeometry(m_PreviewMesh, change, nID))
            return false;
        g.vEdges.back().nMeshID = nID;
        return true;
    });
}

} // namespace gsk
