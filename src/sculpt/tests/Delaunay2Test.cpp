// Constrained Delaunay triangulator: statuses, the Delaunay property and
// constraint presence on seeded random inputs with holes, degenerate inputs
// (collinear runs, grids, duplicates), mesh extraction and result queries.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/TriangulationChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

using namespace gsk;
using tri_checks::P;

namespace {

struct DebugText {
    std::ostringstream text;
    DebugText()
    {
        qvt_debug::get_outputter()->use_stream(&text);
        qvt_debug::set_message_level("general", 1);
    }
    ~DebugText()
    {
        qvt_debug::set_message_level("general", 0);
        qvt_debug::get_outputter()->use_stdout();
    }
    bool has(const std::string& s) const { return text.str().find(s) != std::string::npos; }
};

struct Input {
    Input() = default;
    Input(std::vector<P> vPoints, std::vector<std::pair<int, int>> vConstraints = {})
        : points(std::move(vPoints)), constraints(std::move(vConstraints))
    {
    }
    std::vector<P> points;
    std::vector<std::pair<int, int>> constraints;
    std::vector<P> holeSeeds;
    bool removeOutside = false;
    int queryType = 3;
    double epsilon = -0.0;  // -0.0: keep the default
};

template <typename Real>
struct Outcome {
    bool ok = false;
    int status = -1;
    tri_checks::Result result;
};

template <typename Real>
Outcome<Real> Triangulate(const Input& in, Delaunay2<Real>* pTriangulator = nullptr)
{
    Delaunay2<Real> local;
    Delaunay2<Real>& d = pTriangulator ? *pTriangulator : local;
    for (std::size_t i = 0; i < in.points.size(); ++i)
        d.AddVertex(typename Delaunay2<Real>::Point(Real(in.points[i].x), Real(in.points[i].y)), int(i) + 100);
    for (const auto& c : in.constraints)
        d.AddConstraintEdge(c.first, c.second);
    for (const P& s : in.holeSeeds)
        d.AddHoleSeed(typename Delaunay2<Real>::Point(Real(s.x), Real(s.y)));
    typename Delaunay2<Real>::Options options;
    options.RemoveOutside = in.removeOutside;
    options.QueryType = in.queryType;
    if (!std::signbit(in.epsilon) || in.epsilon != 0)
        options.Epsilon = Real(in.epsilon);
    d.SetOptions(options);
    Outcome<Real> run;
    run.ok = d.Compute(&run.status);
    // The result in the coordinates the triangulator stored.
    for (std::size_t i = 0; i < in.points.size(); ++i)
        run.result.points.push_back({double(Real(in.points[i].x)), double(Real(in.points[i].y))});
    if (run.ok) {
        const int n = d.GetSimplexQuantity();
        run.result.indices.assign(d.GetIndices(), d.GetIndices() + 3 * n);
        run.result.adjacency.assign(d.GetAdjacencies(), d.GetAdjacencies() + 3 * n);
    }
    return run;
}

std::vector<P> RandomPoints(std::mt19937& rng, int n, double lo, double hi)
{
    std::uniform_real_distribution<double> u(lo, hi);
    std::vector<P> points;
    for (int i = 0; i < n; ++i)
        points.push_back({u(rng), u(rng)});
    return points;
}

// Square [0,1]^2 with `perSide` points on each side (collinear runs), the
// boundary closed by constraint edges.
void AddSquareBoundary(Input& in, int perSide)
{
    const int first = int(in.points.size());
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < perSide; ++k) {
            const double t = double(k) / perSide;
            const P corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const P& a = corners[side];
            const P& b = corners[(side + 1) % 4];
            in.points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    const int count = 4 * perSide;
    for (int k = 0; k < count; ++k)
        in.constraints.emplace_back(first + k, first + (k + 1) % count);
}

// A closed loop of constraint edges around (cx, cy); returns its polygon.
std::vector<P> AddLoop(Input& in, double cx, double cy, double radius, int corners, std::mt19937& rng)
{
    std::uniform_real_distribution<double> wobble(0.8, 1.0);
    std::vector<P> polygon;
    const int first = int(in.points.size());
    for (int k = 0; k < corners; ++k) {
        const double angle = 2 * M_PI * k / corners;
        const double r = radius * wobble(rng);
        polygon.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
        in.points.push_back(polygon.back());
    }
    for (int k = 0; k < corners; ++k)
        in.constraints.emplace_back(first + k, first + (k + 1) % corners);
    return polygon;
}

// Convex hull area (monotone chain).
long double HullArea(std::vector<P> points)
{
    std::sort(points.begin(), points.end(), [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<P> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const P& p : points) {
            while (hull.size() >= start + 2 && tri_checks::Orient(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return tri_checks::PolygonArea(hull);
}

} // namespace

// ---- statuses ----------------------------------------------------------------

TEST(Delaunay2Compute, StatusTable)
{
    struct Case {
        const char* name;
        Input input;
        double epsilon;
        bool ok;
        int status;
        int triangles;
    };
    const std::vector<Case> cases = {
        {"no vertices", {}, 0, false, 0, 0},
        {"negative epsilon", {{{0, 0}, {1, 0}, {0, 1}}}, -1, false, 0, 0},
        {"one vertex", {{{0.5, 0.5}}}, 0, false, 1, 0},
        {"two vertices", {{{0, 0}, {1, 1}}}, 0, false, 1, 0},
        {"all collinear", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}, 0, false, 1, 0},
        {"duplicate corner", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 0}}}, 0, false, 4, 0},
        {"unit square", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 0, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Delaunay2<double> d;
        Input input = c.input;
        if (c.epsilon < 0)
            input.epsilon = c.epsilon;
        const Outcome<double> run = Triangulate<double>(input, &d);
        EXPECT_EQ(run.ok, c.ok);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(d.GetSimplexQuantity(), c.triangles);
    }
}

TEST(Delaunay2Compute, DuplicateIsReportedByIndexAndFailsAfterAllVertices)
{
    DebugText debug;
    const Outcome<double> run = Triangulate<double>({{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 0}}});
    EXPECT_FALSE(run.ok);
    EXPECT_TRUE(debug.has("[Delaunay2D] vertex 4=(")) << debug.text.str();
    EXPECT_TRUE(debug.has("vertex quantity 8-3  != unique quantity 4")) << debug.text.str();
}

