// Point samples on a mesh surface: the spacing tests (a neighbour grid when
// set up), sample insertion, random darts on the triangles and in the box,
// plane lattices, the height watershed and local minima. Random draws come
// from the calling thread's generator (0..32767).

#include "sculpt/libgeometry/mesh_processing/MeshPointSampler.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/ThreadRandom.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshPointSampler";

float Draw()
{
    return float(double(ThreadRand()) / 32767.0);
}

// Calls f with every index stored in the cells that meet the cube
// [p - r, p + r]; stops when f answers true.
template <typename F>
bool AnyInCube(const ParticleGrid<unsigned int, float>& grid, const Vector3f& p, float r, F&& f)
{
    const auto lo = grid.ToCell(p - Vector3f(r, r, r));
    const auto hi = grid.ToCell(p + Vector3f(r, r, r));
    for (std::int32_t z = std::get<2>(lo); z <= std::get<2>(hi); ++z)
        for (std::int32_t y = std::get<1>(lo); y <= std::get<1>(hi); ++y)
            for (std::int32_t x = std::get<0>(lo); x <= std::get<0>(hi); ++x) {
                const auto* pVoxel = grid.FindVoxel({x, y, z});
                if (pVoxel == nullptr)
                    continue;
                for (unsigned i : pVoxel->vIndices)
                    if (f(i))
                        return true;
            }
    return false;
}

} // namespace

void MeshPointSampler::SetMesh(VFTriangleMesh* pMesh)
{
    m_pMesh = pMesh;
    m_bUseGrid = false;
}

void MeshPointSampler::SetTriangles(const std::vector<unsigned>& vTriangles)
{
    m_vTriangles = vTriangles;
    m_bUseGrid = false;
}

void MeshPointSampler::SetTriangles(const std::set<unsigned>& vTriangles)
{
    m_vTriangles.assign(vTriangles.begin(), vTriangles.end());
    m_bUseGrid = false;
}

void MeshPointSampler::InitializeGrid(float fCellSize)
{
    Vector3f lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (unsigned t : m_vTriangles) {
        Vector3f p[3];
        m_pMesh->GetTriVertices(t, p);
        for (const Vector3f& q : p)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], q[a]);
                hi[a] = std::max(hi[a], q[a]);
            }
    }
    float fExtent = 0;
    for (int a = 0; a < 3; ++a)
        fExtent = std::max(fExtent, hi[a] - lo[a]);
    if (m_vTriangles.empty())
        lo = Vector3f(0, 0, 0);
    const float e = fExtent * 0.0078125f;
    m_grid.Clear();
    m_grid.Initialize(lo, fCellSize < e ? e : fCellSize);
    lgASSERT(m_vSamples.size() == 0);
    m_bUseGrid = true;
}

bool MeshPointSampler::HasSampleWithin(const Vector3f& p, float r) const
{
    if (!m_bCheckSpacing)
        return false;
    auto test = [&](const Sample& s) { return (s.vPosition - p).SquaredLength() < r * r; };
    if (!m_bUseGrid)
        return std::any_of(m_vSamples.begin(), m_vSamples.end(), test);
    return AnyInCube(m_grid, p, 1.1f * r, [&](unsigned i) { return test(m_vSamples[i]); });
}

bool MeshPointSampler::OverlapsSample(const Vector3f& p, float r) const
{
    if (!m_bCheckSpacing)
        return false;
    auto test = [&](const Sample& s) {
        const float d = float(std::sqrt(double((s.vPosition - p).SquaredLength())));
        return r + s.fRadius > d;
    };
    if (!m_bUseGrid)
        return std::any_of(m_vSamples.begin(), m_vSamples.end(), test);
    return AnyInCube(m_grid, p, 1.1f * (r + m_fMaxRadius), [&](unsigned i) { return test(m_vSamples[i]); });
}

