// Growth of the forest from its tips: each active node, highest first,
// merges with a neighbour, joins a node below, lands on a terminator or
// steps down one segment; nodes that cannot are handed to the fallbacks.
#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/fabrication/SupportForestGeometry.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/SupportShapes.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/fabrication/SupportForestGenerator";

using support_forest::AngleBetween;
using support_forest::IsTerminator;
using support_forest::HeightIn;
using support_forest::kPi;
using support_forest::L1Distance;
using support_forest::Radians;
using support_forest::Unit;
using Handle = SupportPostGraph::NodeHandle;

// Nearest first; equal distances by node ID.
void SortByDistance(std::vector<Handle>& v, const Vector3f& p)
{
    std::sort(v.begin(), v.end(), [&p](const Handle& a, const Handle& b) {
        const float da = (a->vPosition - p).Length(), db = (b->vPosition - p).Length();
        return da != db ? da < db : a->nID < b->nID;
    });
}

} // namespace

bool SupportForestGenerator::TestSegment(const Vector3f& F, const Vector3f& T, int nType, float fTolerance)
{
    IMeshOctree& octree = m_pSurface->Octree();
    const float fLength = (T - F).Length();
    Vector3f vHit;
    unsigned tHit;
    if (fLength > 0 && octree.FindHitTriangleWithin(F, (T - F) / fLength, vHit, tHit, 1.1f * fLength) &&
        (vHit - F).Dot((T - F) / fLength) < fLength)
        return true;
    const float tol = fTolerance < 0 ? m_fTolerance : fTolerance;
    const float rF = m_fPostRadius;
    const float rT = nType == 4 ? m_fBaseRadius : m_fPostRadius;
    if (!IsInBuildArea(F, rF + tol) || !IsInBuildArea(T, rT + tol))
        return true;
    m_CollisionMesh.Clear();
    if (nType == 6) {
        if (!BuildStrut(F, T, rF, rT, m_CollisionMesh))
            return false;
    } else {
        SupportShapeNode node{F, m_BuildFrame.X(), m_BuildFrame.Y(), m_BuildFrame.Z(), rF};
        GenerateSupportCylinder(T, F, node, nType, rF, rT, m_fTipLength, tol, int(m_nTubeSegments),
                                m_CollisionMesh);
    }
    return octree.IntersectsMesh(m_CollisionMesh, false);
}

bool SupportForestGenerator::BuildStrut(const Vector3f& vFrom, const Vector3f& vTo, float fFromRadius,
                                        float fToRadius, VFTriangleMesh& mesh) const
{
    return GenerateCapsuleSlab(vFrom, vTo, 0.75f * fFromRadius, 0.75f * fToRadius, m_fUnitScale,
                               int(m_nTubeSegments), mesh);
}

// ---- candidates -----------------------------------------------------------------

void SupportForestGenerator::FindMergeCandidates(NodeHandle q,
                                                 std::set<NodeHandle, SupportPostGraph::NodeOrder>::iterator itNext,
                                                 float fAngle, float R, std::vector<Candidate>& vOut)
{
    const Vector3f up = m_BuildFrame.Z();
    for (auto it = itNext; it != m_ActiveNodes.end(); ++it) {
        const NodeHandle p = *it;
        if (std::fabs(q->fY - p->fY) > R)
            break;
        if ((q->vPosition - p->vPosition).Length() > R)
            continue;
        Vector3f M;
        if (FindConeMergePoint(q->vPosition, p->vPosition, up, fAngle, M)) {
            const float fHeight = HeightIn(m_BuildFrame, M);
            if (fHeight >= m_fBaseHeight)
                vOut.push_back({p, M, fHeight, FLT_MAX,
                                L1Distance(q->vPosition, M) + L1Distance(p->vPosition, M), false, false});
        }
        if (AngleBetween(q->vPosition - p->vPosition, up) < fAngle)
            vOut.push_back({p, p->vPosition, p->fY, FLT_MAX, L1Distance(q->vPosition, p->vPosition), true, false});
    }
}

