// The whole replace patch on small surfaces: a flat grid whose middle is
// replaced by finer, coarser, shifted and turned grids, a grid with two
// holes, and a hemisphere whose cap is replaced by a denser cap. Each
// result must be a consistent manifold mesh that is closed along the seam:
// its only open edges are the edit mesh's own border, a flat result covers
// exactly the original area (no gap, no overlap) and no triangle is turned
// over. Failures give the edit mesh back unchanged, and a change record
// taken around a replacement undoes it exactly.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"
#include "support/MeshState.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace gsk;

namespace {
constexpr float kPi = 3.14159265f;

// A grid of nx x ny cells of the given step, turned by fAngle about
// vCentre, as a patch surface.
boost::shared_ptr<GSurface> GridPatch(Vector3f vOrigin, float fStep, unsigned nx, unsigned ny, float fAngle = 0,
                                      Vector3f vCentre = Vector3f(3, 3, 0))
{
    auto patch = boost::make_shared<GSurface>();
    VFTriangleMesh& m = patch->Mesh();
    const float c = std::cos(fAngle), s = std::sin(fAngle);
    for (unsigned i = 0; i <= ny; ++i)
        for (unsigned j = 0; j <= nx; ++j) {
            const Vector3f p = vOrigin + Vector3f(fStep * float(j), fStep * float(i), 0) - vCentre;
            m.AppendVertex(vCentre + Vector3f(c * p.X() - s * p.Y(), s * p.X() + c * p.Y(), 0), nullptr);
        }
    for (unsigned i = 0; i < ny; ++i)
        for (unsigned j = 0; j < nx; ++j) {
            const unsigned a = i * (nx + 1) + j, b = a + 1, d = a + nx + 2, e = a + nx + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, e);
        }
    for (unsigned v : m.Vertices())
        m.SetNormal(v, Vector3f(0, 0, 1));
    return patch;
}

// Triangles of the n x n unit grid whose cells lie in [i0, i1) x [j0, j1).
std::vector<unsigned> GridCells(unsigned n, unsigned i0, unsigned i1, unsigned j0, unsigned j1)
{
    std::vector<unsigned> tris;
    for (unsigned i = i0; i < i1; ++i)
        for (unsigned j = j0; j < j1; ++j) {
            tris.push_back(2 * (i * n + j));
            tris.push_back(2 * (i * n + j) + 1);
        }
    return tris;
}

void SetUpNormals(VFTriangleMesh& m)
{
    for (unsigned v : m.Vertices())
        m.SetNormal(v, Vector3f(0, 0, 1));
}

std::size_t BoundaryEdges(const VFTriangleMesh& m)
{
    std::size_t n = 0;
    for (unsigned e : m.Edges())
        n += m.IsBoundaryEdge(e);
    return n;
}

double Area(const VFTriangleMesh& m)
{
    double area = 0;
    for (unsigned t : m.Triangles()) {
        Vector3f p[3];
        m.GetTriVertices(t, p);
        area += 0.5 * double((p[1] - p[0]).Cross(p[2] - p[0]).Length());
    }
    return area;
}

// Every triangle's normal agrees with the outward direction at its centre.
::testing::AssertionResult NoTriangleTurnedOver(const VFTriangleMesh& m, Vector3f (*outward)(const Vector3f&))
{
    for (unsigned t : m.Triangles()) {
        Vector3f p[3];
        m.GetTriVertices(t, p);
        const Vector3f n = (p[1] - p[0]).Cross(p[2] - p[0]);
        const Vector3f c = (p[0] + p[1] + p[2]) / 3.0f;
        if (n.Dot(outward(c)) <= 0)
            return ::testing::AssertionFailure() << "triangle " << t << " is turned over or degenerate";
    }
    return ::testing::AssertionSuccess();
}

Vector3f Up(const Vector3f&)
{
    return Vector3f(0, 0, 1);
}

Vector3f Radial(const Vector3f& p)
{
    return p;
}

// Edit mesh and region for the grid cases.
struct GridCase {
    std::string name;
    std::vector<unsigned> roi;
    std::size_t loops;
    boost::shared_ptr<GSurface> (*patch)();
};