TEST(Delaunay2Compute, UnitSquareGivesTwoLinkedCounterclockwiseTriangles)
{
    const Outcome<double> run = Triangulate<double>({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.result.Count(), 2);
    EXPECT_TRUE(tri_checks::AllCounterclockwise(run.result));
    EXPECT_TRUE(tri_checks::AdjacencyConsistent(run.result));
    int linked = 0;
    for (int a : run.result.adjacency)
        linked += a >= 0;
    EXPECT_EQ(linked, 2);
}

TEST(Delaunay2Compute, SecondComputeIsRefused)
{
    AssertCapture capture;
    Delaunay2<double> d;
    ASSERT_TRUE(Triangulate<double>({{{0, 0}, {1, 0}, {0, 1}}}, &d).ok);
    int status = -1;
    EXPECT_FALSE(d.Compute(&status));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(capture.reports.empty());
}

// ---- Delaunay property on random inputs, every predicate kind ------------------

template <typename Real>
void CheckRandomDelaunay(int queryType, unsigned seed)
{
    std::mt19937 rng(seed);
    Input in;
    in.points = RandomPoints(rng, 150, -3.0, 5.0);
    in.queryType = queryType;
    const Outcome<Real> run = Triangulate<Real>(in);
    ASSERT_TRUE(run.ok) << "status " << run.status;
    EXPECT_TRUE(tri_checks::AllCounterclockwise(run.result));
    EXPECT_TRUE(tri_checks::AdjacencyConsistent(run.result));
    EXPECT_TRUE(tri_checks::EmptyCircumcircles(run.result));
    // The triangles tile the convex hull.
    const long double hull = HullArea(run.result.points);
    EXPECT_NEAR(double(tri_checks::Area(run.result)), double(hull), 1e-9 * double(hull));
}

TEST(Delaunay2Random, EveryPredicateKindGivesTheDelaunayTriangulationOfTheHull)
{
    for (int queryType : {0, 1, 2, 3, 4, 17}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "query " << queryType << " seed " << seed);
            CheckRandomDelaunay<double>(queryType, seed);
            // The integer kinds see 1/65536 of the box as one unit; random
            // float points stay far apart enough for that.
            CheckRandomDelaunay<float>(queryType, seed);
        }
    }
}

