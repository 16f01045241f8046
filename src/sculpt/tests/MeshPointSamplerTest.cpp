#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshPointSampler.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using gsk::MeshPointSampler;
using gsk::Vector3f;

std::vector<unsigned> AllTriangles(const gsk::VFTriangleMesh& mesh)
{
    std::vector<unsigned> v;
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t)
        if (mesh.IsTriangle(t))
            v.push_back(t);
    return v;
}

// The minimum distance between two samples.
float MinimumSpacing(const MeshPointSampler& sampler)
{
    float fMin = FLT_MAX;
    for (std::size_t i = 0; i < sampler.m_vSamples.size(); ++i)
        for (std::size_t j = i + 1; j < sampler.m_vSamples.size(); ++j)
            fMin = std::min(fMin, (sampler.m_vSamples[i].vPosition - sampler.m_vSamples[j].vPosition).Length());
    return fMin;
}

TEST(ParticleGridTest, BoxIteratorVisitsTheCellsOfTheCube)
{
    gsk::ParticleGrid<unsigned, float> grid;
    grid.Initialize(Vector3f(0, 0, 0), 1);
    grid.Insert(0, Vector3f(0.5f, 0.5f, 0.5f));
    grid.Insert(1, Vector3f(1.0f, 0.5f, 0.5f)); // on a face: the cell above
    grid.Insert(2, Vector3f(-0.5f, 0.5f, 0.5f));
    grid.Insert(2, Vector3f(-0.5f, 0.5f, 0.5f));
    const auto Visit = [&](const Vector3f& p, float r) {
        std::vector<unsigned> v;
        for (gsk::ParticleGrid<unsigned, float>::BoxIterator it(&grid, p, r); !it.AtEnd(); it.Next())
            v.push_back(it.Current());
        return v;
    };
    EXPECT_EQ(Visit(Vector3f(0.5f, 0.5f, 0.5f), 0), std::vector<unsigned>({0}));
    EXPECT_EQ(Visit(Vector3f(0.5f, 0.5f, 0.5f), 1), std::vector<unsigned>({2, 2, 0, 1}));
    EXPECT_TRUE(Visit(Vector3f(10, 10, 10), 1).empty());
    grid.Clear();
    EXPECT_TRUE(Visit(Vector3f(0.5f, 0.5f, 0.5f), 1).empty());
}

TEST(MeshPointSamplerTest, LatticesCoverThePlaneBoxRowByRow)
{
    gsk::VFTriangleMesh plane;
    meshfix::addVertices(plane, {{0, 0, 0}, {2.5f, 0, 0}, {0, 2.5f, 0}, {2.5f, 2.5f, 0}});
    plane.AppendTriangle(0, 1, 3);
    plane.AppendTriangle(0, 3, 2);
    for (bool bHex : {true, false}) {
        MeshPointSampler sampler;
        sampler.SetMesh(&plane);
        sampler.SetTriangles(AllTriangles(plane));
        if (bHex)
            sampler.Append_HexGrid(1, Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), false);
        else
            sampler.Append_SquareGrid(1, Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), false);
        // Width 2.5: two columns.
        ASSERT_EQ(sampler.m_vSamples.size(), 4u) << bHex; // two rows (2.5 / (sqrt(3) / 2) for the hex lattice)
        EXPECT_EQ(sampler.m_vSamples[0].vPosition, bHex ? Vector3f(0.5f, 0, 0) : Vector3f(0, 0, 0));
        EXPECT_EQ(sampler.m_vSamples[0].fRadius, 0.5f);
        if (bHex)
            EXPECT_EQ(sampler.m_vSamples[2].vPosition[0], 0.0f); // odd rows are not shifted
    }
}

TEST(MeshPointSamplerTest, WatershedKeepsItsSpacingTakesTheLowestFirstAndHonoursTheLimit)
{
    // A bowl-like grid: heights rise away from the centre.
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 8);
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        Vector3f p;
        mesh.GetVertex(v, p);
        p[2] = 0.1f * ((p[0] - 4) * (p[0] - 4) + (p[1] - 4) * (p[1] - 4));
        mesh.SetVertex(v, p);
    }
    MeshUtils::EstimateNormals(mesh, 1, false, nullptr);
    for (bool bGrid : {false, true}) {
        MeshPointSampler sampler;
        sampler.SetMesh(&mesh);
        sampler.SetTriangles(AllTriangles(mesh));
        if (bGrid)
            sampler.InitializeGrid(2.0f);
        gsk::Frame3f frame;
        // Z points down, so -Z is up: the triangles facing up pass.
        frame.SetAxes(Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1));
        sampler.Append_Uniform_HeightWatershed(1.0f, frame, 1.5f, FLT_MAX);
        ASSERT_FALSE(sampler.m_vSamples.empty());
        EXPECT_GE(MinimumSpacing(sampler), 1.0f - 1e-5f) << bGrid;
        // The highest point of the frame (the bowl's rim, lowest z) ... the
        // first sample is the lowest height along Z, i.e. the largest z.
        float fMaxZ = -FLT_MAX;
        for (const auto& s : sampler.m_vSamples)
            fMaxZ = std::max(fMaxZ, s.vPosition[2]);
        EXPECT_FLOAT_EQ(sampler.m_vSamples.front().vPosition[2], fMaxZ);

        MeshPointSampler limited;
        limited.SetMesh(&mesh);
        limited.SetTriangles(AllTriangles(mesh));
        limited.Append_Uniform_HeightWatershed(1.0f, frame, 1.5f, -3.0f); // heights are -z
        for (const auto& s : limited.m_vSamples)
            EXPECT_GE(s.vPosition[2], 3.0f);
    }
}