std::vector<GridCase> GridCases()
{
    const std::vector<unsigned> middle = GridCells(6, 2, 4, 2, 4);
    std::vector<unsigned> twoHoles = GridCells(6, 1, 2, 1, 3);
    const std::vector<unsigned> second = GridCells(6, 4, 5, 3, 5);
    twoHoles.insert(twoHoles.end(), second.begin(), second.end());
    return {
        {"finer, aligned", middle, 1, [] { return GridPatch(Vector3f(1, 1, 0), 0.5f, 8, 8); }},
        {"finer, shifted", middle, 1, [] { return GridPatch(Vector3f(1.13f, 0.87f, 0), 0.5f, 9, 9); }},
        {"finer, turned", middle, 1, [] { return GridPatch(Vector3f(0.6f, 0.6f, 0), 0.4f, 12, 12, 0.35f); }},
        {"coarser, shifted", middle, 1, [] { return GridPatch(Vector3f(0.3f, 0.45f, 0), 1.7f, 3, 3); }},
        {"coarser, turned", middle, 1, [] { return GridPatch(Vector3f(0.2f, 0.2f, 0), 1.4f, 4, 4, 0.5f); }},
        // The hole lies inside one triangle: only the stitch polygon is kept.
        {"one enclosing triangle", middle, 1, [] { return GridPatch(Vector3f(-10, -4, 0), 30, 1, 1); }},
        {"two holes", twoHoles, 2, [] { return GridPatch(Vector3f(0.31f, 0.29f, 0), 0.45f, 12, 12); }},
    };
}

struct GridEdit {
    VFTriangleMesh edit;
    GridEdit()
    {
        meshfix::Grid(edit, 6);
        SetUpNormals(edit);
    }
};

// A hemisphere of unit radius: pole, nRings rings of nSegments vertices,
// outward winding; its open border is the equator.
void Hemisphere(VFTriangleMesh& m, unsigned nRings, unsigned nSegments)
{
    m.AppendVertex(Vector3f(0, 0, 1), nullptr);
    for (unsigned k = 1; k <= nRings; ++k) {
        const float theta = 0.5f * kPi * float(k) / float(nRings);
        for (unsigned j = 0; j < nSegments; ++j) {
            const float phi = 2 * kPi * float(j) / float(nSegments);
            m.AppendVertex(Vector3f(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)),
                           nullptr);
        }
    }
    auto ring = [&](unsigned k, unsigned j) { return 1 + (k - 1) * nSegments + j % nSegments; };
    for (unsigned j = 0; j < nSegments; ++j)
        m.AppendTriangle(0, ring(1, j), ring(1, j + 1));
    for (unsigned k = 1; k < nRings; ++k)
        for (unsigned j = 0; j < nSegments; ++j) {
            m.AppendTriangle(ring(k, j), ring(k + 1, j), ring(k + 1, j + 1));
            m.AppendTriangle(ring(k, j), ring(k + 1, j + 1), ring(k, j + 1));
        }
    for (unsigned v : m.Vertices()) {
        Vector3f p;
        m.GetVertex(v, p);
        m.SetNormal(v, p);
    }
}

// A dense cap of the unit sphere over the disc of radius fRadius: a grid
// lifted onto the sphere.
boost::shared_ptr<GSurface> SphereCapPatch(float fRadius, float fStep)
{
    auto patch = boost::make_shared<GSurface>();
    VFTriangleMesh& m = patch->Mesh();
    const int n = int(std::ceil(fRadius / fStep));
    const unsigned side = unsigned(2 * n + 1);
    std::vector<unsigned> ids(side * side, IMesh::InvalidID);
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j) {
            const float x = fStep * float(j) + 0.011f, y = fStep * float(i) - 0.007f;
            if (x * x + y * y > fRadius * fRadius)
                continue;
            const Vector3f p(x, y, std::sqrt(1 - x * x - y * y));
            ids[unsigned(i + n) * side + unsigned(j + n)] = m.AppendVertex(p, &p);
        }
    for (unsigned i = 0; i + 1 < side; ++i)
        for (unsigned j = 0; j + 1 < side; ++j) {
            const unsigned a = ids[i * side + j], b = ids[i * side + j + 1], d = ids[(i + 1) * side + j + 1],
                           e = ids[(i + 1) * side + j];
            if (a == IMesh::InvalidID || b == IMesh::InvalidID || d == IMesh::InvalidID || e == IMesh::InvalidID)
                continue;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, e);
        }
    return patch;
}
} // namespace