void SupportForestGenerator::FindTerminalCandidates(NodeHandle q, float fAngleDegrees, float R,
                                                    std::vector<Candidate>& vOut)
{
    const Vector3f down = -m_BuildFrame.Z();
    for (const NodeHandle& t : m_pGraph->AttachSet) {
        if (t->fY > q->fY || q->fY - t->fY > R)
            continue;
        if (!IsPointInCone(q->vPosition, down, Radians(fAngleDegrees), t->vPosition, FLT_MAX, R))
            continue;
        vOut.push_back({t, t->vPosition, t->fY, AngleBetween(t->vPosition - q->vPosition, down),
                        L1Distance(q->vPosition, t->vPosition), false, true});
    }
}

void SupportForestGenerator::FindConeCandidates(NodeHandle q, float fAngle, float R, std::vector<Candidate>& vOut)
{
    const Vector3f down = -m_BuildFrame.Z();
    std::vector<NodeHandle> vNodes;
    m_pGraph->FindNodesInCone(q->vPosition, fAngle, R, vNodes, true, true);
    SortByDistance(vNodes, q->vPosition);
    for (const NodeHandle& n : vNodes)
        vOut.push_back({n, n->vPosition, -10000.0f, AngleBetween(n->vPosition - q->vPosition, down),
                        L1Distance(q->vPosition, n->vPosition), false, n->bIsTip || IsTerminator(*n)});
}

void SupportForestGenerator::SortCandidates(std::vector<Candidate>& v)
{
    std::sort(v.begin(), v.end(), [](const Candidate& a, const Candidate& b) {
        return a.fCost != b.fCost ? a.fCost < b.fCost : a.hTarget->nID < b.hTarget->nID;
    });
}

bool SupportForestGenerator::SelectCandidate(NodeHandle q, const std::vector<Candidate>& vCandidates,
                                             Candidate& chosen, bool& bDirectJoin)
{
    for (const Candidate& c : vCandidates) {
        if (c.bTerminal || c.bDirect || c.fHeight == -10000.0f) {
            if (TestSegment(q->vPosition, c.hTarget->vPosition, 3, -1))
                continue;
            bDirectJoin = true;
        } else {
            if (TestSegment(q->vPosition, c.vMeet, 3, -1) || TestSegment(c.hTarget->vPosition, c.vMeet, 3, -1))
                continue;
            bDirectJoin = false;
        }
        chosen = c;
        return true;
    }
    return false;
}

int SupportForestGenerator::ConnectCandidate(NodeHandle q, const Candidate& candidate, bool bDirect, float r)
{
    if (bDirect) {
        m_pGraph->AddChain(q, candidate.hTarget, r, 2 * r, nullptr);
        m_ActiveNodes.erase(q);
        return 0;
    }
    const NodeHandle J = m_pGraph->AppendNode(candidate.vMeet, r);
    for (const NodeHandle& from : {q, candidate.hTarget}) {
        m_pGraph->AddEdgeRecord(from, J, false);
        m_pGraph->Link(from, J);
        m_ActiveNodes.erase(from);
    }
    m_ActiveNodes.insert(J);
    return 1;
}

// ---- stepping down --------------------------------------------------------------

SupportForestGenerator::NodeHandle SupportForestGenerator::StepTo(NodeHandle c, const Vector3f& p)
{
    const NodeHandle K = m_pGraph->AppendNode(p, m_fPostRadius);
    m_pGraph->AddEdgeRecord(c, K, false);
    m_pGraph->Link(c, K);
    NodeHandle newh = K, curh = c;
    lgASSERT(newh->fY < curh->fY);
    m_ActiveNodes.erase(c);
    m_ActiveNodes.insert(K);
    return K;
}

bool SupportForestGenerator::TryStepDown(NodeHandle c, float s, float fAngle, Vector3f& vOut)
{
    const Vector3f P0 = c->vPosition - m_BuildFrame.Z() * s;
    if (HeightIn(m_BuildFrame, P0) < m_fBaseHeight)
        return false;
    return FindStepPosition(c, s, vOut, fAngle);
}

