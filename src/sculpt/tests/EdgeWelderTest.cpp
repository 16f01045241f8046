// Welding two facing boundary loops of one mesh: complete welds of
// coincident loops, corresponding mode, bridges, failed pairings and the
// filling of the small holes they leave, and the nearest-vertex helpers.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh_processing/EdgeWelder.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshState.h"
#include "sculpt/tests/support/RemeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using gsk::EdgeWelder;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using namespace remeshfix;

// A cone of n rim vertices at radius r around the z axis, apex at height
// h, facing up for h > 0 and down for h < 0. Returns the rim by angle.
std::vector<unsigned> AddCone(VFTriangleMesh& m, unsigned n, float r, float h)
{
    const unsigned apex = m.AppendVertex(Vector3f(0, 0, h));
    std::vector<unsigned> rim;
    for (unsigned i = 0; i < n; ++i) {
        const float a = float(i) * 2.0f * 3.14159265f / float(n);
        rim.push_back(m.AppendVertex(Vector3f(r * std::cos(a), r * std::sin(a), 0)));
    }
    for (unsigned i = 0; i < n; ++i) {
        if (h > 0)
            m.AppendTriangle(apex, rim[i], rim[(i + 1) % n]);
        else
            m.AppendTriangle(apex, rim[(i + 1) % n], rim[i]);
    }
    return rim;
}

// The rim as the mesh's boundary walk runs it: with the triangles' winding.
std::vector<unsigned> Loop(std::vector<unsigned> rim, float h)
{
    if (h < 0)
        std::reverse(rim.begin(), rim.end());
    return rim;
}

TEST(EdgeWelder, CoincidentOppositeLoopsWeldCompletely)
{
    struct Case {
        const char* name;
        bool bCorresponding;
    };
    for (const Case& c : {Case{"nearest pairing", false}, Case{"corresponding", true}}) {
        VFTriangleMesh m;
        // Walked as boundaries, the loops run opposite ways; in
        // corresponding mode vertex i of the first meets vertex N - 1 - i of
        // the second, which is the vertex at the same place.
        const std::vector<unsigned> top = Loop(AddCone(m, 6, 1, 1), 1);
        const std::vector<unsigned> bottom = Loop(AddCone(m, 6, 1, -1), -1);
        EdgeWelder welder;
        welder.Initialize(&m, nullptr);
        EXPECT_TRUE(welder.WeldLoops(top, bottom, false, c.bCorresponding)) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_EQ(BoundaryEdgeCount(m), 0u) << c.name;
        EXPECT_EQ(m.GetVertexCount(), 8u) << c.name;
        EXPECT_TRUE(ConsistentlyWound(m)) << c.name;
        EXPECT_GT(SignedVolume(m), 0.0) << c.name;
    }
}

TEST(EdgeWelder, EmptyOrUnequalCorrespondingLoopsAreRefused)
{
    VFTriangleMesh m;
    const std::vector<unsigned> top = AddCone(m, 6, 1, 1);
    const std::vector<unsigned> bottom = AddCone(m, 5, 1, -1);
    const std::string before = meshcheck::FullState(m);
    EdgeWelder welder;
    welder.Initialize(&m, nullptr);
    EXPECT_FALSE(welder.WeldLoops({}, bottom, false, false));
    EXPECT_FALSE(welder.WeldSpans(top, {}, false));
    EXPECT_FALSE(welder.WeldLoops(top, bottom, false, true));
    EXPECT_EQ(meshcheck::FullState(m), before);
}

TEST(EdgeWelder, BridgeJoinsFacingLoopsWithTwoTrianglesAPair)
{
    VFTriangleMesh m;
    const std::vector<unsigned> inner = Loop(AddCone(m, 6, 1.0f, 1), 1);
    const std::vector<unsigned> outer = Loop(AddCone(m, 6, 1.1f, -1), -1);
    const unsigned nTris = m.GetTriangleCount(), nVerts = m.GetVertexCount();
    EdgeWelder welder;
    welder.Initialize(&m, nullptr);
    EXPECT_TRUE(welder.WeldLoops(inner, outer, true, false));
    EXPECT_EQ(m.GetVertexCount(), nVerts);
    EXPECT_EQ(m.GetTriangleCount(), nTris + 12);
    EXPECT_EQ(BoundaryEdgeCount(m), 0u);
    EXPECT_TRUE(ConsistentlyWound(m));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
}