TEST(MeshReplacePatch, GridPatchesAreStitchedClosedAlongTheSeam)
{
    for (const GridCase& c : GridCases()) {
        SCOPED_TRACE(c.name);
        GridEdit g;
        const double areaBefore = Area(g.edit);
        const std::size_t borderBefore = BoundaryEdges(g.edit);
        std::vector<unsigned> roi = c.roi;
        // Loop points on patch vertices report the seam turn test's
        // assertion; the result is still whole.
        AssertCapture asserts;
        MeshReplacePatch replace;
        ASSERT_TRUE(replace.Apply(&g.edit, &roi, c.patch()));
        EXPECT_EQ(replace.m_loop_bdry_ends.size(), c.loops);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(g.edit));
        EXPECT_TRUE(g.edit.GetNonManifoldEdges().empty());
        EXPECT_EQ(BoundaryEdges(g.edit), borderBefore) << "only the grid's own border is open";
        EXPECT_NEAR(Area(g.edit), areaBefore, 1e-3) << "the patch fills the holes without gap or overlap";
        EXPECT_TRUE(NoTriangleTurnedOver(g.edit, Up));
        for (unsigned v : g.edit.Vertices()) {
            Vector3f p;
            g.edit.GetVertex(v, p);
            EXPECT_EQ(p.Z(), 0.0f);
        }
    }
}

TEST(MeshReplacePatch, HemisphereCapIsReplacedByADenserCap)
{
    VFTriangleMesh edit;
    Hemisphere(edit, 8, 24);
    // The pole cap down to ring 3 (about 34 degrees from the pole).
    std::vector<unsigned> roi;
    for (unsigned t = 0; t < 24 * 5; ++t)
        roi.push_back(t);
    const std::size_t borderBefore = BoundaryEdges(edit);
    MeshReplacePatch replace;
    ASSERT_TRUE(replace.Apply(&edit, &roi, SphereCapPatch(0.8f, 0.07f)));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(edit));
    EXPECT_TRUE(edit.GetNonManifoldEdges().empty());
    EXPECT_EQ(BoundaryEdges(edit), borderBefore) << "only the equator is open";
    EXPECT_TRUE(NoTriangleTurnedOver(edit, Radial));
    for (unsigned v : edit.Vertices()) {
        Vector3f p;
        edit.GetVertex(v, p);
        EXPECT_NEAR(p.Length(), 1.0f, 0.01f);
    }
}