SupportForestGenerator::NodeHandle SupportForestGenerator::FindNearestNodeInCone(NodeHandle hFrom, float fAngle,
                                                                                 float fMaxDistance,
                                                                                 bool bCheckCollisions)
{
    const Vector3f down = -m_BuildFrame.Z();
    const Vector3f p = hFrom->vPosition;
    NodeHandle hBest = m_pGraph->invalid_node();
    float fBest = fMaxDistance;
    for (NodeHandle h = m_pGraph->lNodes.begin(); h != m_pGraph->lNodes.end(); ++h) {
        if (h->bIsTip || !(h->fY < hFrom->fY) || !IsPointInCone(p, down, fAngle, h->vPosition, FLT_MAX, FLT_MAX))
            continue;
        const float d = L1Distance(h->vPosition, p);
        if (!(d < fBest))
            continue;
        if (bCheckCollisions) {
            const float fLength = (h->vPosition - p).Length();
            Vector3f vHit;
            unsigned tHit;
            if (fLength > 0 && m_pSurface->Octree().FindHitTriangleWithin(p, (h->vPosition - p) / fLength, vHit, tHit,
                                                                          fMaxDistance))
                continue;
            if (TestSegment(p, h->vPosition, 3, -1))
                continue;
        }
        fBest = d;
        hBest = h;
    }
    return hBest;
}

bool SupportForestGenerator::FindStepPosition(NodeHandle c, float s, Vector3f& vOut, float fAngle)
{
    const Vector3f up = m_BuildFrame.Z(), X = m_BuildFrame.X(), Y = m_BuildFrame.Y();
    const NodeHandle T = FindNearestNodeInCone(c, fAngle, 100 * s, false);
    const Vector3f O = T != m_pGraph->invalid_node() ? T->vPosition : m_BuildFrame.Origin;
    const Vector3f v = c->vPosition - O;
    Vector3f Xr = Unit(-(X * v.Dot(X) + Y * v.Dot(Y)));
    if (Xr.Length() == 0)
        Xr = X;
    const Vector3f Yr = up.Cross(Xr);
    bool bFound = false;
    float fBest = FLT_MAX;
    for (int k = 3; k >= 0; --k) {
        const float rho = std::tan(float(k) / 3.0f * fAngle) * s;
        const int nLast = k == 0 ? 1 : 8;
        for (int i = 0; i <= nLast; ++i) {
            const float theta = float(i) * kPi / 8.0f;
            Vector3f P = c->vPosition - up * s + (Xr * std::cos(theta) + Yr * std::sin(theta)) * rho;
            bool bFree = !TestSegment(c->vPosition, P, 3, -1);
            if (!bFree && k > 0 && i > 0 && i < 8) {
                P = c->vPosition - up * s + (Xr * std::cos(-theta) + Yr * std::sin(-theta)) * rho;
                bFree = !TestSegment(c->vPosition, P, 3, -1);
            }
            if (!bFree)
                continue;
            const float d = (P - O).Length();
            if (!bFound || d < fBest) {
                bFound = true;
                fBest = d;
                vOut = P;
            }
            break;
        }
    }
    return bFound;
}

// ---- the stage ------------------------------------------------------------------