// ---- constraints and holes on random inputs ------------------------------------

TEST(Delaunay2Random, ConstrainedSquareWithHolesKeepsConstraintsAndRing)
{
    for (int queryType : {2, 3, 4}) {
        for (unsigned seed : {11u, 12u, 13u, 14u}) {
            SCOPED_TRACE(::testing::Message() << "query " << queryType << " seed " << seed);
            std::mt19937 rng(seed);
            Input in;
            in.queryType = queryType;
            in.removeOutside = true;
            AddSquareBoundary(in, 5);
            const auto hole1 = AddLoop(in, 0.3, 0.3, 0.15, 7, rng);
            const auto hole2 = AddLoop(in, 0.7, 0.65, 0.2, 9, rng);
            in.holeSeeds = {{0.3, 0.3}, {0.7, 0.65}};
            // Interior points, some of them inside the holes.
            for (const P& p : RandomPoints(rng, 120, 0.02, 0.98))
                in.points.push_back(p);

            const Outcome<double> run = Triangulate<double>(in);
            ASSERT_TRUE(run.ok) << "status " << run.status;
            EXPECT_TRUE(tri_checks::HasEdges(run.result, in.constraints));
            EXPECT_TRUE(tri_checks::AllCounterclockwise(run.result));
            EXPECT_TRUE(tri_checks::AdjacencyConsistent(run.result));
            EXPECT_TRUE(tri_checks::EmptyCircumcircles(run.result, in.constraints));
            const long double expected = 1 - tri_checks::PolygonArea(hole1) - tri_checks::PolygonArea(hole2);
            EXPECT_NEAR(double(tri_checks::Area(run.result)), double(expected), 1e-9);
        }
    }
}

TEST(Delaunay2Holes, NestedLoopsWithSeedKeepOnlyTheRing)
{
    std::mt19937 rng(5);
    Input in;
    in.removeOutside = true;
    const auto outer = AddLoop(in, 0, 0, 2, 12, rng);
    const auto inner = AddLoop(in, 0, 0, 0.7, 6, rng);
    in.holeSeeds = {{0, 0}, {0.01, 0.0}};  // two seeds, one region
    const Outcome<double> run = Triangulate<double>(in);
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(tri_checks::HasEdges(run.result, in.constraints));
    EXPECT_NEAR(double(tri_checks::Area(run.result)),
                double(tri_checks::PolygonArea(outer) - tri_checks::PolygonArea(inner)), 1e-12);
}

TEST(Delaunay2Holes, SquareHoleWithoutOuterRemovalKeepsTheHull)
{
    Input in;
    in.points = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
    in.constraints = {{4, 5}, {5, 6}, {6, 7}, {7, 4}};
    in.holeSeeds = {{1.5, 1.5}};
    const Outcome<double> run = Triangulate<double>(in);
    ASSERT_TRUE(run.ok);
    EXPECT_NEAR(double(tri_checks::Area(run.result)), 9.0 - 1.0, 1e-12);
    EXPECT_TRUE(tri_checks::AdjacencyConsistent(run.result));
}

// A hole region that constraint edges do not close would flood out to the
// super-triangle and take every triangle with it; it is left in place.
TEST(Delaunay2Holes, UnclosedHoleRegionIsNotOpened)
{
    DebugText debug;
    Input in;
    in.points = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
    in.constraints = {{4, 5}, {5, 6}, {6, 7}};  // the side 7-4 is missing
    in.holeSeeds = {{1.5, 1.5}};
    const Outcome<double> run = Triangulate<double>(in);
    ASSERT_TRUE(run.ok) << "status " << run.status;
    EXPECT_NEAR(double(tri_checks::Area(run.result)), 9.0, 1e-12);
    EXPECT_TRUE(debug.has("hole 0 at seed point (1.500000,1.500000) is not closed")) << debug.text.str();
}

