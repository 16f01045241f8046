// Plane-complex filling: nesting regions and levels, the even-odd fill of
// nested polygons, orientation independence, vertex mapping and failures.

#include "sculpt/libgeometry/geometry/Polygon2.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/PlaneComplexTriangulation.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {
Polygon2d Square(double x0, double y0, double side, bool clockwise = false)
{
    std::vector<Wm4::Vector2<double>> points = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    if (clockwise)
        std::reverse(points.begin(), points.end());
    return Polygon2d(points);
}

// Signed area of the mesh's triangles in the xy plane.
double SignedArea(const VFTriangleMesh& mesh, const std::vector<unsigned>& triangles)
{
    double sum = 0;
    for (unsigned t : triangles) {
        Vector3f p[3];
        const unsigned* v = mesh.GetTriangle(t);
        for (int c = 0; c < 3; ++c)
            mesh.GetVertex(v[c], p[c]);
        sum += 0.5 * ((p[1].X() - p[0].X()) * (p[2].Y() - p[0].Y()) - (p[1].Y() - p[0].Y()) * (p[2].X() - p[0].X()));
    }
    return sum;
}

bool AllCounterclockwise(const VFTriangleMesh& mesh, const std::vector<unsigned>& triangles)
{
    for (unsigned t : triangles)
        if (SignedArea(mesh, {t}) <= 0)
            return false;
    return true;
}
} // namespace

TEST(PlaneComplexRegions, RegionTable)
{
    struct Case {
        const char* name;
        std::vector<Polygon2d> polygons;
        std::vector<std::vector<unsigned>> polygonsOfRegion;
        std::vector<std::vector<std::vector<unsigned>>> levels;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}, {}},
        {"one", {Square(0, 0, 1)}, {{0}}, {{{0}}}},
        {"two holes and an island",
         {Square(0, 0, 10), Square(1, 1, 3), Square(5, 5, 4), Square(6, 6, 1)},
         {{1, 2, 3, 0}},
         {{{0}, {1, 2}, {3}}}},
        {"two squares with a hole each",
         {Square(0, 0, 3), Square(10, 0, 3), Square(11, 1, 1), Square(1, 1, 1)},
         {{3, 0}, {2, 1}},
         {{{0}, {3}}, {{1}, {2}}}},
        {"coincident polygons end the level loop",
         {Square(0, 0, 10), Square(1, 1, 2), Square(1, 1, 2)},
         {{1, 2, 0}},
         {{{0}, {1, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlaneComplexRegion> regions;
        ComputePlaneComplexRegions(c.polygons, regions);
        ASSERT_EQ(regions.size(), c.polygonsOfRegion.size());
        for (std::size_t r = 0; r < regions.size(); ++r) {
            EXPECT_EQ(regions[r].vPolygons, c.polygonsOfRegion[r]);
            EXPECT_EQ(regions[r].vLevels, c.levels[r]);
        }
    }
}

TEST(PlaneComplexTriangulation, EvenOddFillTable)
{
    struct Case {
        const char* name;
        std::vector<Polygon2d> polygons;
        double area;
    };
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"square with a hole", {Square(0, 0, 4), Square(1, 1, 2)}, 16 - 4},
        {"hole with an island", {Square(0, 0, 10), Square(2, 2, 6), Square(4, 4, 2)}, 100 - 36 + 4},
        {"clockwise input", {Square(0, 0, 4, true), Square(1, 1, 2, true)}, 16 - 4},
        {"two disjoint squares", {Square(0, 0, 1), Square(5, 0, 2)}, 1 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh mesh;
        std::vector<unsigned> triangles;
        ASSERT_TRUE(TriangulatePlaneComplex(c.polygons, {}, mesh, &triangles));
        EXPECT_NEAR(SignedArea(mesh, triangles), c.area, 1e-4);
        EXPECT_TRUE(AllCounterclockwise(mesh, triangles));
        EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
        unsigned points = 0;
        for (const Polygon2d& p : c.polygons)
            points += p.VertexCount();
        EXPECT_EQ(mesh.GetVertexCount(), points);
    }
}

TEST(PlaneComplexTriangulation, DisjointRegionsAreListedInRegionOrder)
{
    VFTriangleMesh mesh;
    std::vector<unsigned> triangles = {12345};
    ASSERT_TRUE(TriangulatePlaneComplex({Square(0, 0, 1), Square(5, 0, 2)}, {}, mesh, &triangles));
    ASSERT_EQ(triangles.size(), 5u);
    EXPECT_EQ(triangles[0], 12345u);
    EXPECT_NEAR(SignedArea(mesh, {triangles[1], triangles[2]}), 1.0, 1e-6);
}

TEST(PlaneComplexTriangulation, MappingJoinsExistingVertices)
{
    VFTriangleMesh mesh;
    std::vector<unsigned> ids;
    for (int k = 0; k < 8; ++k)
        ids.push_back(mesh.AppendVertex(Vector3f(float(k), 0, 0)));
    const std::vector<Polygon2d> polygons = {Square(0, 0, 4), Square(1, 1, 2)};
    const std::vector<std::vector<unsigned>> mapping = {{ids[0], ids[1], ids[2], ids[3]}, {ids[4], ids[5], ids[6], ids[7]}};
    std::vector<unsigned> triangles;
    ASSERT_TRUE(TriangulatePlaneComplex(polygons, mapping, mesh, &triangles));
    EXPECT_EQ(mesh.GetVertexCount(), 8u);
    EXPECT_EQ(triangles.size(), 8u);
}

TEST(PlaneComplexTriangulation, ShortMappingIsRefusedWithoutReadingPastIt)
{
    AssertCapture capture;
    VFTriangleMesh mesh;
    for (int k = 0; k < 4; ++k)
        mesh.AppendVertex(Vector3f(float(k), 0, 0));
    std::vector<unsigned> triangles;
    EXPECT_FALSE(TriangulatePlaneComplex({Square(0, 0, 1)}, {{0, 1, 2}}, mesh, &triangles));
    EXPECT_TRUE(triangles.empty());
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);
    EXPECT_FALSE(capture.reports.empty());
}