TEST(MeshPointSamplerTest, LocalMinimaRejectFlatNeighbourhoods)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Fan(mesh);
    mesh.SetVertex(0, Vector3f(0, 0, -1)); // the centre is the one minimum
    gsk::Frame3f frame;
    for (bool bRejectFlat : {false, true}) {
        MeshPointSampler sampler;
        sampler.SetMesh(&mesh);
        sampler.SetTriangles(AllTriangles(mesh));
        sampler.SetCheckSpacing(false);
        sampler.Append_LocalMinima(0.5f, frame, bRejectFlat, true);
        // Ring vertices each have two ring neighbours at their own height
        // (flat 2) and the centre below them.
        ASSERT_EQ(sampler.m_vSamples.size(), 1u);
        EXPECT_EQ(sampler.m_vSamples[0].vID, 0u);
    }
    // A flat fan: the centre has six neighbours at its height.
    gsk::VFTriangleMesh flat;
    meshfix::Fan(flat);
    MeshPointSampler sampler;
    sampler.SetMesh(&flat);
    sampler.SetCheckSpacing(false);
    sampler.Append_LocalMinima(0.5f, frame, true, true);
    for (const auto& s : sampler.m_vSamples)
        EXPECT_NE(s.vID, 0u);

    gsk::IMeshOctree octree(&mesh);
    MeshPointSampler inRadius;
    inRadius.SetMesh(&mesh);
    inRadius.Append_LocalMinimaInRadius(0.5f, 3.0f, octree, frame, true, true);
    ASSERT_EQ(inRadius.m_vSamples.size(), 1u);
    EXPECT_EQ(inRadius.m_vSamples[0].vID, 0u);
}

TEST(MeshPointSamplerTest, RandomDartsRepeatAfterSeedingAndKeepApart)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 6);
    std::vector<std::vector<float>> vRuns;
    for (int nRun = 0; nRun < 2; ++nRun) {
        MeshPointSampler sampler;
        sampler.SetMesh(&mesh);
        sampler.SetTriangles(AllTriangles(mesh));
        sampler.InitializeGrid(0.5f);
        MeshPointSampler::RandomFloat(0, 1, 17);
        sampler.Append_RandomTriangles(0.25f, 50, false, 0);
        EXPECT_GE(MinimumSpacing(sampler), 0.5f - 1e-5f);
        std::vector<float> v;
        for (const auto& s : sampler.m_vSamples)
            v.insert(v.end(), {s.vPosition[0], s.vPosition[1]});
        vRuns.push_back(v);
    }
    EXPECT_EQ(vRuns[0], vRuns[1]);
    for (int i = 0; i < 100; ++i) {
        const float f = MeshPointSampler::RandomFloat(2, 3, 0);
        EXPECT_TRUE(f >= 2 && f <= 3) << f;
    }

    MeshPointSampler limited;
    limited.SetMesh(&mesh);
    limited.Append_RandomBox(0.1f, [](const Vector3f& p) { return p[0] < 3; }, 20, false, 5);
    EXPECT_EQ(limited.m_vSamples.size(), 5u);
    for (const auto& s : limited.m_vSamples)
        EXPECT_LT(s.vPosition[0], 3.0f);
}

TEST(MeshPointSamplerTest, GridSetUpAfterSamplesIsReported)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Triangle(mesh);
    MeshPointSampler sampler;
    sampler.SetMesh(&mesh);
    sampler.SetTriangles(AllTriangles(mesh));
    sampler.AddSample(MeshPointSampler::Sample{0.5f, Vector3f(0, 0, 0)});
    AssertCapture capture;
    sampler.InitializeGrid(1);
    EXPECT_TRUE(capture.contains("m_vSamples.size() == 0"));
    EXPECT_FALSE(sampler.HasSampleWithin(Vector3f(0, 0, 0), 1)); // the earlier sample is not in the grid
}

} // namespace