TEST(Delaunay2Holes, SeedOutsideTheSuperTriangleIsReported)
{
    DebugText debug;
    Input in;
    in.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    in.holeSeeds = {{100, 100}};
    const Outcome<double> run = Triangulate<double>(in);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.result.Count(), 2);
    EXPECT_TRUE(debug.has("failed to open hole 0 at seed point (100.000000,100.000000)")) << debug.text.str();
}

TEST(Delaunay2Holes, OuterRemovalWithoutClosedBoundaryLeavesNothing)
{
    Input in;
    in.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    in.constraints = {{0, 1}, {1, 2}};
    in.removeOutside = true;
    const Outcome<double> run = Triangulate<double>(in);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.status, 1);
}

// ---- constraint insertion -----------------------------------------------------

TEST(Delaunay2Constraints, ExistingEdgeAndFlipAndLongEdge)
{
    struct Case {
        const char* name;
        Input input;
    };
    std::mt19937 rng(9);
    Input longEdge;
    longEdge.points = {{0, 0.5}, {1, 0.5}};
    for (const P& p : RandomPoints(rng, 60, 0.05, 0.95))
        if (std::fabs(p.y - 0.5) > 0.01)
            longEdge.points.push_back(p);
    longEdge.constraints = {{0, 1}};
    const std::vector<Case> cases = {
        {"already an edge", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 1}, {1, 0}}}},
        // The Delaunay diagonal of this kite is 1-3; forcing 0-2 flips it.
        {"one flip", {{{0, 0}, {1, -0.3}, {2, 0}, {1, 0.3}}, {{0, 2}}}},
        {"long edge", longEdge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome<double> run = Triangulate<double>(c.input);
        ASSERT_TRUE(run.ok) << run.status;
        EXPECT_TRUE(tri_checks::HasEdges(run.result, c.input.constraints));
        EXPECT_TRUE(tri_checks::EmptyCircumcircles(run.result, c.input.constraints));
        EXPECT_TRUE(tri_checks::AllCounterclockwise(run.result));
        EXPECT_TRUE(tri_checks::AdjacencyConsistent(run.result));
        EXPECT_NEAR(double(tri_checks::Area(run.result)), double(HullArea(run.result.points)), 1e-12);
    }
}

// A constraint through another vertex makes the crossed region meet itself
// there; the insertion cannot split it into two loops after removing the
// crossed triangles. That result would have a hole along the edge, so it
// must never come back as a success.
TEST(Delaunay2Constraints, ConstraintThroughAVertexIsNeverAHoledSuccess)
{
    DebugText debug;
    Input in;
    in.points = {{0, 0}, {1, 0}, {2, 0}, {0.5, 0.3}, {0.5, -0.3}, {1.5, 0.3}, {1.5, -0.3}, {1, 1}, {1, -1}};
    in.constraints = {{0, 2}};
    const Outcome<double> run = Triangulate<double>(in);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.status, 5);
    EXPECT_TRUE(debug.has("failed to insert edge 0 2")) << debug.text.str();
    EXPECT_TRUE(debug.has("edge 0 2 left a hole")) << debug.text.str();
}

TEST(Delaunay2Constraints, DegenerateConstraintIsSkippedAndReported)
{
    DebugText debug;
    Input in;
    in.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    in.constraints = {{2, 2}};
    const Outcome<double> run = Triangulate<double>(in);
    EXPECT_TRUE(run.ok);
    EXPECT_TRUE(debug.has("failed to insert edge 2 2")) << debug.text.str();
}

// ---- degenerate inputs -----------------------------------------------------------

