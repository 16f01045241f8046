// Attraction of a mesh (or a region of it) onto a target surface. Each step
// is a parallel job whose items propose new vertex positions; proposals of
// the triangles around a vertex are accumulated under a per-vertex byte
// lock, then averaged and applied on the calling thread.

#include "sculpt/libgeometry/mesh_processing/MeshAttractor.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"

#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshAttractor";

Vector3d ToD(const Vector3f& v)
{
    return {double(v[0]), double(v[1]), double(v[2])};
}

// One byte per vertex, taken by compare-and-swap with exponential back-off.
class VertexLocks
{
public:
    explicit VertexLocks(std::size_t n) : m_pLocks(new std::atomic<std::uint8_t>[n]) 
    {
        for (std::size_t i = 0; i < n; ++i)
            m_pLocks[i].store(0, std::memory_order_relaxed);
    }
    void Lock(std::size_t i)
    {
        int nPause = 1;
        for (;;) {
            std::uint8_t expected = 0;
            if (m_pLocks[i].compare_exchange_weak(expected, 1, std::memory_order_acquire))
                return;
            if (nPause <= 16) {
                for (int k = 0; k < nPause; ++k)
                    Pause();
                nPause *= 2;
            } else {
                std::this_thread::yield();
            }
        }
    }
    void Unlock(std::size_t i) { m_pLocks[i].store(0, std::memory_order_release); }

private:
    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
    std::unique_ptr<std::atomic<std::uint8_t>[]> m_pLocks;
};

struct ErrorTally : IBlockData
{
    float fError = 0;
    int nCount = 0;
};

// Target point (moved along the target normal by the offset) for p.
bool FindTarget(ISpatialTargetQuery& target, float fOffset, const Vector3f& p, Vector3f& q, Vector3f& n,
                unsigned nHint)
{
    n = Vector3f(0, 0, 0);
    if (!target.FindNearestPoint(p, q, &n, nHint))
        return false;
    q += n * fOffset;
    return true;
}

// Common frame of the two triangle steps: the triangle list, the sums and
// weights, the per-thread error tallies.
class TriangleStepJob : public ISimpleBlockJob
{
public:
    TriangleStepJob(MeshAttractor& owner, const std::vector<unsigned>& vTriangles, float fMaxStep)
        : m_Owner(owner), m_vTriangles(vTriangles), m_fMaxStep(fMaxStep), m_Locks(owner.m_pMesh->GetMaxVertexID())
    {
    }
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_vTriangles.size()); }
    IBlockDataPtr CreateBlockData() override { return std::make_shared<ErrorTally>(); }
    void CombineBlockData(const std::vector<IBlockDataPtr>& allData) override
    {
        for (const auto& p : allData) {
            const auto* t = static_cast<const ErrorTally*>(p.get());
            if (t) {
                m_fError += t->fError;
                m_nCount += t->nCount;
            }
        }
    }
    void Accumulate(unsigned v, const Vector3d& p, double w)
    {
        m_Locks.Lock(v);
        m_Owner.m_vPositionSums[v] += p * w;
        m_Owner.m_vWeights[v] += w;
        m_Locks.Unlock(v);
    }
    void Freeze(unsigned v)
    {
        m_Locks.Lock(v);
        m_Owner.m_vWeights[v] = DBL_MAX;
        m_Locks.Unlock(v);
    }
    bool Skip(unsigned t) const
    {
        return !m_Owner.m_pMesh->IsTriangle(t) || m_Owner.IsTriangleOutsideROI(t);
    }

    MeshAttractor& m_Owner;
    const std::vector<unsigned>& m_vTriangles;
    float m_fMaxStep;
    VertexLocks m_Locks;
    float m_fError = 0;
    int m_nCount = 0;
};