void MeshPointSampler::AddSample(const Sample& sample)
{
    const unsigned nIndex = unsigned(m_vSamples.size());
    m_vSamples.push_back(sample);
    if (m_bUseGrid)
        m_grid.Insert(nIndex, sample.vPosition);
    m_fMaxRadius = std::max(m_fMaxRadius, sample.fRadius);
}

float MeshPointSampler::RandomFloat(float lo, float hi, int nSeed)
{
    if (nSeed != 0)
        ThreadSrand(unsigned(nSeed));
    return Draw() * (hi - lo) + lo;
}

void MeshPointSampler::Append_RandomTriangles(float r, unsigned nMaxFailures, bool /*bFlag*/, unsigned nMaxSamples)
{
    if (m_vTriangles.empty())
        return;
    const std::size_t n = m_vTriangles.size();
    const std::size_t nLimit = nMaxSamples == 0 ? 0xFFFFFFFFu : nMaxSamples;
    unsigned nFailures = 0;
    while (m_vSamples.size() < nLimit) {
        const std::size_t k = std::min(std::size_t(Draw() * float(n)), n - 1);
        const unsigned t = m_vTriangles[k];
        Vector3f v[3];
        m_pMesh->GetTriVertices(t, v);
        const float q = std::sqrt(Draw()), w = Draw();
        const Vector3f P = v[0] * (1 - q) + v[1] * (q * (1 - w)) + v[2] * (q * w);
        if (OverlapsSample(P, r)) {
            if (++nFailures >= nMaxFailures)
                return;
            continue;
        }
        Sample s;
        s.fRadius = r;
        s.vPosition = P;
        s.tID = t;
        AddSample(s);
        nFailures = 0;
    }
}


namespace {

constexpr std::uint32_t kInvalid = 0xFFFFFFFFu;

float Distance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return float(std::sqrt(double(d.Dot(d))));
}

double Seconds(std::chrono::steady_clock::time_point& start)
{
    const auto now = std::chrono::steady_clock::now();
    const double d = std::chrono::duration<double>(now - start).count();
    start = now;
    return d;
}

} // namespace

// ---- lattices -----------------------------------------------------------------

namespace {

struct Lattice {
    float fMinX = FLT_MAX, fMinY = FLT_MAX, fMaxX = -FLT_MAX, fMaxY = -FLT_MAX;
};

Lattice PlaneBounds(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, const Vector3f& vOrigin,
                    const Vector3f& u, const Vector3f& v)
{
    Lattice box;
    for (unsigned tID : vTriangles) {
        const unsigned* pTri = mesh.GetTriangle(tID);
        for (int k = 0; k < 3; ++k) {
            Vector3f p;
            mesh.GetVertex(pTri[k], p);
            const float a = (p - vOrigin).Dot(u), b = (p - vOrigin).Dot(v);
            box.fMinX = std::min(box.fMinX, a);
            box.fMaxX = std::max(box.fMaxX, a);
            box.fMinY = std::min(box.fMinY, b);
            box.fMaxY = std::max(box.fMaxY, b);
        }
    }
    return box;
}

} // namespace

void MeshPointSampler::Append_HexGrid(float s, const Vector3f& vOrigin, const Vector3f& u, const Vector3f& v,
                                      bool bCheck)
{
    if (m_vTriangles.empty())
        return;
    const Lattice box = PlaneBounds(*m_pMesh, m_vTriangles, vOrigin, u, v);
    const float h = std::sqrt(3.0f) * s * 0.5f;
    const int nRows = int((box.fMaxY - box.fMinY) / h);
    const int nColumns = int((box.fMaxX - box.fMinX) / s);
    for (int i = 0; i < nRows; ++i)
        for (int j = 0; j < nColumns; ++j) {
            const float b = box.fMinY + float(i) * h;
            const float a = box.fMinX + float(j) * s + (i % 2 == 0 ? s * 0.5f : 0.0f);
            const Vector3f P = vOrigin + u * a + v * b;
            if (bCheck && HasSampleWithin(P, 0.999f * s))
                continue;
            AddSample(Sample{s * 0.5f, P, kInvalid, kInvalid});
        }
}

