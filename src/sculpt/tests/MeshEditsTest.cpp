// Bands of triangles between two vertex loops.
#include "sculpt/libgeometry/mesh_processing/MeshEdits.h"
#include "sculpt/libgeometry/mesh_processing/MeshMeasurements.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {

// Two square rings of side 2 at z = 0 (vertices 0..3) and z = 4 (4..7);
// the lower one carries a fan down to vertex 8, wound so that its triangles
// face down (outward for a closed can).
struct Can
{
    VFTriangleMesh mesh;
    std::vector<unsigned> bottom{0, 1, 2, 3}, top{4, 5, 6, 7};
    Can()
    {
        const float xy[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
        for (float z : {0.0f, 4.0f})
            for (const auto& p : xy)
                mesh.AppendVertex(Vector3f(p[0], p[1], z));
        const unsigned centre = mesh.AppendVertex(Vector3f(1, 1, 0));
        for (unsigned i = 0; i < 4; ++i)
            mesh.AppendTriangle(centre, (i + 1) % 4, i);
        mesh.SetVertexColor(0, Color4f(1, 0, 0, 1));
        mesh.SetVertexColor(4, Color4f(0, 0, 1, 1));
    }
};

} // namespace

struct BandCase {
    const char* name;
    std::int32_t nSegments;
    float fOffset;
    unsigned nNewVertices;
    unsigned nNewTriangles;
};

class ConnectLoopsCounts : public ::testing::TestWithParam<BandCase> {};

TEST_P(ConnectLoopsCounts, BuildsAConsistentlyWoundBand)
{
    const BandCase& c = GetParam();
    Can can;
    std::vector<unsigned> vNew, tNew;
    ASSERT_TRUE(MeshEdits::ConnectClosedLoops(&can.mesh, &can.bottom, &can.top, c.nSegments, c.fOffset, &vNew, &tNew,
                                              -1, nullptr, 1, nullptr, nullptr));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(can.mesh));
    EXPECT_EQ(vNew.size(), c.nNewVertices);
    EXPECT_EQ(tNew.size(), c.nNewTriangles);
    EXPECT_TRUE(can.mesh.GetNonManifoldEdges().empty());
    // The band runs against the fan: every edge of the bottom ring now has
    // one triangle using it in each direction.
    for (unsigned i = 0; i < 4; ++i) {
        const unsigned eID = can.mesh.FindEdge(i, (i + 1) % 4);
        EXPECT_FALSE(can.mesh.IsBoundaryEdge(eID)) << i;
    }
    // Open only at the top ring, whose edges are each used once.
    std::vector<std::vector<unsigned>> loops;
    for (unsigned t : tNew) {
        const Vector3f n = can.mesh.GetTriNormal(t);
        const Vector3f out = can.mesh.GetTriCentroid(t) - Vector3f(1, 1, can.mesh.GetTriCentroid(t)[2]);
        EXPECT_GT(n.Dot(out), 0) << "triangle " << t << " faces inward";
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, ConnectLoopsCounts,
                         ::testing::Values(BandCase{"single_band", 1, 0, 0, 8}, BandCase{"end_rings", 1, 0.5f, 8, 24},
                                           BandCase{"three_segments", 3, 0, 8, 24},
                                           BandCase{"segments_and_end_rings", 3, 0.5f, 16, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectLoops, RingsPositionsColoursAndGroups)
{
    Can can;
    std::vector<unsigned> vNew, tNew;
    const std::vector<std::pair<std::int32_t, std::int32_t>> edgeGroups{{5, 50}, {6, 60}, {7, 70}, {9, 90}};
    ASSERT_TRUE(MeshEdits::ConnectClosedLoops(&can.mesh, &can.bottom, &can.top, 2, 1.0f, &vNew, &tNew, 3, nullptr, 1,
                                              nullptr, &edgeGroups));
    // T = 0, -1, 0.5, -2, 1: end ring at 1 above the bottom, middle ring at
    // 2, end ring at 1 below the top.
    ASSERT_EQ(vNew.size(), 12u);
    EXPECT_EQ(can.mesh.GetVertexRecord(vNew[0]).vPosition, Vector3f(0, 0, 1));
    EXPECT_EQ(can.mesh.GetVertexRecord(vNew[4]).vPosition, Vector3f(0, 0, 2));
    EXPECT_EQ(can.mesh.GetVertexRecord(vNew[8]).vPosition, Vector3f(0, 0, 3));
    EXPECT_EQ(can.mesh.GetVertexColor(vNew[0]), Color4f(1, 0, 0, 1));   // end ring near A: A's colour
    EXPECT_EQ(can.mesh.GetVertexColor(vNew[4]), Color4f(0.5f, 0, 0.5f, 1)); // middle: the average
    EXPECT_EQ(can.mesh.GetVertexColor(vNew[8]), Color4f(0, 0, 1, 1));   // near B: B's colour
    // Edge groups win over the group ID; the bound follows the largest.
    ASSERT_EQ(tNew.size(), 32u);
    for (std::size_t k = 0; k < tNew.size(); ++k) {
        const std::size_t edge = (k / 2) % 4;
        EXPECT_EQ(can.mesh.GetTriangleGroup(tNew[k]), std::uint32_t(edgeGroups[edge].first)) << k;
        EXPECT_EQ(can.mesh.GetTriangleExtraID(tNew[k]), unsigned(edgeGroups[edge].second)) << k;
    }
    EXPECT_GE(can.mesh.GetNextGroupID(), 10u);

    Can plain;
    tNew.clear();
    const std::uint32_t nDefault = [] {
        VFTriangleMesh m;
        m.AppendVertex(Vector3f(0, 0, 0));
        m.AppendVertex(Vector3f(1, 0, 0));
        m.AppendVertex(Vector3f(0, 1, 0));
        return m.GetTriangleGroup(m.AppendTriangle(0, 1, 2));
    }();
    MeshEdits::ConnectClosedLoops(&plain.mesh, &plain.bottom, &plain.top, 1, 0, nullptr, &tNew, -1, nullptr, 1,
                                  nullptr, nullptr);
    for (unsigned t : tNew)
        EXPECT_EQ(plain.mesh.GetTriangleGroup(t), nDefault);
}

TEST(ConnectLoops, UVBandHasASeamColumnAndSharedTriangleIDs)
{
    Can can;
    VFTriangleMesh uv;
    std::vector<unsigned> tNew;
    std::vector<std::vector<unsigned>> rows;
    ASSERT_TRUE(MeshEdits::ConnectClosedLoops(&can.mesh, &can.bottom, &can.top, 2, 0, nullptr, &tNew, -1, &uv, 0.5f,
                                              &rows, nullptr));
    // Three rows (A, the middle ring, B) of five entries: the fifth is the seam.
    EXPECT_EQ(uv.GetVertexCount(), 15u);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), 5u);
    EXPECT_EQ(uv.GetVertexRecord(rows[0][4]).vPosition, Vector3f(4, 0, 0)); // perimeter 8 scaled by 0.5
    EXPECT_EQ(uv.GetVertexRecord(rows[1][4]).vPosition, Vector3f(4, 2, 0)); // mean distance 4 scaled
    EXPECT_EQ(uv.GetTriangleCount(), tNew.size());
    for (unsigned t : tNew)
        EXPECT_TRUE(uv.IsTriangle(t)) << t;
    EXPECT_TRUE(meshcheck::MeshIsConsistent(uv));
}