class MeshAttractor_StepFnJob : public TriangleStepJob
{
public:
    using TriangleStepJob::TriangleStepJob;
    void ProcessBlock(IBlockData* pData, std::uint32_t i) override
    {
        const unsigned t = m_vTriangles[i];
        if (Skip(t))
            return;
        auto* tally = static_cast<ErrorTally*>(pData);
        Vector3f p[3];
        m_Owner.m_pMesh->GetTriVertices(t, p);
        const Vector3f c = (p[0] + p[1] + p[2]) * 0.33333334f;
        Vector3f q, n;
        if (!FindTarget(*m_Owner.m_pTarget, m_Owner.m_fTargetOffset, c, q, n, 1))
            return;
        if ((c - q).Length() > m_fMaxStep)
            return;
        const unsigned* v = m_Owner.m_pMesh->GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            const double D = double((p[k] - q).Dot(n));
            const double d = std::fabs(D);
            const Vector3d pk = ToD(p[k]);
            Vector3d u = ToD(n) * -D;
            if (d > 1e-6)
                u = u / d;
            else
                u = Vector3d(0, 0, 0);
            const double step = std::min(d, double(m_fMaxStep) / 3.0);
            const double w = d / double(m_fMaxStep);
            Accumulate(v[k], pk + u * step, w);
            tally->fError += float(d);
            tally->nCount += 1;
        }
    }
};

class MeshAttractor_StepFJob : public TriangleStepJob
{
public:
    using TriangleStepJob::TriangleStepJob;
    void ProcessBlock(IBlockData* pData, std::uint32_t i) override
    {
        const unsigned t = m_vTriangles[i];
        if (Skip(t))
            return;
        auto* tally = static_cast<ErrorTally*>(pData);
        Vector3f p[3];
        m_Owner.m_pMesh->GetTriVertices(t, p);
        const Vector3f nt = TriangleNormal(p[0], p[1], p[2]);
        const Vector3f c = (p[0] + p[1] + p[2]) * 0.33333334f;
        Vector3f q, n;
        if (!FindTarget(*m_Owner.m_pTarget, m_Owner.m_fTargetOffset, c, q, n, 0))
            return;
        // The triangle placed rigidly on the plane touching the target at q.
        const Frame3f frame(c, nt);
        Wm4::Matrix3<float> rotation;
        MakeAlignmentRotation(nt, n, rotation);
        Frame3f moved = frame;
        moved.Origin = q;
        moved.Rotate(rotation, true);
        const unsigned* v = m_Owner.m_pMesh->GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            const float a = (p[k] - c).Dot(frame.X()), b = (p[k] - c).Dot(frame.Y());
            const Vector3f proposal = q + moved.X() * a + moved.Y() * b;
            const Vector3d delta = ToD(proposal) - ToD(p[k]);
            const double d = delta.Length();
            if (d < 1e-4) {
                Freeze(v[k]);
            } else {
                const Vector3d u = d > 1e-6 ? delta / d : Vector3d(0, 0, 0);
                const double step = std::min(d, double(m_fMaxStep));
                Accumulate(v[k], ToD(p[k]) + u * step, 1.0 / (d * d));
                tally->fError += float(d);
            }
            tally->nCount += 1;
        }
    }
};

