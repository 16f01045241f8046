// Placement of the starting forest: tips under the overhang samples, object
// terminators on upward faces, ground terminators where a base fits on the
// build plate.
#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/fabrication/SupportForestGeometry.h"
#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"
#include "sculpt/libgeometry/geometry/GeneralizedCylinderGenerator.h"
#include "sculpt/libgeometry/geometry/PlaneGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/MeshRasterizer.h"
#include "sculpt/libgeometry/mesh_processing/VoxelGrid.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

namespace gsk {
namespace {

using support_forest::HeightIn;
using support_forest::kPi;
using support_forest::Radians;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kInvalid = 0xFFFFFFFFu;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether some triangle around the vertex is within the angle of horizontal.
bool IsVertexFlat(const VFTriangleMesh& mesh, unsigned vID, float fDegrees)
{
    std::vector<unsigned> vTriangles;
    mesh.GetVtxTriangles(vID, vTriangles);
    const float c = std::cos(Radians(fDegrees));
    for (unsigned t : vTriangles)
        if (std::fabs(mesh.GetTriNormal(t).Dot(Vector3f(0, 1, 0))) > c)
            return true;
    return false;
}

bool IsTriangleFlat(const VFTriangleMesh& mesh, unsigned tID, float fDegrees)
{
    if (!mesh.IsTriangle(tID))
        return false;
    unsigned v[3];
    mesh.GetTriangle(tID, v);
    return IsVertexFlat(mesh, v[0], fDegrees) && IsVertexFlat(mesh, v[1], fDegrees) &&
           IsVertexFlat(mesh, v[2], fDegrees);
}

// The value of the cell holding the point; outside the grid no cell holds
// it and the answer is "not inside".
bool IsGridCellInside(const VoxelGrid<float, float>& grid, const Vector3f& p)
{
    int index[3];
    const int counts[3] = {grid.m_nX, grid.m_nY, grid.m_nZ};
    for (int k = 0; k < 3; ++k) {
        const float f = std::floor((p[k] - grid.m_vOrigin[k]) / grid.m_fCellSize);
        if (!(f >= 0 && f < float(counts[k])))
            return false;
        index[k] = int(f);
    }
    return grid.m_vValues[std::size_t(index[0]) +
                          std::size_t(grid.m_nX) * (std::size_t(index[1]) + std::size_t(grid.m_nY) * index[2])] ==
           -1.0f;
}

} // namespace

// Item i: whether ground sample i can carry a base.
class SupportForestGenerator_GroundVisibilityJob : public ISimpleBlockJob
{
public:
    class Data : public IBlockData
    {
    public:
        VFTriangleMesh scratch;
    };

    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_pSamples->size()); }
    IBlockDataPtr CreateBlockData() override { return std::make_shared<Data>(); }
    void ProcessBlock(IBlockData* pData, std::uint32_t i) override
    {
        const Vector3f s = (*m_pSamples)[i].vPosition;
        // The object stands on the plate here.
        if (IsGridCellInside(*m_pGrid, s + Vector3f(0, m_fProbeOffset, 0)))
            return;
        if (m_pGenerator->IsColumnClear(s, m_fBaseRadius, m_fPostRadius, m_fBaseHeight,
                                        static_cast<Data*>(pData)->scratch))
            m_vFlags[i] = 1;
    }

    const std::vector<MeshPointSampler::Sample>* m_pSamples = nullptr;
    SupportForestGenerator* m_pGenerator = nullptr;
    const VoxelGrid<float, float>* m_pGrid = nullptr;
    float m_fProbeOffset = 0;
    float m_fBaseRadius = 0;
    float m_fPostRadius = 0;
    float m_fBaseHeight = 0;
    std::vector<unsigned char> m_vFlags;
};

bool SupportForestGenerator::IsInBuildArea(const Vector3f& p, float fMargin) const
{
    if (!m_bUseBuildBox)
        return true;
    const Box3f& b = m_BuildBox;
    if (p[0] < b.Min[0] || p[0] > b.Max[0] || p[2] < b.Min[2] || p[2] > b.Max[2])
        return false;
    const float fSide = std::min({p[0] - b.Min[0], b.Max[0] - p[0], p[2] - b.Min[2], b.Max[2] - p[2]});
    return fSide >= fMargin;
}