void SupportForestGenerator::GrowSupports()
{
    const float A = Radians(90.0f - m_fOverhangAngle);
    const float r = m_fPostRadius;
    int n = int(m_ActiveNodes.size());
    ReportProgress(0, n);
    ReportText(0, n, "Processed %1 of %2 nodes\n");
    int k = 0;
    while (!m_ActiveNodes.empty()) {
        const NodeHandle q = *m_ActiveNodes.begin();
        if (k % 25 == 0) {
            ReportText(k + 1, n, "Processed %1 of %2 nodes\n");
            ReportProgressText(k + 1, n, "Processed %1 of %2 nodes\n");
        }
        ++k;
        std::vector<Candidate> vCandidates;
        FindMergeCandidates(q, std::next(m_ActiveNodes.begin()), A, 10 * r, vCandidates);
        FindTerminalCandidates(q, m_fOverhangAngle, 10 * r, vCandidates);
        SortCandidates(vCandidates);
        Candidate chosen;
        bool bDirect = false;
        Vector3f vStep;
        if (SelectCandidate(q, vCandidates, chosen, bDirect)) {
            n += ConnectCandidate(q, chosen, bDirect, r);
        } else if (TryStepDown(q, 2 * r, A, vStep)) {
            StepTo(q, vStep);
            ++n;
        } else {
            m_ActiveNodes.erase(q);
            m_vAborted.push_back(q);
        }
    }

    std::vector<NodeHandle> vTips, vRest;
    for (const NodeHandle& h : m_vAborted)
        (h->vParents.size() == 1 && h->vParents[0]->bIsTip ? vTips : vRest).push_back(h);
    m_vAborted = vRest;
    if (!vTips.empty())
        DebugPrintf("Have %d aborted tips - trying to grow...\n", int(vTips.size()));
    for (auto it = vTips.rbegin(); it != vTips.rend(); ++it) {
        PushTolerance(0);
        NodeHandle c = *it;
        Vector3f vBase;
        if (FindTipBase(c->vParents[0]->vPosition, c->vPosition, 90.0f - m_fOverhangAngle, vBase, false))
            m_pGraph->SetPosition(c, vBase);
        bool bConnected = false;
        for (;;) {
            std::vector<Candidate> vCandidates;
            FindConeCandidates(c, A, 10 * r, vCandidates);
            SortCandidates(vCandidates);
            Candidate chosen;
            bool bDoDirectJoin = false;
            if (!vCandidates.empty() && SelectCandidate(c, vCandidates, chosen, bDoDirectJoin)) {
                lgASSERT(bDoDirectJoin);
                ConnectCandidate(c, chosen, true, r);
                bConnected = true;
                break;
            }
            float s = 2 * r;
            bool bStepped = false;
            Vector3f vNext;
            for (int attempt = 0; attempt < 10 && !bStepped; ++attempt, s *= 0.5f)
                if (TryStepDown(c, s, A, vNext)) {
                    c = StepTo(c, vNext);
                    bStepped = true;
                }
            if (!bStepped)
                break;
        }
        // A regrowth that ends without a down link goes to the fallbacks
        // below instead of leaving the tip hanging.
        m_ActiveNodes.erase(c);
        if (!bConnected)
            m_vAborted.push_back(c);
        PopTolerance();
    }

    if (!m_vAborted.empty()) {
        const int nAborted = int(m_vAborted.size());
        DebugPrintf("Have %d aborted - searching for candidate node\n", nAborted);
        ReportText(nAborted, 0, "Fixing %1 dangling nodes\n");
        ReportProgressText(0, nAborted, "Fixing %1 dangling nodes\n");
        HandleAborted_RelaxedTolerances(m_vAborted);
        if (!m_vAborted.empty()) {
            if (m_nAbortedStrategy == 0)
                HandleAborted_IgnoreCollisions(m_vAborted);
            else if (m_nAbortedStrategy == 1)
                HandleAborted_BacktrackThenDelete(m_vAborted);
            else
                HandleAborted_DeleteUpstream(m_vAborted);
        }
    }
    m_pGraph->AssignTreeIDs();
}

// ---- fallbacks for aborted nodes ---------------------------------------------

SupportForestGenerator::NodeHandle SupportForestGenerator::AppendGroundTerminator(const Vector3f& G, float fAttachLift)
{
    SupportPostGraph& g = *m_pGraph;
    const NodeHandle hTerminator = g.AppendNode(G, m_fBaseRadius);
    hTerminator->bIsGroundTerminator = true;
    const NodeHandle hAttach = g.AppendNode(G + m_BuildFrame.Z() * fAttachLift, m_fPostRadius);
    g.AddEdgeRecord(hAttach, hTerminator, false);
    g.Link(hAttach, hTerminator);
    return hAttach;
}