class MeshAttractor_StepVJob : public ISimpleBlockJob
{
public:
    MeshAttractor_StepVJob(MeshAttractor& owner, const std::vector<unsigned>& vVertices, float fMaxStep, bool bSmooth)
        : m_Owner(owner), m_vVertices(vVertices), m_fMaxStep(fMaxStep), m_bSmooth(bSmooth)
    {
    }
    void Initialize() override { lgASSERT(nPass == 0 || nPass == 1); }
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_vVertices.size()); }
    IBlockDataPtr CreateBlockData() override { return std::make_shared<NullBlockData>(); }
    void ProcessBlock(IBlockData*, std::uint32_t i) override
    {
        VFTriangleMesh& mesh = *m_Owner.m_pMesh;
        const unsigned v = m_vVertices[i];
        if (!mesh.IsVertex(v) || m_Owner.IsVertexFixed(v))
            return;
        Vector3f p;
        mesh.GetVertex(v, p);
        if (nPass == 0) {
            if (m_Owner.m_bFixBoundary && mesh.IsBoundaryVertex(v))
                return;
            Vector3f q, n;
            if (!FindTarget(*m_Owner.m_pTarget, m_Owner.m_fTargetOffset, p, q, n, 0))
                return;
            float d = (q - p).Length();
            Vector3f u(0, 0, 0);
            if (d > 1e-6f)
                u = (q - p) / d;
            else
                d = 0;
            m_Owner.m_vDirections[v] = u;
            m_Owner.m_vDistances[v] = std::min(d, m_fMaxStep);
            return;
        }
        const float dist = m_Owner.m_vDistances[v];
        if (dist == 0)
            return;
        Vector3f u = m_Owner.m_vDirections[v];
        if (m_bSmooth) {
            Vector3f a(0, 0, 0);
            std::vector<unsigned> ring;
            mesh.GetVtxOneRing(v, ring, false);
            for (unsigned w : ring) {
                Vector3f pw;
                mesh.GetVertex(w, pw);
                const float l = (pw - p).Length();
                if (l > 0)
                    a += m_Owner.m_vDirections[w] / l;
            }
            if (a.Length() > 1e-6f)
                a.Normalize();
            else
                a = Vector3f(0, 0, 0);
            const float o = std::fabs(1.0f - a.Length()) < 1e-4f ? 0.5f : 0.0f;
            u = u * (1 - o) + a * o;
            u.Normalize();
        }
        m_Owner.m_vNewPositions[v] = p + u * dist;
    }

    MeshAttractor& m_Owner;
    const std::vector<unsigned>& m_vVertices;
    float m_fMaxStep;
    bool m_bSmooth;
    int nPass = 0;
};

// Seconds spent in each kind of step by SolveAttract_V2 (process-wide, as
// the diagnostics they feed).
std::atomic<double> g_fStepVSeconds{0}, g_fStepFSeconds{0}, g_fRefineSeconds{0};

template <typename F>
void Timed(std::atomic<double>& total, F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total.store(total.load() + s);
}

} // namespace

MeshAttractor::~MeshAttractor() = default;

void MeshAttractor::SetROI(const std::set<unsigned>& vTriangles, bool bMarkTriangles)
{
    if (int(m_pMesh->GetTriangleCount()) - int(vTriangles.size()) < 1) {
        m_bROIActive = false;
        return;
    }
    m_bROIActive = true;
    m_FixedVertices.Resize(0);
    m_FixedVertices.Resize(m_pMesh->GetMaxVertexID());
    m_vROITriangles.assign(vTriangles.begin(), vTriangles.end());
    if (bMarkTriangles)
        m_pMesh->SetExcludedTriangles(&vTriangles);
    m_bTrianglesMarked = true;
    std::vector<unsigned> vTris;
    for (unsigned v : m_pMesh->Vertices()) {
        vTris.clear();
        m_pMesh->GetVtxTriangles(v, vTris);
        for (unsigned t : vTris)
            if (m_pMesh->GetTriangleFlags(t) & VFTriangleMesh::kExcludedTriangleFlag) {
                m_FixedVertices.Set(v);
                break;
            }
    }
}

void MeshAttractor::ConfigureRefinement(MeshRefinement& refinement, float fEdgeLength)
{
    refinement.SetMesh(m_pMesh, nullptr);
    if (m_bROIActive) {
        refinement.SetROI(m_vROITriangles, false);
    } else {
        std::vector<unsigned> all;
        MeshIndexUtil::CollectTriangles(*m_pMesh, all);
        refinement.SetROI(all, false);
    }
    refinement.SetGroupAware(true);
    refinement.SetFixGroupBoundaryVertices(true);
    refinement.SetCollapseMode(0);
    refinement.SetEdgeLengthRange(fEdgeLength * 0.6666667f, fEdgeLength * 1.3333334f);
    refinement.SetSmoothSpeed(1.0f);
    refinement.SetFixedBoundary(false);
    refinement.SetPreserveROIBoundary(true);
    refinement.SetSplitPositionMode(0);
}

bool MeshAttractor::IsTriangleOutsideROI(unsigned tID) const
{
    return m_bROIActive && (m_pMesh->GetTriangleFlags(tID) & VFTriangleMesh::kExcludedTriangleFlag) != 0;
}

