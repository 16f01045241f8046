#include "sculpt/libgeometry/fabrication/SupportMesher.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/image/ImplicitPolygonizer.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshReducer.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

namespace gsk {
namespace {

void Status(ProgressMonitor* pProgress, int nDone, int nTotal, const char* sText)
{
    if (pProgress)
        pProgress->SetProgress(nDone, nTotal, sText);
}

Vector3f Unit(const Vector3f& v, float* pLength = nullptr)
{
    Vector3f u = v;
    const float fLength = u.Normalize();
    if (pLength)
        *pLength = fLength;
    return u;
}

// No grid cell size may give more cells than this along the larger
// horizontal extent.
constexpr int kMaxCells = 2048;
constexpr float kFootHeight = 0.5f;

} // namespace

SupportMesher::SupportMesher(SupportPostGraph* pGraph, float fScale) : m_pGraph(pGraph), m_fScale(fScale)
{
    for (int k = 0; k < 3; ++k) {
        m_Bounds.Min[k] = FLT_MAX;
        m_Bounds.Max[k] = -FLT_MAX;
    }
}

namespace {

struct PostEnds {
    SupportPostGraph::NodeHandle hLow, hHigh;
};

PostEnds EndsOf(const SupportPostGraph::Edge& e)
{
    return e.hFrom->fY > e.hTo->fY ? PostEnds{e.hTo, e.hFrom} : PostEnds{e.hFrom, e.hTo};
}

} // namespace

void SupportMesher::GenerateSolid(VoxelGrid<float, float>& grid, ProgressMonitor* pProgress)
{
    const std::vector<SupportPostGraph::Edge>& vEdges = m_vEdges.empty() ? m_pGraph->vEdges : m_vEdges;
    for (int k = 0; k < 3; ++k) {
        m_Bounds.Min[k] = FLT_MAX;
        m_Bounds.Max[k] = -FLT_MAX;
    }
    m_fMinRadius = FLT_MAX;
    for (const SupportPostGraph::Edge& e : vEdges)
        for (const auto& h : {e.hFrom, e.hTo}) {
            for (int k = 0; k < 3; ++k) {
                m_Bounds.Min[k] = std::min(m_Bounds.Min[k], h->vPosition[k] - 2 * h->fRadius);
                m_Bounds.Max[k] = std::max(m_Bounds.Max[k], h->vPosition[k] + 2 * h->fRadius);
            }
            m_fMinRadius = std::min(m_fMinRadius, h->fRadius);
        }
    float vExtent[3];
    for (int k = 0; k < 3; ++k)
        vExtent[k] = m_Bounds.Max[k] - m_Bounds.Min[k];
    const float fMaxDim = std::max(vExtent[0], vExtent[2]);
    float c = m_fCellSize > 0 ? m_fCellSize : 0.5f * m_fMinRadius;
    // Without edges, or with posts of no radius, there is nothing to size a
    // grid by: the grid is left empty.
    if (vEdges.empty() || !(c > 0) || !std::isfinite(fMaxDim) || !std::isfinite(c)) {
        grid.Initialize(Vector3f(0, 0, 0), 1, 0, 0, 0);
        return;
    }
    const double dMaxCells = std::ceil(double(fMaxDim) / double(c));
    lgDebugPrint("[SupportMesher::GenerateSolid] min_radius %f   max_dim %f   max_cells %d\n", m_fMinRadius, fMaxDim,
                 int(std::min(dMaxCells, 2147483647.0)));
    if (dMaxCells > kMaxCells)
        c = fMaxDim * 0.00048828125f;
    int n[3];
    for (int k = 0; k < 3; ++k)
        n[k] = int(std::ceil(vExtent[k] / c)) + 6;
    lgDebugPrint("[SupportMesher::GenerateSolid] grid size is %d x %d x %d\n", n[0], n[1], n[2]);
    Status(pProgress, 0, 10, "Allocating Grid...");
    const Vector3f vOrigin(m_Bounds.Min[0] - 3 * c, m_Bounds.Min[1] - 3 * c, m_Bounds.Min[2] - 3 * c);
    grid.Initialize(vOrigin, c, n[0], n[1], n[2]);
    Status(pProgress, 0, 10, "Initializing Grid...");
    std::fill(grid.m_vValues.begin(), grid.m_vValues.end(), 99999.0f);

    const int E = int(vEdges.size());
    Status(pProgress, 0, E, "Combining...");
    for (int i = 0; i < E; ++i) {
        if (i % 10 == 0)
            Status(pProgress, i, E, "Combining %1/%2");
        const PostEnds ends = EndsOf(vEdges[std::size_t(i)]);
        const SupportPostGraph::Node& low = *ends.hLow;
        const SupportPostGraph::Node& high = *ends.hHigh;
        const Vector3f a = low.vPosition;
        Vector3f b = high.vPosition;
        const float ra = low.fRadius, rb = high.fRadius;
        const bool bGround = low.bIsGroundTerminator;
        if (bGround && !high.bIsTip && (b[1] - a[1]) * m_fScale < kFootHeight) {
            float fLength = 0;
            const Vector3f vUp = Unit(b - a, &fLength);
            if (high.vParents.empty())
                b = b + vUp * rb;
            else
                b = a + Unit(high.vParents.front()->vPosition - high.vPosition) * (fLength + rb);
        }
        int lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            const float fMin = std::min(a[k] - (ra + 2 * c), b[k] - (rb + 2 * c));
            const float fMax = std::max(a[k] + (ra + 2 * c), b[k] + (rb + 2 * c));
            lo[k] = std::max(int(std::floor((fMin - vOrigin[k]) / c)), 0);
            hi[k] = std::min(int(std::floor((fMax - vOrigin[k]) / c)), n[k] - 1);
        }
        const float eb = low.bIsGroundTerminator || low.bIsObjectTerminator ? 0.0f : 0.0025f * m_fScale;
        const float et = high.bIsTip ? 0.0f : 0.0025f * m_fScale;
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    const float cx = vOrigin[0] + (float(x) + 0.5f) * c;
                    const float cy = vOrigin[1] + (float(y) + 0.5f) * c;
                    const float cz = vOrigin[2] + (float(z) + 0.5f) * c;
                    const float s = b[1] == a[1] ? 0.5f : (cy - a[1]) / (b[1] - a[1]);
                    const float h = (cy - a[1]) * m_fScale;
                    float px = a[0] + s * (b[0] - a[0]), pz = a[2] + s * (b[2] - a[2]);
                    if (bGround && h < kFootHeight) {
                        px = a[0];
                        pz = a[2];
                    }
                    const float d = std::sqrt((px - cx) * (px - cx) + (pz - cz) * (pz - cz));
                    float t = s;
                    if (bGround)
                        t = h < kFootHeight || s < 0.3f ? 0.0f : std::sqrt((s - 0.3f) / 0.7f);
                    const float r = t < 0 ? ra : (t > 1 ? rb : (1 - t) * ra + t * rb);
                    float f = d - r;
                    f = std::max(f, (a[1] - eb * ra) - cy);
                    f = std::max(f, cy - (b[1] + et * rb));
                    float& value = grid.m_vValues[std::size_t(x) +
                                                  std::size_t(n[0]) * (std::size_t(y) + std::size_t(n[1]) * std::size_t(z))];
                    value = std::min(value, f);
                }
    }
}

