// A 100-dab stroke of the standard (Draw) brush across a 1M-triangle grid:
// the time per dab covers filling the stamp region and the brush update, on
// its own and through the volume brush tool.
// Interactive sculpting needs each dab well under 16 ms.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/BrushTools/VolumeBrushTool.h"
#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// 708 x 708 quads: 1,002,528 triangles.
constexpr unsigned kQuads = 708;
constexpr unsigned kSide = kQuads + 1;
constexpr int kDabs = 100;

// Quads of side fSpacing.
void BuildGrid(gsk::VFTriangleMesh& m, float fSpacing = 1.0f)
{
    const gsk::Vector3f up(0, 0, 1);
    for (unsigned i = 0; i < kSide; ++i)
        for (unsigned j = 0; j < kSide; ++j)
            m.AppendVertex(gsk::Vector3f(fSpacing * float(j), fSpacing * float(i), 0), &up);
    for (unsigned i = 0; i < kQuads; ++i)
        for (unsigned j = 0; j < kQuads; ++j) {
            const unsigned a = i * kSide + j, b = a + 1, c = a + kSide, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

// The grid vertices within the radius of the centre, as the tool's spatial
// query would find them.
void GatherRegion(const gsk::Vector3f& c, float r, px::StampRegion& region)
{
    region.m_vVertices.clear();
    const int i0 = std::max(0, int(std::floor(c.Y() - r))), i1 = std::min(int(kQuads), int(std::ceil(c.Y() + r)));
    const int j0 = std::max(0, int(std::floor(c.X() - r))), j1 = std::min(int(kQuads), int(std::ceil(c.X() + r)));
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j)
            if ((gsk::Vector3f(float(j), float(i), 0) - c).Length() <= r)
                region.m_vVertices.push_back(unsigned(i) * kSide + unsigned(j));
}

void BM_DrawStroke(benchmark::State& state)
{
    const float fRadius = float(state.range(0));
    gsk::VFTriangleMesh mesh;
    BuildGrid(mesh);
    px::BrushTarget target;
    target.pMesh = &mesh;
    gsk::DrawOp3D op;
    px::BrushParameters parameters;
    op.GetDefaultParameters(parameters);
    auto pInner = boost::make_shared<gsk::WyvillPointStamp3D>(fRadius);
    auto pStamp = boost::make_shared<gsk::TransformedStamp3D>(gsk::Frame3<float>());
    pStamp->SetInnerStamp(pInner);
    px::StampRegion region;
    std::size_t nRegionVertices = 0;
    for (auto _ : state) {
        gsk::Vector3f previous(100, 354, 0);
        for (int k = 0; k < kDabs; ++k) {
            const gsk::Vector3f centre(100.0f + 5.0f * float(k), 354, 0);
            pStamp->SetOrigin(centre);
            GatherRegion(centre, fRadius, region);
            nRegionVertices += region.m_vVertices.size();
            op.SetStrokeSegment(previous, centre);
            op.Apply(target, region, parameters, pStamp, nullptr);
            previous = centre;
        }
        benchmark::DoNotOptimize(region.m_vModified.data());
    }
    // Seconds per dab, shown in the unit that suits it.
    state.counters["per_dab"] =
        benchmark::Counter(kDabs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["region_vertices"] = double(nRegionVertices) / (double(state.iterations()) * kDabs);
}
BENCHMARK(BM_DrawStroke)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// The same stroke through the volume brush tool on a mesh object: each dab
// gathers its region from the octree, displaces, refreshes normals and the
// octree, and the stroke ends as one undoable change. The tool caps its size
// at 3.2, so the grid is built at a tenth of the spacing and the radius is
// given in tenths of a quad.
void BM_VolumeBrushStroke(benchmark::State& state)
{
    constexpr float kSpacing = 0.1f;
    auto pContext = boost::make_shared<px::MeshToolsContext>();
    pContext->Initialize();
    auto* pMesh = new gsk::VFTriangleMesh();
    BuildGrid(*pMesh, kSpacing);
    auto pMeshSO = boost::make_shared<px::MeshSO>();
    pMeshSO->SetSurface(boost::make_shared<gsk::GSurface>(pMesh, nullptr, true), false, false);
    pContext->GetScene()->AddSceneObject(pMeshSO, false);
    auto pTool = px::VolumeBrushTool::CreateVolumeBrushTool(pContext->GetToolManager(), {pMeshSO});
    pTool->Activate();
    pTool->SetPrimaryBrushOp(boost::make_shared<gsk::DrawOp3D>());
    pTool->SetEnableRefinement(false);
    pTool->SetSize(kSpacing * float(state.range(0)));
    const gsk::Vector3f down(0, 0, -1);
    auto dab = [&](int k) { return gsk::Vector3f(kSpacing * (100.0f + 5.0f * float(k)), kSpacing * 354, 5); };
    // The first pick builds the octree; a user hovers before stroking.
    pTool->UpdatePosition(dab(0), down);
    for (auto _ : state) {
        pTool->UpdatePosition(dab(0), down);
        pTool->BeginStroke(1.0f);
        pTool->Update();
        for (int k = 1; k < kDabs; ++k) {
            pTool->QueueStamp(dab(k), down, 1.0f, true, false);
            pTool->Update();
        }
        // The commit restarts the change tracker over the whole mesh: a
        // cost per stroke, shown apart with the second argument 0.
        if (state.range(1) == 0)
            state.PauseTiming();
        pTool->EndStroke();
        if (state.range(1) == 0)
            state.ResumeTiming();
    }
    state.counters["per_dab"] =
        benchmark::Counter(kDabs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    pTool->Deactivate();
}
BENCHMARK(BM_VolumeBrushStroke)
    ->Args({10, 1})
    ->Args({10, 0})
    ->Args({30, 1})
    ->Args({30, 0})
    ->ArgNames({"radius", "with_commit"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
