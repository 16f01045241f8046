// Force relaxation of the grown forest: inner nodes are pulled sideways
// toward nearby surface, posts and the branches hanging on them, the forces
// are smoothed along the trees, and each node takes the largest step that
// keeps its segments inside the support angle and clear of the object.
#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/fabrication/SupportForestGeometry.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/fabrication/SupportForestGenerator";

using support_forest::AngleBetween;
using support_forest::IsTerminator;
using support_forest::Radians;
using support_forest::Unit;
using Handle = SupportPostGraph::NodeHandle;
using Clock = std::chrono::steady_clock;

struct CachedForce
{
    bool bValid = false;
    Vector3f vPosition;
    Vector3f vForce;
};

// Adds w (1 - d^2/R^2)^2 times the unit direction to each point within R of
// p; returns how many points counted.
int AccumulateFalloff(const Vector3f& p, const std::vector<Vector3f>& vPoints, float R2, Vector3f& vSum,
                      bool bCountNear)
{
    int n = 0;
    for (const Vector3f& e : vPoints) {
        const Vector3f d = e - p;
        const float d2 = d.SquaredLength();
        if (!(d2 < R2))
            continue;
        ++n;
        const float fLength = std::sqrt(d2);
        if (fLength <= 1e-6f) {
            if (!bCountNear)
                --n;
            continue;
        }
        const float w = (1 - d2 / R2) * (1 - d2 / R2);
        vSum += d * (w / fLength);
    }
    return n;
}

} // namespace

// Item i: the force on the node at index i of the path list. Results go to
// per-item slots; the caller adds them up in list order, so a node that
// occurs twice gets both contributions without a race.
class SupportForestGenerator_ComputeOptimizeForcesJob : public ISimpleBlockJob
{
public:
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_pList->size()); }
    IBlockDataPtr CreateBlockData() override { return std::make_shared<NullBlockData>(); }
    void ProcessBlock(IBlockData*, std::uint32_t i) override
    {
        const Handle k = (*m_pList)[i];
        m_vDone[i] = 1;
        if (k->bIsTip || IsTerminator(*k) || k->hNext == m_pGraph->invalid_node())
            return;
        const Vector3f p = k->vPosition;
        const CachedForce& cached = (*m_pCache)[std::size_t(k->nID)];
        Vector3f S(0, 0, 0);
        if (cached.bValid && cached.vPosition == p) {
            S = cached.vForce;
        } else {
            std::vector<Vector3f> vHits;
            for (int j = 0; j < 72; ++j) {
                const float theta = Radians(5.0f * float(j));
                Vector3f H;
                unsigned tHit;
                if (m_pSurface->Octree().FindNearestHitTriangle(p, Vector3f(std::cos(theta), 0, std::sin(theta)), H,
                                                                tHit))
                    vHits.push_back(H);
            }
            const int n = AccumulateFalloff(p, vHits, m_fR2, S, false);
            S = n > 0 ? S / float(n) : Vector3f(0, 0, 0);
            m_vSurfaceForce[i] = S;
            m_vSurfaceComputed[i] = 1;
        }
        Vector3f U(0, 0, 0);
        if (!k->vParents.empty()) {
            std::vector<Vector3f> vFlat;
            for (const Handle& q : k->vParents) {
                Vector3f v = q->vPosition;
                v[1] = p[1];
                vFlat.push_back(v);
            }
            AccumulateFalloff(p, vFlat, m_fR2, U, false);
            U = U / float(k->vParents.size());
        }
        std::vector<Vector3f> vCrossings;
        m_pGraph->FindEdgeCrossings(p, vCrossings, 3.4028235e38f);
        Vector3f E(0, 0, 0);
        const int nE = AccumulateFalloff(p, vCrossings, m_fR2, E, true);
        if (nE > 0)
            E = E / float(nE);
        m_vForce[i] = S * m_fSurfaceWeight + E * m_fEdgeWeight + U * m_fParentWeight;
    }

    boost::shared_ptr<GSurface> m_pSurface;
    boost::shared_ptr<SupportPostGraph> m_pGraph;
    const std::vector<Handle>* m_pList = nullptr;
    float m_fR2 = 0;
    float m_fSurfaceWeight = 1.0f;
    float m_fEdgeWeight = 0.25f;
    float m_fParentWeight = 0.25f;
    const std::vector<CachedForce>* m_pCache = nullptr;
    std::vector<Vector3f> m_vForce;
    std::vector<Vector3f> m_vSurfaceForce;
    std::vector<unsigned char> m_vSurfaceComputed;
    std::vector<unsigned char> m_vDone;
};