bool SupportForestGenerator::FindGroundPointInCone(NodeHandle p, float fOpenDegrees, bool bCheckCollisions,
                                                   Vector3f& vOut)
{
    const Vector3f up = m_BuildFrame.Z(), X = m_BuildFrame.X(), Y = m_BuildFrame.Y();
    const Vector3f v = m_BuildFrame.Origin - p->vPosition;
    const Vector3f h = Unit(X * v.Dot(X) + Y * v.Dot(Y));
    const float theta = std::acos(std::clamp(X.Dot(h), -1.0f, 1.0f));
    const Vector3f Xr = X * std::cos(theta) + Y * std::sin(theta);
    const Vector3f Yr = Y * std::cos(theta) - X * std::sin(theta);
    for (int k = 1; k <= 3; ++k) {
        const float beta = float(k) / 3.0f * Radians(fOpenDegrees);
        const float w = std::tan(beta);
        for (int j = 0; j < 32; ++j) {
            const float phi = float(j) * kPi / 16.0f;
            const Vector3f D = Unit((Xr * std::cos(phi) + Yr * std::sin(phi)) * w - up);
            const float fMeasured = AngleBetween(D, -up);
            if (std::fabs(fMeasured - beta) > 0.0001f)
                DebugPrintf("ANGLE %f  OPEN %f\n", fMeasured, beta);
            const float fDown = D.Dot(-up);
            if (!(fDown > 0))
                continue;
            const float t = (p->vPosition - m_BuildFrame.Origin).Dot(up) / fDown;
            const Vector3f G = p->vPosition + D * t;
            if (!bCheckCollisions || !TestSegment(p->vPosition, G, 3, -1)) {
                vOut = G;
                return true;
            }
        }
    }
    return false;
}

void SupportForestGenerator::HandleAborted_RelaxedTolerances(std::vector<NodeHandle>& vAborted)
{
    const float r = m_fPostRadius;
    float a = m_fOverhangAngle;
    for (int j = 0; j < 3 && !vAborted.empty(); ++j) {
        a = std::min(a + 5.0f, 80.0f);
        const float R = float(j + 2) * 10 * r;
        std::vector<NodeHandle> vList;
        vList.swap(vAborted);
        for (const NodeHandle& p : vList) {
            std::vector<NodeHandle> vNodes;
            m_pGraph->FindNodesInCone(p->vPosition, Radians(a), R, vNodes, true, false);
            SortByDistance(vNodes, p->vPosition);
            bool bJoined = false;
            for (const NodeHandle& n : vNodes)
                if (!TestSegment(p->vPosition, n->vPosition, 3, 0.5f * m_fTolerance)) {
                    m_pGraph->AddChain(p, n, r, 2 * r, nullptr);
                    bJoined = true;
                    break;
                }
            if (!bJoined)
                vAborted.push_back(p);
        }
    }
    if (vAborted.empty())
        return;
    DebugPrintf("[HandleAborted_RelaxedTolerances] %d aborted remaining - trying to connect to ground \n",
                int(vAborted.size()));
    std::vector<NodeHandle> vList;
    vList.swap(vAborted);
    for (const NodeHandle& p : vList) {
        Vector3f G;
        if (!FindGroundPointInCone(p, m_fOverhangAngle, true, G)) {
            vAborted.push_back(p);
            continue;
        }
        const NodeHandle hAttach = AppendGroundTerminator(G, m_fBaseHeight);
        m_pGraph->AddChain(p, hAttach, r, 2 * r, nullptr);
    }
}

void SupportForestGenerator::HandleAborted_BacktrackThenDelete(std::vector<NodeHandle>& vAborted)
{
    const float r = m_fPostRadius;
    while (!vAborted.empty()) {
        DebugPrintf("[HandleAborted_BacktrackThenDelete] %d aborted remaining\n", int(vAborted.size()));
        std::vector<NodeHandle> vStack{vAborted.back()};
        vAborted.pop_back();
        while (!vStack.empty()) {
            const NodeHandle d = vStack.back();
            vStack.pop_back();
            const std::vector<NodeHandle> vParents = d->vParents;
            for (const NodeHandle& parent : vParents) {
                const bool bOK = m_pGraph->RemoveEdge(parent, d, true);
                lgASSERT(bOK);
                if (!bOK) {
                    // A link without a record must not outlive the node.
                    if (parent->hNext == d)
                        parent->hNext = m_pGraph->invalid_node();
                    d->vParents.erase(std::remove(d->vParents.begin(), d->vParents.end(), parent),
                                      d->vParents.end());
                }
            }
            m_ActiveNodes.erase(d);
            m_pGraph->RemoveNode(d);
            for (const NodeHandle& g : vParents) {
                if (g->bIsTip)
                    continue;
                bool bJoined = false;
                for (int attempt = 0; attempt < 3 && !bJoined; ++attempt) {
                    const float fAngle = std::min(m_fOverhangAngle + 5.0f * float(attempt + 1), 80.0f);
                    std::vector<NodeHandle> vNodes;
                    m_pGraph->FindNodesInCone(g->vPosition, Radians(fAngle), float(attempt + 1) * 10 * r, vNodes,
                                              false, false);
                    SortByDistance(vNodes, g->vPosition);
                    for (const NodeHandle& n : vNodes) {
                        if (n->hNext != m_pGraph->invalid_node() && n->hNext->bIsGroundTerminator)
                            continue;
                        if (TestSegment(g->vPosition, n->vPosition, 3, 0.5f * m_fTolerance))
                            continue;
                        m_pGraph->AddChain(g, n, r, 2 * r, nullptr);
                        bJoined = true;
                        break;
                    }
                }
                if (!bJoined)
                    vStack.push_back(g);
            }
        }
    }
}

