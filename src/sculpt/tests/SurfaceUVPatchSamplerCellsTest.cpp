// The UV patch sampler's cell store.
#include "sculpt/libgeometry/image/SurfaceUVPatchSampler.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace gsk;

namespace {

// A 4 x 4 grid over a mesh of two triangles: (0, 1, 2) faces +z and
// (0, 2, 1) faces -z.
struct Sampler
{
    VFTriangleMesh mesh;
    SurfaceUVPatchSampler sampler;
    Sampler()
    {
        meshfix::Triangle(mesh);
        mesh.AppendTriangle(0, 2, 1);
        sampler.m_pMesh = &mesh;
        sampler.m_nGridWidth = sampler.m_nGridHeight = 4;
        sampler.m_vCellSamples.resize(16);
    }
};

} // namespace

TEST(SurfaceUVPatchSamplerCells, DefaultsAndCellChoice)
{
    SurfaceUVPatchSampler fresh;
    EXPECT_EQ(fresh.m_nBorder, 2);
    EXPECT_EQ(fresh.m_fSampleSpacing, 0.8f);
    EXPECT_EQ(fresh.m_nKernelRadius, 3);
    EXPECT_TRUE(fresh.m_vCellSamples.empty());

    Sampler s;
    const float bary[3] = {1, 0, 0};
    s.sampler.AddSample(0, Vector2f(-0.5f, 7.9f), bary); // truncates to (0, 7), clamps to (0, 3)
    std::vector<SurfaceSample> out;
    s.sampler.GetCellSamples(0, 3, out, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].uv, Vector2f(-0.5f, 7.9f));
    EXPECT_EQ(out[0].normal, Vector3f(0, 0, 1));
    out.clear();
    s.sampler.GetCellSamples(1, 1, out, true); // empty cell: nothing
    EXPECT_TRUE(out.empty());
}

TEST(SurfaceUVPatchSamplerCells, AveragingFallsBackToTheFirstSampleWhenNormalsCancel)
{
    Sampler s;
    const float atCorner1[3] = {0, 1, 0}, atCorner2[3] = {0, 0, 1};
    s.sampler.AddSample(0, Vector2f(1.2f, 1.5f), atCorner1);
    s.sampler.AddSample(1, Vector2f(1.8f, 1.5f), atCorner2); // opposite normal
    std::vector<SurfaceSample> out;
    s.sampler.GetCellSamples(1, 1, out, true);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].uv, Vector2f(1.2f, 1.5f));
    EXPECT_EQ(out[0].position, Vector3f(1, 0, 0));

    s.sampler.AddSample(0, Vector2f(2.5f, 0.5f), atCorner1);
    s.sampler.AddSample(0, Vector2f(2.5f, 0.7f), atCorner2);
    out.clear();
    s.sampler.GetCellSamples(2, 0, out, true);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position, Vector3f(0.5f, 0.5f, 0));
    EXPECT_EQ(out[0].normal, Vector3f(0, 0, 1));
    out.clear();
    s.sampler.GetCellSamples(2, 0, out, false);
    EXPECT_EQ(out.size(), 2u);
}

TEST(SurfaceUVPatchSamplerCells, MissingValuesByMode)
{
    SurfaceUVPatchSampler sampler;
    const float missing[4] = {FLT_MAX, 0, 0, 0}, present[4] = {1, 0, 0, 0};
    for (int mode : {0, 1, 2}) {
        sampler.m_eFunctionMode = mode;
        EXPECT_FALSE(sampler.IsValidValue(missing)) << mode;
        EXPECT_TRUE(sampler.IsValidValue(present)) << mode;
    }
    sampler.m_eFunctionMode = 3;
    EXPECT_TRUE(sampler.IsValidValue(missing));
}