float SupportForestGenerator::MaxSegmentAngle(NodeHandle k, const Vector3f& P, bool bDownIsGround)
{
    const Vector3f Y(0, 1, 0);
    float f = 0;
    if (k->hNext != m_pGraph->invalid_node() && !bDownIsGround)
        f = std::max(f, AngleBetween(P - k->hNext->vPosition, Y));
    for (const NodeHandle& q : k->vParents)
        f = std::max(f, AngleBetween(q->vPosition - P, Y));
    for (const NodeHandle& e : k->vExtraNext) {
        const bool bPLower = P[1] < e->vPosition[1];
        f = std::max(f, AngleBetween(bPLower ? e->vPosition - P : P - e->vPosition, Y));
    }
    return f;
}

bool SupportForestGenerator::IsValidMove(NodeHandle k, const Vector3f& P, bool bDownIsGround, bool bQuick)
{
    const float A = Radians(90.0f - m_fOverhangAngle);
    if (MaxSegmentAngle(k, P, bDownIsGround) > A)
        return false;
    if (bQuick)
        return true;
    const NodeHandle d = k->hNext;
    if (d != m_pGraph->invalid_node() && TestSegment(d->vPosition, P, d->bIsGroundTerminator ? 4 : 3, m_fTolerance))
        return false;
    for (const NodeHandle& q : k->vParents)
        if (TestSegment(P, q->vPosition, 3, m_fTolerance))
            return false;
    for (const NodeHandle& e : k->vExtraNext)
        if (TestSegment(e->vPosition, P, 3, m_fTolerance))
            return false;
    return true;
}

bool SupportForestGenerator::AdjustDirection(NodeHandle k, Vector3f& D, bool bDownIsGround)
{
    std::vector<Vector3f> vPositions;
    if (k->hNext != m_pGraph->invalid_node() && !bDownIsGround)
        vPositions.push_back(k->hNext->vPosition);
    for (const NodeHandle& q : k->vParents)
        vPositions.push_back(q->vPosition);
    for (const NodeHandle& e : k->vExtraNext)
        vPositions.push_back(e->vPosition);
    if (vPositions.size() <= 1)
        return false;
    float x = 0, z = 0;
    for (const Vector3f& p : vPositions) {
        x += p[0];
        z += p[2];
    }
    const Vector3f C(x / float(vPositions.size()), k->vPosition[1], z / float(vPositions.size()));
    Vector3f v = C - k->vPosition;
    const float fLength = v.Length();
    if (fLength <= 1e-6f || fLength < 1e-4f)
        return false;
    v = v / fLength;
    if (AngleBetween(D, v) > Radians(30.0f))
        return false;
    D = v;
    return true;
}