TEST(ConnectLoops, RejectsUnequalLoopsAndBadSegmentCounts)
{
    Can can;
    const std::vector<unsigned> shortLoop{4, 5, 6};
    const unsigned nTriangles = can.mesh.GetTriangleCount();
    EXPECT_FALSE(MeshEdits::ConnectClosedLoops(&can.mesh, &can.bottom, &shortLoop, 1, 0, nullptr, nullptr, -1, nullptr,
                                               1, nullptr, nullptr));
    AssertCapture capture;
    EXPECT_FALSE(MeshEdits::ConnectClosedLoops(&can.mesh, &can.bottom, &can.top, 0, 0, nullptr, nullptr, -1, nullptr, 1,
                                               nullptr, nullptr));
    EXPECT_TRUE(capture.contains("MeshEdits:111"));
    EXPECT_EQ(can.mesh.GetTriangleCount(), nTriangles);

    // An open pair of paths: n - 1 edges per band.
    MeshEdits::ConnectLoopsOptions open;
    open.pMesh = &can.mesh;
    const std::vector<unsigned> a{0, 1, 2}, b{4, 5, 6};
    open.pLoopA = &a;
    open.pLoopB = &b;
    open.bClosed = false;
    std::vector<unsigned> tNew;
    open.pNewTriangles = &tNew;
    EXPECT_TRUE(MeshEdits::ConnectLoops(open));
    EXPECT_EQ(tNew.size(), 4u);

    const unsigned tri[3] = {7, 8, 9};
    EXPECT_TRUE(MeshEdits::HasOrientedEdge(tri, 9, 7));
    EXPECT_FALSE(MeshEdits::HasOrientedEdge(tri, 7, 9));
    EXPECT_EQ(MeshEdits::ThirdVertex(tri, 8, 9), 7u);
    EXPECT_EQ(MeshEdits::ThirdVertex(tri, 9, 7), 8u);
    EXPECT_EQ(MeshEdits::ThirdVertex(tri, 1, 2), IMesh::InvalidID);
    EXPECT_TRUE(capture.contains("MeshEdits:618"));
}