void SupportMesher::GenerateMesh(VoxelGrid<float, float>& grid, boost::shared_ptr<GSurface> pSurface,
                                 ProgressMonitor* pProgress)
{
    Status(pProgress, 0, 10, "Meshing...");
    const std::vector<SupportPostGraph::Edge>& vEdges = m_vEdges.empty() ? m_pGraph->vEdges : m_vEdges;
    SupportMesherGridImplicit function;
    function.m_fIsoValue = 0;
    function.m_pGrid = &grid;
    for (const SupportPostGraph::Edge& e : vEdges)
        function.m_vSeedPoints.push_back(e.hFrom->vPosition);
    Box3f bounds;
    const int n[3] = {grid.m_nX, grid.m_nY, grid.m_nZ};
    for (int k = 0; k < 3; ++k) {
        bounds.Min[k] = grid.m_vOrigin[k];
        bounds.Max[k] = grid.m_vOrigin[k] + float(n[k]) * grid.m_fCellSize;
    }
    const int nResolution = (2 * std::max({n[0], n[1], n[2]})) / 3;
    VFTriangleMesh& mesh = pSurface->Mesh();
    if (nResolution > 0) {
        ImplicitPolygonizer polygonizer;
        polygonizer.SetFunction(&function);
        polygonizer.SetMesh(&mesh);
        if (polygonizer.Initialize(bounds, nResolution)) {
            polygonizer.SetProgressMonitor(pProgress);
            polygonizer.Polygonize(true, true);
        }
    }
    mesh.ReverseOrientation(true);
    std::set<unsigned> vNonManifold;
    for (unsigned eID : mesh.GetNonManifoldEdges()) {
        if (!mesh.IsEdge(eID))
            continue;
        unsigned v[2];
        mesh.GetEdge(eID, v);
        vNonManifold.insert(v[0]);
        vNonManifold.insert(v[1]);
    }
    for (unsigned vID : vNonManifold)
        if (mesh.IsVertex(vID))
            mesh.RemoveVertex(vID);
    SimpleHoleFiller filler;
    filler.SetMesh(&mesh);
    SimpleHoleFiller::FillOptions options;
    options.bRefine = false;
    filler.FillAllHoles(options);
}

void SupportMesher::ReduceMesh(VoxelGrid<float, float>& grid, boost::shared_ptr<GSurface> pSurface,
                               ProgressMonitor* pProgress)
{
    Status(pProgress, 0, 10, "Reducing...");
    const float m = std::max(float(grid.m_nZ), float(grid.m_nX)) * grid.m_fCellSize;
    const int n = std::max({grid.m_nX, grid.m_nY, grid.m_nZ});
    if (n <= 0)
        return;
    MeshReducer reducer;
    reducer.SetMesh(&pSurface->Mesh());
    reducer.SetPreserveBoundaries(true);
    reducer.ReduceToMinEdgeLength(0.25f * m / float(n), pProgress);
    const unsigned T = pSurface->Mesh().GetTriangleCount();
    const unsigned nTarget = T < 100000 ? T / 2 : (T < 200000 ? 50000 : T / 4);
    reducer.ReduceToTriangleCount(nTarget, pProgress);
}

// ---- the grid as an implicit function -----------------------------------------

float SupportMesherGridImplicit::Value(const Vector3f& vPoint) { return m_pGrid->Sample(vPoint, nullptr); }

Vector3f& SupportMesherGridImplicit::Gradient(Vector3f& vGradient, const Vector3f& vPoint)
{
    m_pGrid->Sample(vPoint, &vGradient);
    return vGradient;
}

void SupportMesherGridImplicit::GetSeeds(float* pBuffer, int& nCount, int nCapacity)
{
    nCount = 0;
    for (const Vector3f& p : m_vSeedPoints) {
        if (nCount + 3 > nCapacity)
            break;
        for (int k = 0; k < 3; ++k)
            pBuffer[nCount++] = p[k];
    }
}

void SupportMesherGridImplicit::ValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue)
{
    fValue = m_pGrid->Sample(vPoint, &vGradient);
}

} // namespace gsk
