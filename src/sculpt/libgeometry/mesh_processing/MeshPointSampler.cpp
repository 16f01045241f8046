// Point samples on a mesh surface: the spacing tests (a neighbour grid when
// set up), sample insertion and random darts on the triangles. Random draws
// come from the calling thread's generator (0..32767).

#include "sculpt/libgeometry/mesh_processing/MeshPointSampler.h"

#include "sculpt/libgeometry/base/ThreadRandom.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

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

} // namespace gsk