bool MeshAttractor::IsVertexFixed(unsigned vID) const
{
    return m_bROIActive && vID < m_FixedVertices.Size() && m_FixedVertices.Test(vID);
}

void MeshAttractor::CollectROITriangles(std::vector<unsigned>& vTriangles) const
{
    for (unsigned t : m_pMesh->Triangles())
        if (!IsTriangleOutsideROI(t))
            vTriangles.push_back(t);
}

void MeshAttractor::CollectROIVertices(std::vector<unsigned>& vVertices) const
{
    for (unsigned v : m_pMesh->Vertices())
        if (!IsVertexFixed(v))
            vVertices.push_back(v);
}

namespace {

std::vector<unsigned> AllIDsBelow(unsigned n)
{
    std::vector<unsigned> ids(n);
    for (unsigned i = 0; i < n; ++i)
        ids[i] = i;
    return ids;
}

} // namespace

void MeshAttractor::StepFn(float fMaxStep, bool /*bFlag*/)
{
    m_fErrorSum = 0;
    const unsigned nMax = m_pMesh->GetMaxVertexID();
    m_vPositionSums.assign(nMax, Vector3d(0, 0, 0));
    m_vWeights.assign(nMax, 0.0);
    std::vector<unsigned> vTriangles;
    if (m_bROIActive)
        CollectROITriangles(vTriangles);
    else
        vTriangles = AllIDsBelow(m_pMesh->GetMaxTriangleID());
    m_pTarget->PrepareForQueries();
    MeshAttractor_StepFnJob job(*this, vTriangles, fMaxStep);
    ParallelManager::ExecuteJobs(&job);
    for (unsigned v : m_pMesh->Vertices()) {
        if (IsVertexFixed(v) || (m_bFixBoundary && m_pMesh->IsBoundaryVertex(v)) || m_vWeights[v] == 0)
            continue;
        const Vector3d p = m_vPositionSums[v] / m_vWeights[v];
        Vector3f cur;
        m_pMesh->GetVertex(v, cur);
        const Vector3f pf{float(p[0]), float(p[1]), float(p[2])};
        if ((pf - cur).Length() < fMaxStep)
            m_pMesh->SetVertex(v, pf);
    }
    m_fErrorSum = job.m_fError;
    m_fMeanError = job.m_fError / float(job.m_nCount);
}

void MeshAttractor::StepV(float fMaxStep, bool bSmooth, float fMaxMove)
{
    m_fErrorSum = 0;
    const unsigned nMax = m_pMesh->GetMaxVertexID();
    m_vDirections.assign(nMax, Vector3f(0, 0, 0));
    m_vNewPositions.assign(nMax, Vector3f(0, 0, 0));
    m_vDistances.assign(nMax, 0.0f);
    std::vector<unsigned> vVertices;
    if (m_bROIActive)
        CollectROIVertices(vVertices);
    else
        vVertices = AllIDsBelow(nMax);
    m_pTarget->PrepareForQueries();
    MeshAttractor_StepVJob job(*this, vVertices, fMaxStep, bSmooth);
    for (int pass = 0; pass < 2; ++pass) {
        job.nPass = pass;
        ParallelManager::ExecuteJobs(&job);
    }
    int nCount = 0;
    for (unsigned v : m_pMesh->Vertices()) {
        const float h = m_vDistances[v];
        if (h != 0 && fMaxMove > h) {
            m_fErrorSum += h;
            m_pMesh->SetVertex(v, m_vNewPositions[v]);
            ++nCount;
        }
    }
    m_fMeanError = m_fErrorSum / float(nCount);
}