void SupportForestGenerator::InitializeGraph()
{
    SupportPostGraph& g = *m_pGraph;
    g.frame = m_BuildFrame;
    const Vector3f up = m_BuildFrame.Z();
    const Vector3f origin = m_BuildFrame.Origin;
    VFTriangleMesh& mesh = m_pSurface->Mesh();
    IMeshOctree& octree = m_pSurface->Octree();
    const float fPenetration = m_pPolicy->GetTipPenetration();
    const float fBaseAngle = 90.0f - m_fOverhangAngle;
    const auto AddLinked = [&](NodeHandle a, NodeHandle b) {
        g.AddEdgeRecord(a, b, true);
        g.Link(a, b);
    };

    Clock::time_point start = Clock::now();
    for (const MeshPointSampler::Sample& sample : m_vSamples) {
        const Vector3f P = sample.vPosition;
        const bool bVertex = sample.vID != kInvalid;
        if (m_bUseBuildBox) {
            const Box3f& b = m_BuildBox;
            if (P[0] < b.Min[0] || P[0] > b.Max[0] || P[2] < b.Min[2] || P[2] > b.Max[2])
                continue;
            if (std::min(P[0] - b.Min[0], b.Max[0] - P[0]) < m_fPostRadius ||
                std::min(P[2] - b.Min[2], b.Max[2] - P[2]) < m_fPostRadius)
                continue;
        }
        const float h = std::fabs(P[1] - origin[1]);
        if (h < 0.01f * m_fLayerHeight || (!bVertex && h < m_fBaseHeight))
            continue;
        if (octree.IsInside(P - up * (0.01f * m_fLayerHeight), 4, 0))
            continue;
        Vector3f C = P;
        bool bFlat = false;
        if (fPenetration > 0) {
            C = P + up * (fPenetration * m_fUnitScale);
            bFlat = bVertex ? IsVertexFlat(mesh, sample.vID, 1.0f) : IsTriangleFlat(mesh, sample.tID, 1.0f);
        } else if (bVertex) {
            bFlat = IsVertexFlat(mesh, sample.vID, 10.0f);
            C = P + up * ((bFlat ? -0.01f : 0.5f) * m_fLayerHeight);
        }
        const float fFactor = m_pPolicy->GetFlatTipRadiusFactor();
        const float fTipRadius = bFlat && fFactor > 1 ? fFactor * m_fTipRadius : m_fTipRadius;
        Vector3f L = C - up * m_fTipLength;
        const bool bAccepted = !m_pPolicy->TestTipBaseInside() || !octree.IsInside(L, 4, 0);
        if (bAccepted) {
            Vector3f vBase;
            if (m_pPolicy->OptimizeTipBase() && FindTipBase(C, L, fBaseAngle, vBase, false))
                L = vBase;
            NodeHandle hTip = g.AppendNode(C, fTipRadius);
            hTip->bIsTip = true;
            if (m_fLayerHeight > HeightIn(m_BuildFrame, L)) {
                Vector3f G = C;
                G[1] = origin[1];
                NodeHandle hGround = g.AppendNode(G, m_fBaseRadius);
                hGround->bIsGroundTerminator = true;
                AddLinked(hTip, hGround);
            } else {
                NodeHandle hLower = g.AppendNode(L, m_fPostRadius);
                m_ActiveNodes.insert(hLower);
                AddLinked(hTip, hLower);
            }
        } else if (bVertex) {
            // A short tip standing on the object below.
            Vector3f H;
            unsigned tHit;
            if (octree.FindNearestHitTriangle(P - up * (0.0005f * m_fLayerHeight), -up, H, tHit)) {
                NodeHandle hTip = g.AppendNode(C, m_fTipRadius);
                hTip->bIsTip = true;
                NodeHandle hStand = g.AppendNode(H, m_fTipRadius);
                hStand->bIsObjectTerminator = true;
                AddLinked(hTip, hStand);
            }
        }
    }
    DebugPrintf("[SupportForestGenerator] InitializeGraph: tips took %f\n", SecondsSince(start));

    start = Clock::now();
    ReportProgressText(0, 1, "Sampling surface...");
    std::vector<Vector3f> vPoints;
    if (m_bObjectTerminators)
        SampleObjectTerminators(vPoints, up, Radians(60.0f));
    const Clock::time_point loopStart = Clock::now();
    for (Vector3f T : vPoints) {
        T = fPenetration > 0 ? T - up * fPenetration : T - up * (0.5f * m_fLayerHeight);
        Vector3f U = T + up * m_fTipLength;
        Vector3f vAbove;
        if (m_pPolicy->OptimizeTipBase() && FindTipBase(T, U, fBaseAngle, vAbove, true))
            U = vAbove;
        NodeHandle hTerminator = g.AppendNode(T, m_fTipRadius);
        hTerminator->bIsObjectTerminator = true;
        NodeHandle hAttach = g.AppendNode(U, m_fPostRadius);
        g.InsertAttach(hAttach);
        AddLinked(hAttach, hTerminator);
    }
    DebugPrintf("[SupportForestGenerator] InitializeGraph: object terminators took %f  (optimizing %f)\n",
                SecondsSince(start), SecondsSince(loopStart));

    start = Clock::now();
    ReportProgressText(0, 1, "Sampling ground plane...");
    vPoints.clear();
    SampleGroundPlane(vPoints, 0.25f * m_fBaseRadius, m_BuildFrame);
    for (const Vector3f& G : vPoints) {
        NodeHandle hTerminator = g.AppendNode(G, m_fBaseRadius);
        hTerminator->bIsGroundTerminator = true;
        NodeHandle hAttach = g.AppendNode(G + up * m_fBaseHeight, m_fPostRadius);
        g.InsertAttach(hAttach);
        AddLinked(hAttach, hTerminator);
    }
    DebugPrintf("[SupportForestGenerator] InitializeGraph: ground terminators took %f\n", SecondsSince(start));
}

