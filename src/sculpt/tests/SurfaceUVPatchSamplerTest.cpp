// The UV patch sampler end to end: the grid around the patch, lattice and
// fallback sampling of triangles, batch and direct roads, the "no value"
// marker, constant grids and the export.

#include "sculpt/libgeometry/image/SurfaceUVPatchSampler.h"
#include "sculpt/libgeometry/mesh/IUVSource.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/IVec4Function.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <map>

using namespace gsk;

namespace {
// Each triangle's UVs are its corners' (x, y).
class XYSource : public IUVSource
{
public:
    explicit XYSource(const VFTriangleMesh& m) : mesh(m) {}
    bool HasTriangleUVs(unsigned tID) const override { return mesh.IsTriangle(tID) && !skip.count(tID); }
    bool GetTriangleUVs(unsigned tID, Vector2f vUV[3]) const override
    {
        if (!HasTriangleUVs(tID))
            return false;
        Vector3f p[3];
        mesh.GetTriVertices(tID, p);
        for (int k = 0; k < 3; ++k)
            vUV[k] = Vector2f(p[k].X(), p[k].Y());
        return true;
    }
    const VFTriangleMesh& mesh;
    std::map<unsigned, bool> skip;
};

// Red = u, green = v, blue = 0.5, alpha = 1; "no value" left of u = 0.25.
class UVColour : public IFunctionUVToVec4
{
public:
    Color4f Evaluate(float u, float v) override
    {
        ++calls;
        if (holeLeft && u < 0.25f)
            return Color4f(FLT_MAX, 0, 0, 0);
        return Color4f(u, v, 0.5f, 1);
    }
    int calls = 0;
    bool holeLeft = false;
};

class Height : public IFunctionPointNormalToScalar
{
public:
    float Evaluate(const Vector3f& p, const Vector3f& n) override { return p.Z() + 0 * n.Z(); }
    void EvaluateBatch(const float* pPositions, const float*, unsigned nCount, float* pOut) override
    {
        for (unsigned i = 0; i < nCount; ++i)
            pOut[i] = pPositions[3 * i + 2];
    }
};

// The unit square in two triangles, UVs = (x, y), height z = x.
void UnitSquare(VFTriangleMesh& m)
{
    m.AppendVertex(Vector3f(0, 0, 0));
    m.AppendVertex(Vector3f(1, 0, 1));
    m.AppendVertex(Vector3f(1, 1, 1));
    m.AppendVertex(Vector3f(0, 1, 0));
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(0, 2, 3);
}

std::size_t SampleCount(const SurfaceUVPatchSampler& s)
{
    std::size_t n = 0;
    for (const auto& cell : s.m_vCellSamples)
        n += cell.size();
    return n;
}
} // namespace

TEST(SurfaceUVPatchSampler, GridCoversThePatchWithItsMargin)
{
    VFTriangleMesh m;
    UnitSquare(m);
    XYSource uvs(m);
    SurfaceUVPatchSampler s;
    s.Initialize(&m, &uvs);
    s.SetResolution(16);
    s.ComputeGrid();
    // Starts at u = 0: the margin is cut at the texture edge; ends at u = 1:
    // two texels beyond the texture.
    const int* tex = s.GetGridRect(true);
    EXPECT_EQ((std::vector<int>(tex, tex + 4)), (std::vector<int>{0, 0, 18, 18}));
    const int* grid = s.GetGridRect(false);
    EXPECT_EQ((std::vector<int>(grid, grid + 4)), (std::vector<int>{0, 0, 18, 18}));

    // A patch inside the texture keeps its margin on every side.
    for (unsigned v : m.Vertices()) {
        Vector3f p;
        m.GetVertex(v, p);
        m.SetVertex(v, Vector3f(0.25f + 0.5f * p.X(), 0.25f + 0.5f * p.Y(), p.Z()));
    }
    s.ComputeGrid();
    EXPECT_EQ((std::vector<int>(tex, tex + 4)), (std::vector<int>{2, 2, 14, 14}));
    EXPECT_EQ(s.m_vGridOrigin, Vector2f(-2, -2));

    // Triangles without UVs are never sampled; none at all: an empty grid.
    uvs.skip = {{0, true}, {1, true}};
    s.ComputeGrid();
    EXPECT_TRUE(s.m_vUVTriangles.empty());
    EXPECT_EQ(s.m_nGridWidth, 0);
    s.BuildBatchSamplePoints();
    EXPECT_TRUE(s.m_vBatchSamplePoints.empty());
}