void MeshPointSampler::Append_SquareGrid(float s, const Vector3f& vOrigin, const Vector3f& u, const Vector3f& v,
                                         bool bCheck)
{
    if (m_vTriangles.empty())
        return;
    const Lattice box = PlaneBounds(*m_pMesh, m_vTriangles, vOrigin, u, v);
    const int nRows = int((box.fMaxY - box.fMinY) / s);
    const int nColumns = int((box.fMaxX - box.fMinX) / s);
    for (int i = 0; i < nRows; ++i)
        for (int j = 0; j < nColumns; ++j) {
            const Vector3f P = vOrigin + u * (box.fMinX + float(j) * s) + v * (box.fMinY + float(i) * s);
            if (bCheck && HasSampleWithin(P, 0.999f * s))
                continue;
            AddSample(Sample{s * 0.5f, P, kInvalid, kInvalid});
        }
}

// ---- random darts -------------------------------------------------------------

void MeshPointSampler::Append_RandomBox(float r, boost::function<bool(const Vector3f&)> predicate,
                                        unsigned nMaxFailures, bool, unsigned nMaxSamples)
{
    Box3f box;
    m_pMesh->GetBounds(box);
    const std::size_t nLimit = nMaxSamples == 0 ? 0xFFFFFFFFu : nMaxSamples;
    unsigned nFailures = 0;
    while (m_vSamples.size() < nLimit) {
        Vector3f P;
        for (int k = 0; k < 3; ++k)
            P[k] = (box.Max[k] - box.Min[k]) * Draw() + box.Min[k];
        if (predicate(P) && !OverlapsSample(P, r)) {
            AddSample(Sample{r, P, kInvalid, kInvalid});
            nFailures = 0;
        } else if (++nFailures >= nMaxFailures) {
            return;
        }
    }
}

// ---- height watershed ---------------------------------------------------------

std::uint32_t MeshPointSampler_UniformTriSampling_Job::GetNumBlocks() { return std::uint32_t(m_pTriangles->size()); }

IBlockDataPtr MeshPointSampler_UniformTriSampling_Job::CreateBlockData()
{
    return std::make_shared<MeshPointSampler_UniformTriSampling_Data>();
}

void MeshPointSampler_UniformTriSampling_Job::ProcessBlock(IBlockData* pData, std::uint32_t nIndex)
{
    const unsigned t = (*m_pTriangles)[nIndex];
    if (!m_pMesh->IsTriangle(t))
        return;
    auto& vOut = static_cast<MeshPointSampler_UniformTriSampling_Data*>(pData)->vCandidates;
    const float s = m_fSpacing;
    const auto Candidate = [&](const Vector3f& p) {
        if (!m_pSampler->HasSampleWithin(p, s))
            vOut.push_back(MeshPointSampler::WatershedCandidate{p, t, 0});
    };
    // A NaN angle counts as within the limit.
    const Vector3f vDown = -m_vDirection;
    const auto Within = [&](const Vector3f& n) { return !(VectorAngle(n, vDown) > m_fMaxAngle); };
    Vector3f V[3], N[3];
    m_pMesh->GetTriVertices(t, V, N);
    for (int k = 0; k < 3; ++k)
        if (Within(N[k]))
            Candidate(V[k]);
    const Vector3f vMean = (N[0] + N[1] + N[2]) * 0.33333334f;
    if (!Within(m_pMesh->GetTriNormal(t)) && !Within(vMean))
        return;
    Candidate((V[0] + V[1] + V[2]) * 0.33333334f);
    const float L01 = Distance(V[0], V[1]), L02 = Distance(V[0], V[2]);
    if (L01 < s && L02 < s && Distance(V[2], V[1]) < s)
        return;
    const int m = int(std::max(L01 / s, L02 / s)) + 1;
    if (m < 1)
        return;
    for (int i = 1; i <= m; ++i) {
        const float a = float(i) / float(m);
        const Vector3f A = V[0] * (1 - a) + V[1] * a;
        const Vector3f B = V[0] * (1 - a) + V[2] * a;
        const float d = Distance(A, B);
        if (d < s) {
            Candidate((A + B) * 0.5f);
            continue;
        }
        const int k = int(d / s) + 1;
        for (int j = 0; j <= k; ++j) {
            const float f = float(j) / float(k);
            Candidate(A * (1 - f) + B * f);
        }
    }
}