TEST(EdgeWelder, FailedPairingsLeaveSmallHolesThatAreFilled)
{
    // Rim vertex 2 of the second cone is pulled next to vertex 1 of the
    // first, so the pairs around it disagree and are skipped; the hole they
    // leave is filled only while it is smaller than the limit.
    struct Case {
        const char* name;
        bool bFill;
        int nMaxHoleSize;
        bool bClosed;
    };
    for (const Case& c : {Case{"no filling", false, 5, false}, Case{"limit 5", true, 5, true},
                          Case{"limit 3", true, 3, false}}) {
        VFTriangleMesh m;
        const std::vector<unsigned> topRim = AddCone(m, 8, 1, 1);
        const std::vector<unsigned> bottomRim = AddCone(m, 8, 1, -1);
        Vector3f p1;
        m.GetVertex(topRim[1], p1);
        m.SetVertex(bottomRim[2], p1 * 0.98f);
        const std::vector<unsigned> top = Loop(topRim, 1), bottom = Loop(bottomRim, -1);
        EdgeWelder welder;
        welder.Initialize(&m, nullptr);
        welder.SetHoleFilling(c.bFill, c.nMaxHoleSize);
        EXPECT_TRUE(welder.WeldLoops(top, bottom, false, false)) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_TRUE(ConsistentlyWound(m)) << c.name;
        std::vector<std::vector<unsigned>> loops;
        MeshUtils::FindBoundaryLoops(m, loops);
        EXPECT_EQ(loops.empty(), c.bClosed) << c.name;
        for (const auto& loop : loops)
            EXPECT_EQ(loop.size(), 4u) << c.name;
        EXPECT_TRUE(m.GetNonManifoldEdges().empty()) << c.name;
    }
}

TEST(EdgeWelder, SpansFindTheirRelativeDirection)
{
    // Two open strips along x, the second's span given in either direction.
    for (bool bReversed : {false, true}) {
        VFTriangleMesh m;
        std::vector<unsigned> lower, upper, lowerTop, upperBottom;
        for (int i = 0; i < 5; ++i) {
            lower.push_back(m.AppendVertex(Vector3f(float(i), -1, 0)));
            lowerTop.push_back(m.AppendVertex(Vector3f(float(i), 0, 0)));
            upperBottom.push_back(m.AppendVertex(Vector3f(float(i), 0, 0)));
            upper.push_back(m.AppendVertex(Vector3f(float(i), 1, 0)));
        }
        for (int i = 0; i < 4; ++i) {
            m.AppendTriangle(lower[i], lower[i + 1], lowerTop[i + 1]);
            m.AppendTriangle(lower[i], lowerTop[i + 1], lowerTop[i]);
            m.AppendTriangle(upperBottom[i], upperBottom[i + 1], upper[i + 1]);
            m.AppendTriangle(upperBottom[i], upper[i + 1], upper[i]);
        }
        std::vector<unsigned> second = upperBottom;
        if (bReversed)
            std::reverse(second.begin(), second.end());
        EdgeWelder welder;
        welder.Initialize(&m, nullptr);
        EXPECT_TRUE(welder.WeldSpans(lowerTop, second, false));
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
        EXPECT_EQ(m.GetVertexCount(), 15u) << bReversed;
        EXPECT_EQ(BoundaryEdgeCount(m), 12u) << bReversed;
    }
}