void SupportForestGenerator::OptimizateSupportGraph2()
{
    SupportPostGraph& g = *m_pGraph;
    const float r = m_fPostRadius;
    const float fCheckAngle = Radians(50.0f);
    std::vector<std::vector<NodeHandle>> vPaths;
    g.ExtractNodePaths(vPaths);
    std::vector<NodeHandle> L;
    for (const auto& path : vPaths)
        L.insert(L.end(), path.begin(), path.end());
    std::int32_t nMaxID = 0;
    for (const SupportPostGraph::Node& n : g.lNodes)
        nMaxID = std::max(nMaxID, n.nID);
    const std::size_t nSlots = std::size_t(nMaxID) + 1;
    std::vector<Vector3f> F(nSlots), Fprev(nSlots, Vector3f(0, 0, 0));
    std::vector<int> lastMoved(nSlots, -1);
    std::vector<CachedForce> cache(nSlots);

    const int nRounds = m_nOptimizeRounds;
    const int T = 2 * nRounds * int(L.size());
    ReportProgress(0, T);
    ReportText(int(L.size()), 0, "Optimizing %1 nodes\n");
    double fForceSeconds = 0, fMoveSeconds = 0;
    int nSteps = 0;
    m_pSurface->Octree().EnsureBuilt();
    for (int round = 1; round <= nRounds; ++round) {
        std::fill(F.begin(), F.end(), Vector3f(0, 0, 0));
        Clock::time_point start = Clock::now();
        SupportForestGenerator_ComputeOptimizeForcesJob job;
        job.m_pSurface = m_pSurface;
        job.m_pGraph = m_pGraph;
        job.m_pList = &L;
        job.m_fR2 = (50 * r) * (50 * r);
        job.m_pCache = &cache;
        job.m_vForce.assign(L.size(), Vector3f(0, 0, 0));
        job.m_vSurfaceForce.assign(L.size(), Vector3f(0, 0, 0));
        job.m_vSurfaceComputed.assign(L.size(), 0);
        job.m_vDone.assign(L.size(), 0);
        ProgressMonitor* pMonitor = m_pProgress;
        const int nOffset = nSteps;
        const JobProgressCallback progress = [pMonitor, nOffset, T](std::uint32_t nDone, std::uint32_t) {
            if (!pMonitor)
                return true;
            if (pMonitor->IsCancelled())
                return false;
            pMonitor->SetProgress(int(nDone) + nOffset, T);
            return true;
        };
        ParallelManager::ExecuteJobs(&job, &progress);
        nSteps += int(L.size());
        for (std::size_t i = 0; i < L.size(); ++i) {
            const std::size_t id = std::size_t(L[i]->nID);
            F[id] += job.m_vForce[i];
            if (job.m_vSurfaceComputed[i])
                cache[id].vForce = job.m_vSurfaceForce[i];
        }
        fForceSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        for (int pass = 0; pass < 4; ++pass)
            for (const NodeHandle& k : L) {
                const Vector3f f = F[std::size_t(k->nID)];
                if (f == Vector3f(0, 0, 0))
                    continue;
                const Vector3f add = f * 0.1f;
                if (k->hNext != g.invalid_node())
                    F[std::size_t(k->hNext->nID)] += add;
                for (const NodeHandle& q : k->vParents)
                    F[std::size_t(q->nID)] += add;
                for (const NodeHandle& e : k->vExtraNext)
                    F[std::size_t(e->nID)] += add;
            }

        start = Clock::now();
        int nUpdated = 0, nSkipped = 0;
        float fMaxStep = 0;
        for (const NodeHandle& k : L) {
            ++nSteps;
            if (nSteps % 1000 == 0)
                ReportProgress(nSteps, T);
            const std::size_t id = std::size_t(k->nID);
            cache[id].vPosition = k->vPosition;
            cache[id].bValid = true;
            if ((F[id] - Fprev[id]).Length() < 1e-6f && lastMoved[id] != round - 1) {
                ++nSkipped;
                continue;
            }
            if (k->bIsTip || IsTerminator(*k) || F[id] == Vector3f(0, 0, 0))
                continue;
            const bool bGround = k->hNext != g.invalid_node() && k->hNext->bIsGroundTerminator;
            Vector3f D = Unit(F[id]);
            const float B = 3 * r;
            if (!IsValidMove(k, k->vPosition + D * (0.01f * B), bGround, true) && !AdjustDirection(k, D, bGround))
                continue;
            for (float f = 1.0f; f >= 0.01f; f *= 0.5f) {
                const Vector3f P = k->vPosition + D * (f * B);
                if (!IsValidMove(k, P, bGround, false))
                    continue;
                const Vector3f vOffset = P - k->vPosition;
                g.SetPosition(k, P);
                if (bGround)
                    g.SetPosition(k->hNext, k->hNext->vPosition + vOffset);
                fMaxStep = std::max(fMaxStep, f);
                lastMoved[id] = round;
                if (k->hNext != g.invalid_node())
                    lastMoved[std::size_t(k->hNext->nID)] = round;
                for (const NodeHandle& q : k->vParents)
                    lastMoved[std::size_t(q->nID)] = round;
                ++nUpdated;
                const float fAngle = MaxSegmentAngle(k, P, bGround);
                lgASSERT(fAngle < fCheckAngle);
                break;
            }
        }
        fMoveSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        Fprev = F;
        DebugPrintf("  [SupportForestGenerator::OptimizateSupportGraph2] round %d - updated %d, skipped %d, max step "
                    "was %f\n",
                    round, nUpdated, nSkipped, fMaxStep);
        if (nUpdated == 0)
            break;
    }
    DebugPrintf("[SupportForestGenerator::OptimizateSupportGraph2] forces: %f  moves: %f\n", fForceSeconds,
                fMoveSeconds);
}

} // namespace gsk