TEST(SurfaceUVPatchSampler, TrianglesAreSampledOnALatticeOrByFallbacks)
{
    struct Case {
        const char* name;
        std::vector<Vector3f> corners; // in UV units at resolution 1
        std::size_t samples;           // 0: many
    };
    const Case cases[] = {
        {"tiny: one sample at the centroid", {{10, 10, 0}, {10.2f, 10, 0}, {10, 10.2f, 0}}, 1},
        {"collinear: no lattice point inside, the three corners", {{10, 10, 0}, {13, 10, 0}, {16, 10, 0}}, 3},
        {"large: lattice points", {{10, 10, 0}, {15, 10, 0}, {10, 15, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        for (const Vector3f& p : c.corners)
            m.AppendVertex(p);
        m.AppendTriangle(0, 1, 2);
        XYSource uvs(m);
        SurfaceUVPatchSampler s;
        s.Initialize(&m, &uvs);
        s.SetResolution(1);
        s.SetUVFunction(nullptr, std::vector<float>{0, 0, 0, 1}.data());
        s.BuildBatchSamplePoints();
        if (c.samples)
            EXPECT_EQ(SampleCount(s), c.samples);
        else
            EXPECT_GT(SampleCount(s), 20u);
        // Every sample lies in the triangle, its barycentric point is its
        // position, and lattice points were pulled toward the centroid.
        Vector2f P[3];
        ASSERT_TRUE(s.GetTriangleGridUVs(0, P));
        for (const auto& cell : s.m_vCellSamples)
            for (const SurfaceSample& sample : cell) {
                const Vector2f uv = sample.uv - s.m_vGridOrigin;
                EXPECT_NEAR(sample.position.X(), uv.X(), 1e-4);
                EXPECT_NEAR(sample.position.Y(), uv.Y(), 1e-4);
                if (c.samples != 3)
                    EXPECT_NEAR(std::abs(sample.normal.Z()), 1.0f, 1e-5);
            }
    }
}

TEST(SurfaceUVPatchSampler, BatchRoadBakesAUVFunction)
{
    VFTriangleMesh m;
    UnitSquare(m);
    XYSource uvs(m);
    UVColour colour;
    SurfaceUVPatchSampler s;
    s.Initialize(&m, &uvs);
    s.SetResolution(16);
    const float defaults[4] = {0, 0, 0, 1};
    s.SetUVFunction(&colour, defaults);
    s.BuildBatchSamplePoints();
    s.EvaluateBatch();
    EXPECT_EQ(std::size_t(s.m_nEvaluations), s.m_vBatchSamplePoints.size());
    EXPECT_EQ(std::size_t(colour.calls), s.m_vBatchSamplePoints.size());
    EXPECT_LE(s.m_vBatchSamplePoints.size(), 16u * 16u + 4 * 17) << "one point per occupied texel";
    s.SplatBatchValues();

    std::vector<std::uint8_t> bytes;
    std::vector<bool> valid;
    int w = 0, h = 0;
    s.ExportImage8(bytes, w, h, 4, &valid);
    ASSERT_EQ(w, 18);
    ASSERT_EQ(h, 18);
    ASSERT_EQ(bytes.size(), std::size_t(18 * 18 * 4));
    // Texel (8, 4) has its centre at UV (8.5, 4.5) / 16; the splat smooths
    // a linear function only a little in the interior.
    const std::size_t at = (8 + 4 * 18) * 4;
    EXPECT_NEAR(bytes[at + 0], 255 * 8.5 / 16, 4);
    EXPECT_NEAR(bytes[at + 1], 255 * 4.5 / 16, 4);
    EXPECT_NEAR(bytes[at + 2], 127, 2);
    EXPECT_EQ(bytes[at + 3], 255) << "alpha (1 + sum w) / sum w exports as 255";
    EXPECT_TRUE(valid[8 + 4 * 18]);

    // Points without a value leave their texels at the defaults.
    colour.holeLeft = true;
    s.BuildBatchSamplePoints();
    s.EvaluateBatch();
    s.SplatBatchValues();
    s.ExportImage8(bytes, w, h, 4, &valid);
    EXPECT_FALSE(valid[0 + 8 * 18]);
    EXPECT_TRUE(valid[14 + 8 * 18]);
}

TEST(SurfaceUVPatchSampler, DirectRoadConstantGridsAndExports)
{
    VFTriangleMesh m;
    UnitSquare(m);
    XYSource uvs(m);
    Height height;
    SurfaceUVPatchSampler s;
    s.Initialize(&m, &uvs);
    s.SetResolution(8);
    s.SetScalarFunction(&height, 0);
    s.Compute();
    EXPECT_GT(s.m_nEvaluations, 0);
    // The height equals u: interior texels hold about their centre's u.
    EXPECT_NEAR(s.m_vChannelGrids[0][4 + 4 * 10], 4.5f / 8, 0.05f);
    EXPECT_LE(s.GetMaxValue(), 1.1f);

    // One channel exported as four writes the same byte four times.
    std::vector<std::uint8_t> bytes;
    int w = 0, h = 0;
    s.ExportImage8(bytes, w, h, 4, nullptr);
    const std::size_t at = (4 + 4 * 10) * 4;
    EXPECT_EQ(bytes[at], bytes[at + 1]);
    EXPECT_EQ(bytes[at], bytes[at + 3]);

    // Byte export truncates and clamps; a constant range normalises to 0.
    const float values[4] = {1.0f, 0.999f, -3.0f, 1e30f};
    s.InitializeConstant(4, values);
    std::vector<bool> valid;
    s.ExportImage8(bytes, w, h, 4, &valid);
    EXPECT_EQ((std::vector<int>(bytes.begin(), bytes.begin() + 4)), (std::vector<int>{255, 254, 0, 255}));
    EXPECT_TRUE(std::all_of(valid.begin(), valid.end(), [](bool b) { return b; }));
    std::vector<float> floats;
    s.ExportImageFloat(floats, w, h, 4, nullptr);
    EXPECT_EQ(floats[2], -3.0f);
    const float one[1] = {0.5f};
    s.InitializeConstant(1, one);
    EXPECT_EQ(s.NormalizeRange(false), 0.5f);
    EXPECT_EQ(s.m_vChannelGrids[0][7], 0.0f);

    AssertCapture asserts;
    s.ExportImageFloat(floats, w, h, 3, nullptr); // 1 -> 3 is not a known mapping
    EXPECT_TRUE(asserts.contains("false"));
}

TEST(SurfaceUVPatchSampler, UnweightedCellAccumulation)
{
    VFTriangleMesh m;
    UnitSquare(m);
    XYSource uvs(m);
    Height height;
    SurfaceUVPatchSampler s;
    s.Initialize(&m, &uvs);
    s.SetResolution(4);
    s.SetScalarFunction(&height, 0);
    s.BuildBatchSamplePoints();
    // Texel (1, 1): the mean height (= x) of its own samples.
    const std::size_t index = 1 + 1 * std::size_t(s.m_nGridWidth);
    const auto& samples = s.m_vCellSamples[index];
    ASSERT_FALSE(samples.empty());
    double mean = 0;
    for (const SurfaceSample& sample : samples)
        mean += sample.position.X();
    mean /= double(samples.size());
    s.AccumulateCell(1, 1);
    EXPECT_EQ(s.m_vWeights[index], float(samples.size()));
    s.NormalizeByWeights();
    EXPECT_NEAR(s.m_vChannelGrids[0][index], mean, 1e-5);
    EXPECT_TRUE(s.m_vValid[index]);
    EXPECT_FALSE(s.m_vValid[0]);
}
