// Thickening of thin regions of the signed-distance grid: dense surface
// samples pushed slightly inside walk away from the nearest surface point
// towards the middle of the wall; where a point cannot get half the target
// thickness away from the surface, a sphere is unioned into the grid.

#include "sculpt/libgeometry/mesh_processing/MeshToSolid.h"

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/ThreadRandom.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshPointSampler.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace gsk {
namespace {

struct CentreCandidate
{
    Vector3f vPosition;
    float fRadius = 0;
};

class MTS_CollectSamples_Data : public IBlockData
{
public:
    std::vector<CentreCandidate> vCandidates;
};

class MTS_CollectSamples_Job : public ISimpleBlockJob
{
public:
    MTS_CollectSamples_Job(GSurface* pSurface, float fPushDepth, const std::vector<MeshPointSampler::Sample>* pSamples,
                           std::vector<CentreCandidate>* pOutput)
        : m_pSurface(pSurface), m_fPushDepth(fPushDepth), m_pSamples(pSamples), m_pOutput(pOutput)
    {
    }
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_pSamples->size()); }
    IBlockDataPtr CreateBlockData() override { return std::make_shared<MTS_CollectSamples_Data>(); }
    void ProcessBlock(IBlockData* pData, std::uint32_t i) override
    {
        const MeshPointSampler::Sample& s = (*m_pSamples)[i];
        const Vector3f n = m_pSurface->Mesh().GetTriNormal(s.tID);
        const Vector3f q = s.vPosition - n * m_fPushDepth;
        if (m_pSurface->Octree().IsInside(q, 4, 0))
            static_cast<MTS_CollectSamples_Data*>(pData)->vCandidates.push_back({q, m_fPushDepth});
    }
    void CombineBlockData(const std::vector<IBlockDataPtr>& allData) override
    {
        for (const auto& p : allData) {
            const auto* d = static_cast<const MTS_CollectSamples_Data*>(p.get());
            if (d)
                m_pOutput->insert(m_pOutput->end(), d->vCandidates.begin(), d->vCandidates.end());
        }
    }

    GSurface* m_pSurface;
    float m_fPushDepth;
    const std::vector<MeshPointSampler::Sample>* m_pSamples;
    std::vector<CentreCandidate>* m_pOutput;
};

class MTS_FindOffsetSamples_Job : public ISimpleBlockJob
{
public:
    MTS_FindOffsetSamples_Job(GSurface* pSurface, float fHalfThickness, std::vector<CentreCandidate>* pCandidates)
        : m_pSurface(pSurface), m_fHalfThickness(fHalfThickness), m_pCandidates(pCandidates)
    {
    }
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_pCandidates->size()); }
    IBlockDataPtr CreateBlockData() override { return std::make_shared<NullBlockData>(); }
    void ProcessBlock(IBlockData*, std::uint32_t i) override
    {
        CentreCandidate& c = (*m_pCandidates)[i];
        FindOffsetCenter(c);
    }

    // Walks the point away from its nearest surface point until it is r_c
    // away or settles in the middle of a thinner wall.
    void FindOffsetCenter(CentreCandidate& c) const
    {
        const float rc = m_fHalfThickness;
        Vector3f p = c.vPosition;
        float fLast = 0;
        for (int k = 0; k < m_nIterations; ++k) {
            Vector3f s;
            unsigned tID = IMesh::InvalidID;
            if (!m_pSurface->Octree().FindNearestTriangle(p, s, tID))
                break;
            const Vector3f v = s - p;
            float dist = v.Length();
            if (!(dist > 1e-6f))
                dist = 0;
            if (dist >= rc)
                continue;
            const float step = std::min(0.2f * rc, 0.25f * (rc - dist));
            if (dist > 0)
                p = p - v * (step / dist);
            fLast = dist;
        }
        c.vPosition = p;
        c.fRadius = fLast;
    }

    GSurface* m_pSurface;
    float m_fHalfThickness;
    int m_nIterations = 30;
    std::vector<CentreCandidate>* m_pCandidates;
};

} // namespace

void MeshToSolid::ThickenThinRegions()
{
    if (!(m_fMinThickness > 0))
        return;
    const float h = m_Grid.m_fCellSize;
    const float rc = std::max(h, m_fMinThickness) * 0.5f;
    const float rs = std::max(0.75f * h, rc);
    VFTriangleMesh& mesh = m_pWorking->Mesh();
    float fMinEdge = FLT_MAX;
    for (unsigned t : mesh.Triangles()) {
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        for (int k = 0; k < 3; ++k)
            fMinEdge = std::min(fMinEdge, (p[(k + 1) % 3] - p[k]).Length());
    }
    if (fMinEdge == FLT_MAX)
        return;
    const float fPush = 0.25f * fMinEdge;
    if (m_pProgress) {
        ReportStage(2, "Thickening voxel data", true);
        m_pProgress->SetNumSubStages(3);
        m_pProgress->SetProgress(1, 10, "Thickening...");
        m_pProgress->BeginStage(0, "Dense sampling", -1, -1, 0, false);
        m_pProgress->SetStatusText("Sampling...");
    }
    JobProgressCallback callback = [this](std::uint32_t nDone, std::uint32_t nTotal) {
        if (m_pProgress == nullptr)
            return true;
        const bool bCancelled = m_pProgress->IsCancelled();
        m_pProgress->SetProgress(int(nDone), int(nTotal));
        return !bCancelled;
    };

    std::vector<unsigned> vTriangles;
    vTriangles.reserve(mesh.GetTriangleCount());
    for (unsigned t : mesh.Triangles())
        vTriangles.push_back(t);
    auto pSampler = std::make_unique<MeshPointSampler>();
    pSampler->SetMesh(&mesh);
    pSampler->SetTriangles(vTriangles);
    pSampler->InitializeGrid(rc);
    pSampler->Append_RandomTriangles(0.1f * rc, 50, false, 0);

    m_pWorking->Octree().EnsureBuilt();
    std::vector<CentreCandidate> vCandidates;
    MTS_CollectSamples_Job collect(m_pWorking, fPush, &pSampler->m_vSamples, &vCandidates);
    ParallelManager::ExecuteJobs(&collect, &callback);
    const std::size_t N = vCandidates.size();

    // The inside tests below draw their ray directions from this thread's
    // generator: seeded so that a run repeats.
    ThreadSrand(313126123);
    ThreadRand();

    if (m_pProgress) {
        m_pProgress->SetStatusText("Finding Centers...");
        m_pProgress->BeginStage(1, "Finding thin volume centers", -1, -1, 0, false);
    }
    MTS_FindOffsetSamples_Job centres(m_pWorking, rc, &vCandidates);
    ParallelManager::ExecuteJobs(&centres, &callback);

    if (m_pProgress)
        m_pProgress->BeginStage(2, "Thickening voxel grid", -1, -1, 0, false);
    for (std::size_t i = 0; i < N; ++i) {
        if (m_pProgress && i % 1000 == 0)
            m_pProgress->SetProgress(int(i), int(N), "Splatting...");
        const CentreCandidate& c = vCandidates[i];
        if (c.fRadius > 0.001f && c.fRadius < 0.95f * rc && m_pWorking->Octree().IsInside(c.vPosition, 4, 0))
            m_Grid.SplatSphere(c.vPosition, rs, m_nBandCells);
    }
    if (m_pProgress)
        m_pProgress->EndStage();
}

} // namespace gsk