TEST(PlaneComplexTriangulation, SharedPointMakesTheRegionFail)
{
    VFTriangleMesh mesh;
    std::vector<unsigned> triangles;
    // The hole touches the outer square at (0, 0): a duplicate point.
    EXPECT_FALSE(TriangulatePlaneComplex({Square(0, 0, 4), Square(0, 0, 2)}, {}, mesh, &triangles));
    EXPECT_TRUE(triangles.empty());
}

TEST(PlaneComplexTriangulation, MappingOntoOneVertexSkipsThatTriangle)
{
    AssertCapture capture;
    VFTriangleMesh mesh;
    for (int k = 0; k < 3; ++k)
        mesh.AppendVertex(Vector3f(float(k), 0, 0));
    std::vector<unsigned> triangles;
    EXPECT_TRUE(TriangulatePlaneComplex({Square(0, 0, 1)}, {{0, 1, 2, 2}}, mesh, &triangles));
    EXPECT_EQ(triangles.size(), 1u);
    EXPECT_FALSE(capture.reports.empty());
}

TEST(PlaneComplexTriangulation, RefinedFillKeepsItsBorderAndArea)
{
    // A 4 x 4 square with a 2 x 2 hole, their sides in steps of 0.25,
    // filled, then remeshed to edges of at most 0.5: the border loops stay
    // as they were, the area too.
    auto dense = [](double x0, double y0, double side) {
        std::vector<Wm4::Vector2<double>> points;
        const int n = int(side / 0.25);
        const double corners[5][2] = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}, {x0, y0}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < n; ++i) {
                const double t = double(i) / n;
                points.push_back({corners[c][0] + t * (corners[c + 1][0] - corners[c][0]),
                                  corners[c][1] + t * (corners[c + 1][1] - corners[c][1])});
            }
        return Polygon2d(points);
    };
    VFTriangleMesh mesh;
    std::vector<unsigned> fill;
    ASSERT_TRUE(TriangulatePlaneComplex({dense(0, 0, 4), dense(1, 1, 2)}, {}, mesh, &fill));
    const double area = SignedArea(mesh, fill);
    const unsigned nBorder = mesh.GetVertexCount();
    RefinePlaneComplexFill(mesh, fill, 0.5f);
    EXPECT_GT(fill.size(), 60u);
    EXPECT_NEAR(SignedArea(mesh, fill), area, 1e-3);
    EXPECT_TRUE(AllCounterclockwise(mesh, fill));
    for (unsigned v = 0; v < nBorder; ++v) {
        ASSERT_TRUE(mesh.IsVertex(v));
        EXPECT_TRUE(mesh.IsBoundaryVertex(v)) << v;
    }
    float longest = 0;
    for (unsigned e : mesh.Edges()) {
        unsigned ev[2];
        mesh.GetEdge(e, ev);
        Vector3f a, b;
        mesh.GetVertex(ev[0], a);
        mesh.GetVertex(ev[1], b);
        if (!mesh.IsBoundaryEdge(e))
            longest = std::max(longest, (a - b).Length());
    }
    EXPECT_LT(longest, 0.5f * 1.5f);
    EXPECT_TRUE(meshcheck::FindMeshProblems(mesh).empty());
}