bool SupportForestGenerator::FindTipBase(const Vector3f& F, const Vector3f& O, float fAngle, Vector3f& vOut,
                                         bool bUpward)
{
    IMeshOctree& octree = m_pSurface->Octree();
    const Vector3f up = m_BuildFrame.Z(), X = m_BuildFrame.X(), Y = m_BuildFrame.Y();
    const float d = F[1] - O[1];
    const float f = 0.1f * d;
    const float e = bUpward ? -d : d;
    float fBest = 0;
    Vector3f vBest;
    for (int k = 0; k <= 3; ++k) {
        const int n = k == 0 ? 1 : 8 * k + 8;
        const float t = std::tan(float(k) / 3.0f * Radians(fAngle));
        for (int j = 0; j <= n; ++j) {
            const float theta = float(j) / float(n) * 2 * kPi;
            const Vector3f Q = F - up * d + (X * std::cos(theta) + Y * std::sin(theta)) * (t * e);
            if (octree.IsInside(Q, 1, 3) || !IsInBuildArea(Q, m_fPostRadius))
                continue;
            Vector3f N;
            unsigned tID;
            if (!octree.FindNearestTriangle(Q, N, tID))
                continue;
            if (bUpward ? !(N[1] >= F[1] + f) : !(N[1] <= F[1] - f))
                continue;
            const float fDistance = (N - Q).Length();
            if (fDistance > fBest) {
                fBest = fDistance;
                vBest = Q;
            }
        }
    }
    if (fBest == 0)
        return false;
    vOut = vBest;
    return true;
}