void MeshAttractor::StepF(float fMaxStep, bool /*bFlag*/, float fMaxMove)
{
    lgASSERT(m_pTarget->HasNormals());
    m_fErrorSum = 0;
    const unsigned nMax = m_pMesh->GetMaxVertexID();
    m_vPositionSums.assign(nMax, Vector3d(0, 0, 0));
    m_vWeights.assign(nMax, 0.0);
    std::vector<unsigned> vTriangles;
    if (m_bROIActive)
        CollectROITriangles(vTriangles);
    else
        vTriangles = AllIDsBelow(m_pMesh->GetMaxTriangleID());
    MeshAttractor_StepFJob job(*this, vTriangles, fMaxStep);
    ParallelManager::ExecuteJobs(&job);
    for (unsigned v : m_pMesh->Vertices()) {
        if ((m_bFixBoundary && m_pMesh->IsBoundaryVertex(v)) || IsVertexFixed(v) || m_vWeights[v] == 0 ||
            m_vWeights[v] == DBL_MAX)
            continue;
        const Vector3d p = m_vPositionSums[v] / m_vWeights[v];
        Vector3f cur;
        m_pMesh->GetVertex(v, cur);
        const Vector3f pf{float(p[0]), float(p[1]), float(p[2])};
        if (fMaxMove > (pf - cur).Length())
            m_pMesh->SetVertex(v, pf);
    }
    m_fErrorSum = job.m_fError;
    m_fMeanError = job.m_fError / float(job.m_nCount);
}

void MeshAttractor::SolveAttract(float fMaxStep, MeshRefinement* pRefinement, int nPasses)
{
    if (!m_bTrianglesMarked) {
        m_pMesh->SetExcludedTriangles(nullptr);
        m_bTrianglesMarked = true;
    }
    const float fMaxLength = pRefinement ? pRefinement->m_fMaxEdgeLength : 0.0f;
    for (int pass = 0; pass < nPasses; ++pass) {
        if (pRefinement) {
            pRefinement->SetSmoothSpeed(0.01f);
            pRefinement->SetSplitPositionMode(0);
            pRefinement->SetEdgeLengthRange(pRefinement->m_fMinEdgeLength, FLT_MAX);
            pRefinement->RefineStep();
        }
        StepFn(fMaxStep, false);
    }
    if (pRefinement) {
        pRefinement->SetSmoothSpeed(0);
        pRefinement->SetEdgeLengthRange(0, fMaxLength);
        for (int i = 0; i < 3; ++i)
            pRefinement->RefineStep();
    }
}

float MeshAttractor::SolveAttract_V2(float fMaxStep, MeshRefinement* pRefinement)
{
    g_fStepVSeconds.store(0);
    g_fStepFSeconds.store(0);
    g_fRefineSeconds.store(0);
    int nStep = 0, nStop = 10, nWorse = 0;
    float fPrevious = 9999999.0f;
    while (nStep < 50) {
        Timed(g_fStepVSeconds, [&] { StepV(fMaxStep, true, FLT_MAX); });
        float e = m_fErrorSum;
        Timed(g_fStepFSeconds, [&] { StepF(fMaxStep, true, FLT_MAX); });
        e += m_fErrorSum;
        nWorse = fPrevious < e ? nWorse + 1 : 0;
        if (pRefinement)
            Timed(g_fRefineSeconds, [&] { pRefinement->RefineStep(); });
        if (nWorse > 5)
            break;
        DebugPrintf("  [VertTri] step %d:  error %f   improve %f \n", nStep, double(e), double(e / fPrevious));
        if (nStep == nStop - 2 && e / fPrevious < 0.98f)
            nStop += 5;
        fPrevious = e;
        if (++nStep >= nStop)
            break;
    }
    DebugPrintf("[AttractToTarget::SolveAttract_V2] StepV %f  StepF %f  Refine %f\n", g_fStepVSeconds.load(),
                g_fStepFSeconds.load(), g_fRefineSeconds.load());
    return fPrevious;
}

void MeshAttractor::SolveAttractScheduled(float fMaxStep, float fEdgeLength, MeshRefinement* pRefinement)
{
    if (!m_bTrianglesMarked) {
        m_pMesh->SetExcludedTriangles(nullptr);
        m_bTrianglesMarked = true;
    }
    for (float s : {2.0f, 1.5f, 1.0f}) {
        if (pRefinement)
            pRefinement->SetEdgeLengthRange(fEdgeLength * s * 0.6666667f, fEdgeLength * s * 1.3333334f);
        if (SolveAttract_V2(fMaxStep, pRefinement) > FLT_MAX)
            break;
    }
}

} // namespace gsk