TEST(MeshReplacePatch, FailureGivesTheEditMeshBackUnchanged)
{
    struct Case {
        std::string name;
        boost::shared_ptr<GSurface> (*patch)();
        const char* assertion;
    };
    const Case cases[] = {
        {"patch without triangles", [] { return boost::make_shared<GSurface>(); }, nullptr},
        {"patch shrunk to a point",
         [] {
             auto p = GridPatch(Vector3f(1, 1, 0), 0.5f, 8, 8);
             for (unsigned v : p->Mesh().Vertices())
                 p->Mesh().SetVertex(v, Vector3f(3, 3, 0));
             return p;
         },
         "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridEdit g;
        const std::string before = meshcheck::FullState(g.edit);
        std::vector<unsigned> roi = GridCells(6, 2, 4, 2, 4);
        AssertCapture asserts;
        MeshReplacePatch replace;
        EXPECT_FALSE(replace.Apply(&g.edit, &roi, c.patch()));
        EXPECT_EQ(meshcheck::FullState(g.edit), before);
        if (c.assertion)
            EXPECT_TRUE(asserts.contains(c.assertion));
    }
    GridEdit g;
    const std::string before = meshcheck::FullState(g.edit);
    MeshReplacePatch replace;
    EXPECT_FALSE(replace.Apply(&g.edit, nullptr, GridPatch(Vector3f(1, 1, 0), 0.5f, 8, 8)));
    EXPECT_EQ(meshcheck::FullState(g.edit), before);
}

TEST(MeshReplacePatch, ChangeRecordUndoesTheReplacementExactly)
{
    GSurface surface;
    meshfix::Grid(surface.Mesh(), 6);
    SetUpNormals(surface.Mesh());
    VFTriangleMesh& mesh = surface.Mesh();
    const std::string before = meshcheck::FullState(mesh);

    MeshChangeTracker tracker;
    tracker.Initialize(&mesh);
    tracker.BeginChange(false);
    tracker.SaveAllTriangles();
    std::vector<unsigned> vertices(mesh.Vertices().begin(), mesh.Vertices().end());
    tracker.SaveVertices(vertices);
    std::vector<unsigned> roi = GridCells(6, 2, 4, 2, 4);
    MeshReplacePatch replace;
    ASSERT_TRUE(replace.Apply(&mesh, &roi, GridPatch(Vector3f(1.13f, 0.87f, 0), 0.5f, 9, 9)));
    MeshChange change;
    ASSERT_TRUE(tracker.EndChange(change, false));
    const std::string after = meshcheck::FullState(mesh);
    ASSERT_NE(after, before);

    change.Apply(surface, false, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(mesh), before) << "undo";
    change.Apply(surface, true, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(mesh), after) << "redo";
}

TEST(MeshReplacePatch, FailedStitchPolygonTriangulationIsReported)
{
    // Three points on one line cannot be triangulated: the polygon gets no
    // triangles, and the failure reaches the caller.
    MeshReplacePatch replace;
    replace.m_spPatchSurface = boost::make_shared<GSurface>();
    VFTriangleMesh& P = replace.m_spPatchSurface->Mesh();
    for (float x : {0.0f, 1.0f, 2.0f})
        P.AppendVertex(Vector3f(x, 0, 0), nullptr);
    StitchSequence line;
    for (unsigned v = 0; v < 3; ++v)
        line.m_points.push_back(StitchPoint{nullptr, v});
    replace.m_stitch_sequences.push_back(line);

    AssertCapture asserts;
    EXPECT_FALSE(replace.TriangulateStitchSequence(P, line));
    EXPECT_TRUE(asserts.contains("false"));
    EXPECT_EQ(P.GetTriangleCount(), 0u);
    EXPECT_FALSE(replace.PreparePatch());

    // A proper triangle is filled.
    P.SetVertex(2, Vector3f(0, 1, 0));
    EXPECT_TRUE(replace.TriangulateStitchSequence(P, line));
    EXPECT_EQ(P.GetTriangleCount(), 1u);
}

TEST(MeshReplacePatch, RemeshingKeepsTheBorderAndLeavesWeightsAtOne)
{
    GridEdit g;
    VFTriangleMesh reference = g.edit;
    std::vector<unsigned> roi = GridCells(6, 2, 4, 2, 4);
    MeshReplacePatch replace;
    ASSERT_TRUE(replace.Apply(&g.edit, &roi, GridPatch(Vector3f(1.13f, 0.87f, 0), 0.25f, 18, 18)));
    std::vector<std::pair<unsigned, Vector3f>> border;
    for (unsigned v : g.edit.Vertices())
        if (g.edit.IsBoundaryVertex(v)) {
            Vector3f p;
            g.edit.GetVertex(v, p);
            border.emplace_back(v, p);
        }
    IMeshOctree octree(&reference);
    EXPECT_TRUE(replace.RemeshResult(g.edit, octree, false, 30));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(g.edit));
    EXPECT_NEAR(Area(g.edit), 36.0, 1e-3);
    for (const auto& [v, p] : border) {
        ASSERT_TRUE(g.edit.IsVertex(v));
        Vector3f q;
        g.edit.GetVertex(v, q);
        EXPECT_EQ(q, p);
    }
    for (unsigned v : g.edit.Vertices())
        EXPECT_EQ(g.edit.GetVertexColor(v).a, 1.0f);
}

TEST(MeshReplacePatch, SeededRandomPatchesEitherStitchCleanlyOrLeaveTheMeshAlone)
{
    // Grids of random step, offset and turn over the middle hole. A patch
    // whose lines graze the hole's border may be refused, but never with a
    // changed edit mesh, and a success is always a closed, exact fill.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    int stitched = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const float step = 0.2f + 1.6f * unit(rng), angle = 6.28f * unit(rng);
        const float ox = unit(rng), oy = unit(rng);
        const unsigned n = unsigned(std::ceil(7.0f / step)) + 1;
        const float half = 0.5f * float(n) * step;
        auto patch = GridPatch(Vector3f(3 - half + ox * step, 3 - half + oy * step, 0), step, n, n, angle);
        GridEdit g;
        const std::string before = meshcheck::FullState(g.edit);
        std::vector<unsigned> roi = GridCells(6, 2, 4, 2, 4);
        AssertCapture asserts;
        MeshReplacePatch replace;
        if (!replace.Apply(&g.edit, &roi, patch)) {
            EXPECT_EQ(meshcheck::FullState(g.edit), before);
            continue;
        }
        ++stitched;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(g.edit));
        EXPECT_TRUE(g.edit.GetNonManifoldEdges().empty());
        EXPECT_EQ(BoundaryEdges(g.edit), 24u);
        EXPECT_NEAR(Area(g.edit), 36.0, 1e-3);
        EXPECT_TRUE(NoTriangleTurnedOver(g.edit, Up));
    }
    EXPECT_GE(stitched, 110) << "grazing patches are the exception";
}