void SupportForestGenerator::SampleObjectTerminators(std::vector<Vector3f>& vOut, const Vector3f& vUp, float fAngle)
{
    if (m_fTerminatorDensity == 0)
        return;
    VFTriangleMesh& mesh = m_pSurface->Mesh();
    const float c = std::cos(fAngle);
    const float kMinSquared = 1.0f / float(1 << 23);
    std::vector<unsigned> vTriangles;
    for (unsigned t : mesh.Triangles()) {
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        if ((v[0] - v[1]).SquaredLength() <= kMinSquared || (v[1] - v[2]).SquaredLength() <= kMinSquared ||
            (v[2] - v[0]).SquaredLength() <= kMinSquared)
            continue;
        if (mesh.GetTriNormal(t).Dot(vUp) >= c)
            vTriangles.push_back(t);
    }
    const float s = m_fPostRadius / m_fTerminatorDensity;
    MeshPointSampler sampler;
    sampler.SetMesh(&mesh);
    sampler.SetTriangles(vTriangles);
    sampler.InitializeGrid(4 * s);
    Frame3f frame;
    frame.SetAxes(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
    sampler.Append_Uniform_HeightWatershed(s, frame, fAngle, FLT_MAX);
    for (const MeshPointSampler::Sample& sample : sampler.m_vSamples)
        if (IsInBuildArea(sample.vPosition, m_fPostRadius))
            vOut.push_back(sample.vPosition);
}

void SupportForestGenerator::SampleGroundPlane(std::vector<Vector3f>& vOut, float fSpacing, const Frame3f& frame)
{
    VFTriangleMesh& mesh = m_pSurface->Mesh();
    Box3f B;
    mesh.GetBounds(B);
    const Vector3f M((B.Min[0] + B.Max[0]) / 2, (B.Min[1] + B.Max[1]) / 2, (B.Min[2] + B.Max[2]) / 2);
    const Vector3f X = frame.X(), Y = frame.Y(), up = frame.Z();
    float fHalfX = 0, fHalfY = 0;
    for (int i = 0; i < 8; ++i) {
        const Vector3f corner(i & 1 ? B.Max[0] : B.Min[0], i & 2 ? B.Max[1] : B.Min[1], i & 4 ? B.Max[2] : B.Min[2]);
        fHalfX = std::max(fHalfX, std::fabs((corner - M).Dot(X)));
        fHalfY = std::max(fHalfY, std::fabs((corner - M).Dot(Y)));
    }
    PlaneGenerator plane;
    plane.m_fHalfExtent1 = 1.25f * fHalfX;
    plane.m_fHalfExtent2 = 1.25f * fHalfY;
    plane.m_nSteps1 = plane.m_nSteps2 = 2;
    plane.m_vCenter = M - up * (M - frame.Origin).Dot(up);
    plane.m_vAxis1 = X;
    plane.m_vAxis2 = Y;
    plane.m_vNormal = up;
    plane.m_nGroupID = 0;
    VFTriangleMesh planeMesh;
    plane.Generate(planeMesh);
    Box3f planeBox;
    planeMesh.GetBounds(planeBox);
    MeshPointSampler sampler;
    sampler.SetMesh(&planeMesh);
    std::vector<unsigned> vAll(planeMesh.Triangles().begin(), planeMesh.Triangles().end());
    sampler.SetTriangles(vAll);
    sampler.Append_HexGrid(2 * fSpacing, Vector3f(planeBox.Min[0], planeBox.Min[1], planeBox.Min[2]), X, Y, false);

    // The footprint: the lowest layers of the object's solid.
    VoxelGrid<float, float> grid;
    const float fLongest = std::max({B.Max[0] - B.Min[0], B.Max[1] - B.Min[1], B.Max[2] - B.Min[2]});
    const float fCell = fLongest / 512.0f;
    if (!(fCell > 0) || sampler.m_vSamples.empty())
        return;
    grid.Initialize(Vector3f(B.Min[0], B.Min[1], B.Min[2]) - Vector3f(1, 1, 1) * (2 * fCell), fCell,
                    int((B.Max[0] - B.Min[0]) / fCell) + 1 + 4, 8, int((B.Max[2] - B.Min[2]) / fCell) + 1 + 4);
    MeshRasterizer rasterizer(m_pSurface.get(), nullptr, false);
    MeshRasterizer::RasterizeOptions options;
    options.fInsideValue = -1.0f;
    rasterizer.RasterizeVolume_RayCast(grid, options);

    SupportForestGenerator_GroundVisibilityJob job;
    job.m_pSamples = &sampler.m_vSamples;
    job.m_pGenerator = this;
    job.m_pGrid = &grid;
    job.m_fProbeOffset = 1.1f * fCell;
    job.m_fBaseRadius = m_fBaseRadius;
    job.m_fPostRadius = m_fPostRadius;
    job.m_fBaseHeight = m_fBaseHeight;
    job.m_vFlags.assign(sampler.m_vSamples.size(), 0);
    // Workers only read the octree: build it first.
    m_pSurface->Octree().EnsureBuilt();
    ProgressMonitor* pMonitor = m_pProgress;
    const JobProgressCallback progress = [pMonitor](std::uint32_t nDone, std::uint32_t nTotal) {
        if (!pMonitor)
            return true;
        if (pMonitor->IsCancelled())
            return false;
        pMonitor->SetProgress(int(nDone), int(nTotal));
        return true;
    };
    ParallelManager::ExecuteJobs(&job, &progress);
    for (std::size_t i = 0; i < sampler.m_vSamples.size(); ++i)
        if (job.m_vFlags[i])
            vOut.push_back(sampler.m_vSamples[i].vPosition);
}

bool SupportForestGenerator::IsColumnClear(const Vector3f& S, float r0, float r1, float h, VFTriangleMesh& scratch)
{
    if (!IsInBuildArea(S, r0))
        return false;
    const Vector3f up = m_BuildFrame.Z(), X = m_BuildFrame.X(), Y = m_BuildFrame.Y();
    const Vector3f c0 = S + up * 0.001f, c1 = S + up * 0.001f - up * h;
    Box3f box{{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
    const auto Contain = [&box](const Vector3f& p) {
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], p[k]);
            box.Max[k] = std::max(box.Max[k], p[k]);
        }
    };
    for (const auto& [c, r] : {std::pair{c0, r0}, {c1, r1}}) {
        Contain(c + (X + Y) * r);
        Contain(c - (X + Y) * r);
    }
    Contain(c0 - up * 0.0001f);
    std::vector<std::uint32_t> vNear;
    if (!m_pSurface->Octree().CollectTrianglesInBox(box, vNear))
        return true;
    GeneralizedCylinderGenerator cylinder;
    cylinder.m_nSlices = 16;
    cylinder.m_bHalfStepOffset = false;
    cylinder.m_bStartCap = cylinder.m_bEndCap = true;
    cylinder.m_vSections = {SectionFrame{r0, c0, X, Y}, SectionFrame{r1, c1, X, Y}};
    scratch.Clear();
    cylinder.Generate(scratch);
    return !m_pSurface->Octree().IntersectsMesh(scratch, false);
}

} // namespace gsk
