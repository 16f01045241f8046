// A 100-dab stroke of the standard (Draw) brush across a 1M-triangle grid:
// the time per dab covers filling the stamp region and the brush update.
// Interactive sculpting needs each dab well under 16 ms.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// 708 x 708 quads: 1,002,528 triangles.
constexpr unsigned kQuads = 708;
constexpr unsigned kSide = kQuads + 1;
constexpr int kDabs = 100;

void BuildGrid(gsk::VFTriangleMesh& m)
{
    const gsk::Vector3f up(0, 0, 1);
    for (unsigned i = 0; i < kSide; ++i)
        for (unsigned j = 0; j < kSide; ++j)
            m.AppendVertex(gsk::Vector3f(float(j), float(i), 0), &up);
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

} // namespace

BENCHMARK_MAIN();