TEST(EdgeWelder, NearestVertexHelpers)
{
    VFTriangleMesh m;
    for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0), Vector3f(5, 0, 0)})
        m.AppendVertex(p);
    EdgeWelder welder;
    welder.Initialize(&m, nullptr);
    EXPECT_EQ(welder.FindNearestVertex(Vector3f(0.9f, 0, 0), {0, 1, 2, 3}), 1) << "first of equal minima";
    EXPECT_EQ(welder.FindNearestVertex(Vector3f(0, 0, 0), {}), -1);
    float d = 0;
    int ia = -7, ib = -7;
    EXPECT_FLOAT_EQ(welder.FindClosestVertexPair({0, 3}, {1, 2}, d, ia, ib), 1.0f);
    EXPECT_EQ(ia, 0);
    EXPECT_EQ(ib, 0);
    ia = ib = -7;
    EXPECT_FLOAT_EQ(welder.FindClosestVertexPair({}, {1}, d, ia, ib), std::sqrt(FLT_MAX));
    EXPECT_EQ(ia, -7);
    EXPECT_TRUE(welder.DebugCheckEdgeSpan({0, 1, 3}, false));
    EXPECT_FALSE(welder.DebugCheckEdgeSpan({0, 1, 2, 3}, false)) << "vertices 1 and 2 coincide";
}

// Two grids of 4 x 3 quads meeting along y = 0 with separate vertices;
// returns the facing spans (lower grid's top row, upper grid's bottom row).
void FacingGrids(VFTriangleMesh& m, std::vector<unsigned>& lowerTop, std::vector<unsigned>& upperBottom)
{
    for (int side : {-1, 1}) {
        std::vector<std::vector<unsigned>> rows;
        for (int r = 0; r <= 3; ++r) {
            std::vector<unsigned> row;
            for (int i = 0; i <= 4; ++i)
                row.push_back(m.AppendVertex(Vector3f(float(i), float(side * r), 0)));
            rows.push_back(row);
        }
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < 4; ++i) {
                // Wound to face +z on both sides.
                const unsigned a = rows[r][i], b = rows[r][i + 1], c = rows[r + 1][i], d = rows[r + 1][i + 1];
                if (side > 0) {
                    m.AppendTriangle(a, b, d);
                    m.AppendTriangle(a, d, c);
                } else {
                    m.AppendTriangle(a, d, b);
                    m.AppendTriangle(a, c, d);
                }
            }
        (side < 0 ? lowerTop : upperBottom) = rows[0];
    }
}

TEST(EdgeWelder, LeftoverFillingNeverCrossesTheMeshInterior)
{
    // One vertex of the upper span is pulled aside, so pairings fail; the
    // border of the triangles around the spans runs through the grids'
    // interiors and is short enough to fill, but filling it would give
    // interior edges a third triangle.
    VFTriangleMesh m;
    std::vector<unsigned> lowerTop, upperBottom;
    FacingGrids(m, lowerTop, upperBottom);
    m.SetVertex(upperBottom[2], Vector3f(1.05f, 0.0f, 0.0f));
    EdgeWelder welder;
    welder.Initialize(&m, nullptr);
    welder.SetHoleFilling(true, 100);
    EXPECT_TRUE(welder.WeldSpans(lowerTop, upperBottom, false));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_TRUE(m.GetNonManifoldEdges().empty());
    EXPECT_TRUE(ConsistentlyWound(m));
}

TEST(EdgeWelder, UndoThroughTheChangeTrackerRestoresTheInputExactly)
{
    boost::shared_ptr<gsk::GSurface> surface(new gsk::GSurface());
    VFTriangleMesh& m = surface->Mesh();
    std::vector<unsigned> lowerTop, upperBottom;
    FacingGrids(m, lowerTop, upperBottom);
    gsk::MeshChangeTracker tracker;
    tracker.Initialize(&m);
    tracker.BeginChange(true);
    const std::string before = meshcheck::FullState(m);
    EdgeWelder welder;
    welder.Initialize(&m, &tracker);
    EXPECT_TRUE(welder.WeldSpans(lowerTop, upperBottom, false));
    const std::string after = meshcheck::FullState(m);
    ASSERT_NE(after, before);
    EXPECT_EQ(m.GetVertexCount(), 35u);
    gsk::MeshChange change;
    ASSERT_TRUE(tracker.EndChange(change, true));
    change.Apply(*surface, false, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(m), before);
    change.Apply(*surface, true, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(m), after);
}

} // namespace