TEST(Delaunay2Degenerate, GridsAndCollinearRunsTriangulateTheirHull)
{
    for (int queryType : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "query " << queryType);
        Input grid;
        grid.queryType = queryType;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                grid.points.push_back({x * 0.125, y * 0.125});
        Outcome<double> run = Triangulate<double>(grid);
        ASSERT_TRUE(run.ok) << run.status;
        EXPECT_EQ(run.result.Count(), 2 * 8 * 8);
        EXPECT_TRUE(tri_checks::AllCounterclockwise(run.result));
        EXPECT_TRUE(tri_checks::AdjacencyConsistent(run.result));
        EXPECT_NEAR(double(tri_checks::Area(run.result)), 1.0, 1e-12);

        // A long collinear run plus one point off the line: a fan.
        Input fan;
        fan.queryType = queryType;
        for (int k = 0; k < 20; ++k)
            fan.points.push_back({k / 19.0, 0});
        fan.points.push_back({0.5, 0.3});
        run = Triangulate<double>(fan);
        ASSERT_TRUE(run.ok) << run.status;
        EXPECT_EQ(run.result.Count(), 19);
        EXPECT_TRUE(tri_checks::AllCounterclockwise(run.result));
    }
}

TEST(Delaunay2Degenerate, ExactKindsSeparatePointsFarBelowTheBoxSize)
{
    for (int queryType : {2, 4}) {
        SCOPED_TRACE(::testing::Message() << "query " << queryType);
        Input in;
        in.points = {{0, 0}, {1, 0}, {1e-9, 0}, {0, 1}, {1e-9, 1e-9}};
        in.queryType = queryType;
        const Outcome<double> run = Triangulate<double>(in);
        ASSERT_TRUE(run.ok) << run.status;
        EXPECT_TRUE(tri_checks::AllCounterclockwise(run.result));
        EXPECT_TRUE(tri_checks::AdjacencyConsistent(run.result));
        EXPECT_NEAR(double(tri_checks::Area(run.result)), 0.5, 1e-15);
    }
}

// ---- extraction and queries --------------------------------------------------------

TEST(Delaunay2Results, ExtractMeshAppendsPositionsUVsAndTriangles)
{
    Delaunay2<double> d;
    ASSERT_TRUE(Triangulate<double>({{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}, &d).ok);
    VFTriangleMesh mesh;
    mesh.AppendVertex(Vector3f(9, 9, 9));
    const Vector3f normal(0, -1, 0);
    d.ExtractMesh(mesh, &normal, 0, 2);
    ASSERT_EQ(mesh.GetVertexCount(), 5u);
    Vector3f p;
    mesh.GetVertex(3, p);
    EXPECT_EQ(p, Vector3f(2, 0, 1));
    EXPECT_EQ(mesh.GetVertexUV(3), Vector2f(2, 1));
    EXPECT_EQ(mesh.GetTriangleCount(), 2u);
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
        const unsigned* v = mesh.GetTriangle(t);
        for (int j = 0; j < 3; ++j)
            EXPECT_GE(v[j], 1u);
    }
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
}