void SupportForestGenerator::HandleAborted_IgnoreCollisions(std::vector<NodeHandle>& vAborted)
{
    const float r = m_fPostRadius;
    const Vector3f up = m_BuildFrame.Z();
    DebugPrintf("%d aborted remaining - search for connectable node, ignore collisions\n", int(vAborted.size()));
    std::vector<NodeHandle> vList;
    vList.swap(vAborted);
    for (const NodeHandle& p : vList) {
        std::vector<NodeHandle> vNodes;
        m_pGraph->FindNodesInCone(p->vPosition, Radians(m_fOverhangAngle + 10.0f), 20 * r, vNodes, true, false);
        if (vNodes.empty()) {
            vAborted.push_back(p);
            continue;
        }
        SortByDistance(vNodes, p->vPosition);
        m_pGraph->AddChain(p, vNodes.front(), r, 2 * r, nullptr);
    }
    if (vAborted.empty())
        return;
    DebugPrintf("%d aborted remaining - connect to ground, ignore collisions\n", int(vAborted.size()));
    for (const NodeHandle& p : vAborted) {
        const Vector3f G = p->vPosition - up * (p->vPosition - m_BuildFrame.Origin).Dot(up);
        const NodeHandle hAttach = AppendGroundTerminator(G, m_fBaseHeight);
        m_pGraph->AddChain(p, hAttach, r, 2 * r, nullptr);
    }
    vAborted.clear();
}

void SupportForestGenerator::HandleAborted_DeleteUpstream(std::vector<NodeHandle>& vAborted)
{
    std::vector<NodeHandle> vStack = vAborted;
    std::vector<NodeHandle> vOrdered;
    while (!vStack.empty()) {
        const NodeHandle h = vStack.back();
        vStack.pop_back();
        if (std::find(vOrdered.begin(), vOrdered.end(), h) != vOrdered.end())
            continue;
        vOrdered.push_back(h);
        for (const NodeHandle& p : h->vParents)
            vStack.push_back(p);
    }
    std::sort(vOrdered.begin(), vOrdered.end(), [](const NodeHandle& a, const NodeHandle& b) { return a->nID < b->nID; });
    const auto IsCollected = [&vOrdered](const NodeHandle& h) {
        return std::binary_search(vOrdered.begin(), vOrdered.end(), h,
                                  [](const NodeHandle& a, const NodeHandle& b) { return a->nID < b->nID; });
    };
    // Every record touching a deleted node goes, so that no edge or link is
    // left referring to it.
    std::vector<std::pair<NodeHandle, NodeHandle>> vDrop;
    for (const SupportPostGraph::Edge& e : m_pGraph->vEdges)
        if (IsCollected(e.hFrom) || IsCollected(e.hTo))
            vDrop.emplace_back(e.hFrom, e.hTo);
    for (const auto& [from, to] : vDrop)
        m_pGraph->RemoveEdge(from, to, true);
    for (const NodeHandle& h : vOrdered) {
        m_ActiveNodes.erase(h);
        m_pGraph->RemoveNode(h);
    }
    vAborted.clear();
}

} // namespace gsk