void MeshPointSampler_UniformTriSampling_Job::CombineBlockData(const std::vector<IBlockDataPtr>& allData)
{
    for (const IBlockDataPtr& pData : allData) {
        const auto& v = static_cast<const MeshPointSampler_UniformTriSampling_Data*>(pData.get())->vCandidates;
        m_pOutput->insert(m_pOutput->end(), v.begin(), v.end());
    }
}

void MeshPointSampler::Append_Uniform_HeightWatershed(float s, const Frame3f& frame, float fMaxAngle,
                                                      float fMaxHeight)
{
    auto start = std::chrono::steady_clock::now();
    std::vector<WatershedCandidate> vCandidates;
    MeshPointSampler_UniformTriSampling_Job job;
    job.m_pMesh = m_pMesh;
    job.m_pSampler = this;
    job.m_pTriangles = &m_vTriangles;
    job.m_fSpacing = s;
    job.m_fMaxAngle = fMaxAngle;
    job.m_vDirection = frame.Z();
    job.m_pOutput = &vCandidates;
    if (!m_vTriangles.empty())
        ParallelManager::ExecuteJobs(&job);
    lgDebugPrint("      [Append_Uniform_HeightWatershed] initial sampling took %f\n", Seconds(start));

    const Vector3f& o = frame.Origin;
    const Vector3f& z = frame.Z();
    for (WatershedCandidate& c : vCandidates)
        c.fHeight = (c.vPosition[0] - o[0]) * z[0] + (c.vPosition[1] - o[1]) * z[1] + (c.vPosition[2] - o[2]) * z[2];
    std::sort(vCandidates.begin(), vCandidates.end(), [](const WatershedCandidate& a, const WatershedCandidate& b) {
        if (a.fHeight != b.fHeight)
            return a.fHeight < b.fHeight;
        // Equal heights: the stored bytes of the positions decide.
        const float va[3] = {a.vPosition[0], a.vPosition[1], a.vPosition[2]};
        const float vb[3] = {b.vPosition[0], b.vPosition[1], b.vPosition[2]};
        return std::memcmp(va, vb, sizeof(va)) < 0;
    });
    lgDebugPrint("      [Append_Uniform_HeightWatershed] sort took %f\n", Seconds(start));

    for (const WatershedCandidate& c : vCandidates) {
        if (c.fHeight > fMaxHeight || HasSampleWithin(c.vPosition, s))
            continue;
        AddSample(Sample{s * 0.5f, c.vPosition, c.tID, kInvalid});
    }
    lgDebugPrint("      [Append_Uniform_HeightWatershed] append took %f\n", Seconds(start));
}

// ---- local minima -------------------------------------------------------------