TEST(Delaunay2Results, LocateRecordsTheExitEdgeAndNeighbourQueriesCheckRange)
{
    Delaunay2<double> d;
    ASSERT_TRUE(Triangulate<double>({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, &d).ok);
    const int inside = d.LocateTriangleIndex({0.9, 0.2});
    ASSERT_GE(inside, 0);
    int v0, v1, opposite;
    EXPECT_EQ(d.GetExitEdge(v0, v1, opposite), -1);

    EXPECT_EQ(d.LocateTriangleIndex({0.5, -1}), -1);
    const int slot = d.GetExitEdge(v0, v1, opposite);
    EXPECT_EQ(std::set<int>({v0, v1}), std::set<int>({0, 1}));
    int corners[3];
    ASSERT_TRUE(d.GetTriangleVertexIndices(d.GetPath()[d.GetPathEnd()], corners));
    EXPECT_EQ(corners[slot], opposite);

    int adjacent[3] = {7, 7, 7};
    EXPECT_FALSE(d.GetTriangleNeighbors(-1, adjacent));
    EXPECT_FALSE(d.GetTriangleNeighbors(d.GetSimplexQuantity(), adjacent));
    EXPECT_EQ(adjacent[0], 7);
    EXPECT_FALSE(d.GetTriangleVertexIndices(d.GetSimplexQuantity(), corners));

    double bary[3];
    ASSERT_TRUE(d.ComputeBarycentrics(inside, {0.9, 0.2}, bary));
    EXPECT_NEAR(bary[0] + bary[1] + bary[2], 1.0, 1e-12);
    Delaunay2<double>::Point rebuilt(0, 0), corner[3];
    d.GetTriangleVertices(inside, corner);
    for (int j = 0; j < 3; ++j)
        rebuilt += corner[j] * bary[j];
    EXPECT_NEAR(rebuilt.X(), 0.9, 1e-12);
    EXPECT_NEAR(rebuilt.Y(), 0.2, 1e-12);
}

TEST(Delaunay2Results, HullEdgesOfOneTriangleAreItsDirectedEdges)
{
    Delaunay2<double> d;
    ASSERT_TRUE(Triangulate<double>({{{0, 0}, {1, 0}, {0, 1}}}, &d).ok);
    int count = 0;
    int* edges = nullptr;
    ASSERT_TRUE(d.GetHullEdges(count, edges));
    ASSERT_EQ(count, 3);
    const int* v = d.GetIndices();
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(edges[2 * j], v[j]);
        EXPECT_EQ(edges[2 * j + 1], v[(j + 1) % 3]);
    }
    delete[] edges;

    Delaunay2<double> empty;
    AssertCapture capture;
    EXPECT_FALSE(empty.GetHullEdges(count, edges));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(edges, nullptr);
}

TEST(Delaunay2Results, TagsAndConstraintStorage)
{
    Delaunay2<float> d;
    EXPECT_EQ(d.AddVertex({0, 0}, 42), 0);
    EXPECT_EQ(d.AddVertex({1, 0}, -7), 1);
    EXPECT_EQ(d.GetVertexTag(0), 42);
    EXPECT_EQ(d.GetVertexTag(1), -7);
    const Delaunay2<float>::Point points[3] = {{0, 0}, {1, 0}, {0, 1}};
    Delaunay2<float> fresh;
    fresh.SetVertices(3, points);
    EXPECT_EQ(fresh.GetVertexTag(2), 0);
    EXPECT_TRUE(fresh.Compute());
    EXPECT_EQ(fresh.GetSimplexQuantity(), 1);
}

TEST(Delaunay2Results, ClearAllowsASecondTriangulation)
{
    Delaunay2<double> d;
    Input holed;
    holed.points = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
    holed.constraints = {{4, 5}, {5, 6}, {6, 7}, {7, 4}};
    holed.holeSeeds = {{1.5, 1.5}};
    ASSERT_TRUE(Triangulate<double>(holed, &d).ok);
    d.Clear();
    // The earlier constraints must not act as barriers any more.
    Input plain;
    plain.points = holed.points;
    plain.holeSeeds = {{1.5, 1.5}};
    const Outcome<double> run = Triangulate<double>(plain, &d);
    ASSERT_TRUE(run.ok);
    EXPECT_NEAR(double(tri_checks::Area(run.result)), 9.0, 1e-12);
}

TEST(Delaunay2Debug, ChecksStaySilentOnAConsistentComputation)
{
    AssertCapture capture;
    std::mt19937 rng(21);
    Input in;
    in.removeOutside = true;
    AddSquareBoundary(in, 3);
    AddLoop(in, 0.5, 0.5, 0.2, 5, rng);
    in.holeSeeds = {{0.5, 0.5}};
    for (const P& p : RandomPoints(rng, 30, 0.05, 0.95))
        if (std::hypot(p.x - 0.5, p.y - 0.5) > 0.25)
            in.points.push_back(p);
    Delaunay2<double> d;
    d.SetDebugCheck(true);
    d.SetDebugDump(true);
    ASSERT_TRUE(Triangulate<double>(in, &d).ok);
    EXPECT_TRUE(capture.reports.empty()) << capture.reports.front();
}