namespace {

constexpr float kTiny = 1.1920929e-7f;

std::vector<unsigned> CandidateVertices(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                                        bool bAllVertices)
{
    std::vector<unsigned> vVertices;
    if (bAllVertices) {
        for (unsigned vID = 0; vID < mesh.GetMaxVertexID(); ++vID)
            if (mesh.IsVertex(vID))
                vVertices.push_back(vID);
        return vVertices;
    }
    std::vector<unsigned> vValid;
    for (unsigned tID : vTriangles)
        if (mesh.IsTriangle(tID))
            vValid.push_back(tID);
    MeshIndexUtil::TrianglesToVertices(mesh, vValid, vVertices);
    std::sort(vVertices.begin(), vVertices.end());
    vVertices.erase(std::unique(vVertices.begin(), vVertices.end()), vVertices.end());
    return vVertices;
}

// Counts the neighbours below p along z (lower) and those at its height
// (flat); neighbours at p itself are ignored.
void CountNeighbours(const VFTriangleMesh& mesh, const Vector3f& p, const Vector3f& z,
                     const std::vector<unsigned>& vNeighbours, float fMaxDistance2, int& nLower, int& nFlat)
{
    const float h = p.Dot(z);
    for (unsigned u : vNeighbours) {
        Vector3f q;
        mesh.GetVertex(u, q);
        const float d2 = (p - q).SquaredLength();
        if (d2 < kTiny || d2 > fMaxDistance2)
            continue;
        const float hu = q.Dot(z);
        if (h > hu)
            ++nLower;
        else if (std::fabs(hu - h) < kTiny)
            ++nFlat;
    }
}

// Neighbours of the vertex's one-ring below and level with it along z.
void CountRingNeighbours(const VFTriangleMesh& mesh, unsigned v, const Vector3f& p, const Vector3f& z, int& nLower,
                         int& nFlat)
{
    std::vector<unsigned> vRing;
    mesh.GetVtxOneRing(v, vRing, false);
    CountNeighbours(mesh, p, z, vRing, FLT_MAX, nLower, nFlat);
}

// A sample of radius s / 2 at each minimum that has no sample within s yet.
void AddMinimumSamples(MeshPointSampler& sampler, const VFTriangleMesh& mesh, const std::vector<unsigned>& vMinima,
                       float s)
{
    for (unsigned v : vMinima) {
        Vector3f p;
        mesh.GetVertex(v, p);
        if (!sampler.HasSampleWithin(p, s))
            sampler.AddSample(MeshPointSampler::Sample{s * 0.5f, p, kInvalid, v});
    }
}

} // namespace

void MeshPointSampler::Append_LocalMinima(float s, const Frame3f& frame, bool bRejectFlat, bool bAllVertices)
{
    const Vector3f z = frame.Z();
    std::vector<unsigned> vMinima;
    for (unsigned v : CandidateVertices(*m_pMesh, m_vTriangles, bAllVertices)) {
        Vector3f p;
        m_pMesh->GetVertex(v, p);
        int nLower = 0, nFlat = 0;
        CountRingNeighbours(*m_pMesh, v, p, z, nLower, nFlat);
        if (nLower > 0 || (bRejectFlat && nFlat > 2))
            continue;
        vMinima.push_back(v);
    }
    AddMinimumSamples(*this, *m_pMesh, vMinima, s);
}

void MeshPointSampler::Append_LocalMinimaInRadius(float s, float R, IMeshOctree& octree, const Frame3f& frame,
                                                  bool bRejectFlat, bool bAllVertices)
{
    const Vector3f z = frame.Z();
    std::vector<unsigned> vMinima;
    for (unsigned v : CandidateVertices(*m_pMesh, m_vTriangles, bAllVertices)) {
        Vector3f p;
        m_pMesh->GetVertex(v, p);
        int nLower = 0, nFlat = 0;
        CountRingNeighbours(*m_pMesh, v, p, z, nLower, nFlat);
        if (nLower > 0)
            continue;
        Box3f box;
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = p[k] - R;
            box.Max[k] = p[k] + R;
        }
        std::vector<std::uint32_t> vTriangles;
        octree.CollectTrianglesInBox(box, vTriangles);
        std::vector<unsigned> vNear;
        MeshIndexUtil::TrianglesToVertices(*m_pMesh, std::vector<unsigned>(vTriangles.begin(), vTriangles.end()),
                                           vNear);
        nLower = 0;
        nFlat = 0;
        CountNeighbours(*m_pMesh, p, z, vNear, R * R, nLower, nFlat);
        if (nLower >= 1 || (bRejectFlat && nFlat > 2))
            continue;
        vMinima.push_back(v);
    }
    AddMinimumSamples(*this, *m_pMesh, vMinima, s);
}

} // namespace gsk
