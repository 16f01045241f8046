// The hole filler, checked by invariants: closed and consistently wound
// where every hole was filled, no folded patch triangle, area and volume
// recovered, loop vertices untouched; and the minimax triangulation on its
// own small chains.

#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

using gsk::SimpleHoleFiller;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
constexpr unsigned kNone = 0xFFFFFFFFu;

std::vector<unsigned> AllTriangles(const VFTriangleMesh& m)
{
    std::vector<unsigned> v;
    for (unsigned t = 0; t < m.GetMaxTriangleID(); ++t)
        if (m.IsTriangle(t))
            v.push_back(t);
    return v;
}

Vector3f Corner(const VFTriangleMesh& m, unsigned t, int j)
{
    Vector3f p;
    m.GetTriVertex(t, j, p);
    return p;
}

double Area(const VFTriangleMesh& m)
{
    double a = 0;
    for (unsigned t : AllTriangles(m))
        a += 0.5 * double((Corner(m, t, 1) - Corner(m, t, 0)).Cross(Corner(m, t, 2) - Corner(m, t, 0)).Length());
    return a;
}

double SignedVolume(const VFTriangleMesh& m)
{
    double v = 0;
    for (unsigned t : AllTriangles(m))
        v += double(Corner(m, t, 0).Dot(Corner(m, t, 1).Cross(Corner(m, t, 2)))) / 6.0;
    return v;
}

// Each directed edge appears in at most one triangle: the winding is
// consistent across every edge.
bool ConsistentlyWound(const VFTriangleMesh& m)
{
    std::set<std::pair<unsigned, unsigned>> seen;
    for (unsigned t : AllTriangles(m)) {
        unsigned v[3];
        m.GetTriangle(t, v);
        for (int j = 0; j < 3; ++j)
            if (!seen.insert({v[j], v[(j + 1) % 3]}).second)
                return false;
    }
    return true;
}

unsigned BoundaryEdgeCount(const VFTriangleMesh& m)
{
    unsigned n = 0;
    for (unsigned e = 0; e < m.GetMaxEdgeID(); ++e)
        n += m.IsEdge(e) && m.IsBoundaryEdge(e) ? 1 : 0;
    return n;
}

// Axis-aligned unit cube, each face an n x n grid, welded, wound outwards.
void GridCube(VFTriangleMesh& m, unsigned n)
{
    std::map<std::array<int, 3>, unsigned> ids;
    auto vertex = [&](const Vector3f& p) {
        const std::array<int, 3> key{int(std::lround(p.X() * n)), int(std::lround(p.Y() * n)),
                                     int(std::lround(p.Z() * n))};
        auto it = ids.find(key);
        if (it != ids.end())
            return it->second;
        return ids[key] = m.AppendVertex(p);
    };
    // (origin, u, v) with u x v pointing out of the cube.
    const Vector3f faces[6][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const auto& f : faces)
        for (unsigned i = 0; i < n; ++i)
            for (unsigned j = 0; j < n; ++j) {
                auto at = [&](unsigned a, unsigned b) { return vertex(f[0] + f[1] * (float(a) / n) + f[2] * (float(b) / n)); };
                const unsigned p00 = at(i, j), p10 = at(i + 1, j), p11 = at(i + 1, j + 1), p01 = at(i, j + 1);
                m.AppendTriangle(p00, p10, p11);
                m.AppendTriangle(p00, p11, p01);
            }
}

// Removes the triangles whose centroid lies within the box.
void CutHole(VFTriangleMesh& m, const Vector3f& lo, const Vector3f& hi)
{
    for (unsigned t : AllTriangles(m)) {
        const Vector3f c = m.GetTriCentroid(t);
        if (c.X() > lo.X() && c.X() < hi.X() && c.Y() > lo.Y() && c.Y() < hi.Y() && c.Z() > lo.Z() && c.Z() < hi.Z())
            m.RemoveTriangle(t);
    }
}

TEST(SimpleHoleFiller, FillingEveryHoleOfACubeClosesItAgain)
{
    struct Case {
        const char* name;
        unsigned nGrid;
        std::vector<std::pair<Vector3f, Vector3f>> holes;
    };
    const float e = 0.01f;
    const std::vector<Case> cases = {
        {"one whole face", 1, {{{-e, -e, 1 - e}, {1 + e, 1 + e, 1 + e}}}},
        {"three holes on three faces",
         3,
         {{{0.3f, 0.3f, 1 - e}, {0.7f, 0.7f, 1 + e}},
          {{0.3f, -e, 0.3f}, {0.7f, e, 0.7f}},
          {{1 - e, 0.3f, 0.3f}, {1 + e, 0.7f, 0.7f}}}},
        {"a large hole of twelve vertices", 3, {{{-e, -e, 1 - e}, {1 + e, 1 + e, 1 + e}}}},
    };
    for (const Case& c : cases) {
        VFTriangleMesh m;
        GridCube(m, c.nGrid);
        for (const auto& [lo, hi] : c.holes)
            CutHole(m, lo, hi);
        const unsigned nVerts = m.GetVertexCount();
        std::map<unsigned, Vector3f> before;
        for (unsigned v = 0; v < m.GetMaxVertexID(); ++v)
            if (m.IsVertex(v)) {
                Vector3f p;
                m.GetVertex(v, p);
                before[v] = p;
            }
        ASSERT_GT(BoundaryEdgeCount(m), 0u) << c.name;
        SimpleHoleFiller filler;
        filler.SetMesh(&m);
        EXPECT_TRUE(filler.FillAllHoles(SimpleHoleFiller::FillOptions())) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_EQ(BoundaryEdgeCount(m), 0u) << c.name;
        EXPECT_TRUE(ConsistentlyWound(m)) << c.name;
        EXPECT_NEAR(Area(m), 6.0, 1e-4) << c.name;
        EXPECT_NEAR(SignedVolume(m), 1.0, 1e-4) << c.name;
        // The minimax patches add no vertex and move none.
        EXPECT_EQ(m.GetVertexCount(), nVerts) << c.name;
        for (const auto& [v, p] : before) {
            Vector3f q;
            m.GetVertex(v, q);
            EXPECT_EQ(q, p) << c.name << " vertex " << v;
        }
        EXPECT_EQ(filler.m_fTargetEdgeLength, 0.0f);
        std::vector<unsigned> added;
        filler.GetNewTriangles(added, true);
        for (unsigned t : added)
            EXPECT_TRUE(m.IsTriangle(t));
        EXPECT_FALSE(added.empty());
        EXPECT_TRUE(filler.m_vNewTriangles.empty());
    }
}

TEST(SimpleHoleFiller, BowTieHoleIsSplitAtItsSharedVertexAndFilledPerLoop)
{
    // Two holes in a flat grid that touch at vertex (2, 2): one boundary walk
    // passes that vertex twice.
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    CutHole(m, Vector3f(1, 1, -1), Vector3f(2, 2, 1));
    CutHole(m, Vector3f(2, 2, -1), Vector3f(3, 3, 1));
    // Vertex (i, j) = 5 i + j; the walk runs along the winding of the
    // remaining triangles and passes vertex 12 twice.
    const std::vector<unsigned> inner = {7, 6, 11, 12, 17, 18, 13, 12};
    SimpleHoleFiller filler;
    filler.SetMesh(&m);
    EXPECT_TRUE(filler.FillHole(inner, SimpleHoleFiller::FillOptions()));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_TRUE(ConsistentlyWound(m));
    EXPECT_EQ(BoundaryEdgeCount(m), 16u);
    EXPECT_NEAR(Area(m), 16.0, 1e-5);
    std::vector<unsigned> added;
    filler.GetNewTriangles(added, false);
    EXPECT_EQ(added.size(), 4u);
    for (unsigned t : added)
        EXPECT_GT(m.GetTriNormal(t).Z(), 0.99f);
}

TEST(SimpleHoleFiller, RefinedFillHitsTheTargetLengthAndKeepsTheLoop)
{
    // The top face of a unit cube is the hole: its loop edges have length 1
    // and its minimax patch has a diagonal of length sqrt(2).
    struct Case {
        float fDensity;
        float fTarget;
        bool bSplitsTheDiagonal;
    };
    for (const Case& c : {Case{1.0f, 1.0f, true}, Case{0.0f, 4.0f, false}}) {
        VFTriangleMesh m;
        GridCube(m, 1);
        CutHole(m, Vector3f(-0.01f, -0.01f, 0.99f), Vector3f(1.01f, 1.01f, 1.01f));
        std::vector<std::vector<unsigned>> loops;
        MeshUtils::FindBoundaryLoops(m, loops);
        ASSERT_EQ(loops.size(), 1u);
        std::map<unsigned, Vector3f> loopBefore;
        for (unsigned v : loops[0]) {
            Vector3f p;
            m.GetVertex(v, p);
            loopBefore[v] = p;
        }
        SimpleHoleFiller filler;
        filler.SetMesh(&m);
        const unsigned nVertsBefore = m.GetVertexCount();
        SimpleHoleFiller::FillOptions options;
        options.bRefine = true;
        options.fDensity = c.fDensity;
        options.nRefinePasses = 4;
        EXPECT_TRUE(filler.FillHole(loops[0], options));
        EXPECT_NEAR(filler.m_fTargetEdgeLength, c.fTarget, 1e-5f);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
        EXPECT_EQ(BoundaryEdgeCount(m), 0u);
        EXPECT_TRUE(ConsistentlyWound(m));
        EXPECT_NEAR(Area(m), 6.0, 1e-3);
        EXPECT_EQ(m.GetVertexCount() > nVertsBefore, c.bSplitsTheDiagonal) << c.fDensity;
        for (const auto& [v, p] : loopBefore) {
            Vector3f q;
            m.GetVertex(v, q);
            EXPECT_EQ(q, p);
        }
    }
}

TEST(SimpleHoleFiller, RefinedPatchEdgesStayWithinTheTargetLength)
{
    VFTriangleMesh m;
    GridCube(m, 3);
    CutHole(m, Vector3f(-0.01f, -0.01f, 0.99f), Vector3f(1.01f, 1.01f, 1.01f));
    std::vector<std::vector<unsigned>> loops;
    MeshUtils::FindBoundaryLoops(m, loops);
    ASSERT_EQ(loops.size(), 1u);
    SimpleHoleFiller filler;
    filler.SetMesh(&m);
    SimpleHoleFiller::FillOptions options;
    options.bRefine = true;
    options.nRefinePasses = 10;
    EXPECT_TRUE(filler.FillHole(loops[0], options));
    const float target = filler.m_fTargetEdgeLength;
    EXPECT_NEAR(target, 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(BoundaryEdgeCount(m), 0u);
    EXPECT_TRUE(ConsistentlyWound(m));
    EXPECT_NEAR(Area(m), 6.0, 1e-3);
    std::vector<unsigned> added;
    filler.GetNewTriangles(added, false);
    EXPECT_GT(added.size(), 18u) << "the patch was remeshed";
    for (unsigned t : added) {
        EXPECT_GT(m.GetTriNormal(t).Z(), 0.99f) << "folded patch triangle " << t;
        for (int j = 0; j < 3; ++j)
            // The smoothing that ends every step may stretch an edge a little.
            EXPECT_LE((Corner(m, t, j) - Corner(m, t, (j + 1) % 3)).Length(), 1.1f * target) << t;
    }
}

TEST(SimpleHoleFiller, ChainsTooShortOrFlatHaveNoMinimaxTriangulation)
{
    VFTriangleMesh m;
    for (float x : {0.0f, 1.0f, 2.0f, 3.0f})
        m.AppendVertex(Vector3f(x, 0, 0));
    const std::vector<Vector3f> up(4, Vector3f(0, 0, 1));
    EXPECT_FALSE(SimpleHoleFiller::MinimaxTriangulate(m, {0, 1}, up, nullptr));
    // Every triangle of a straight chain is degenerate.
    EXPECT_FALSE(SimpleHoleFiller::MinimaxTriangulate(m, {0, 1, 2, 3}, up, nullptr));
    EXPECT_EQ(m.GetTriangleCount(), 0u);
}

TEST(SimpleHoleFiller, ConvexQuadGetsTwoTrianglesFacingTheBoundaryNormals)
{
    struct Case {
        const char* name;
        Vector3f normal;
    };
    for (const Case& c : {Case{"up", Vector3f(0, 0, 1)}, Case{"down", Vector3f(0, 0, -1)}}) {
        std::vector<Vector3f> pos = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        if (c.normal.Z() < 0)
            std::reverse(pos.begin(), pos.end());
        const std::vector<Vector3f> nrm(4, c.normal);
        VFTriangleMesh patch;
        SimpleHoleFiller filler;
        float L = 0;
        ASSERT_TRUE(filler.BuildInitialPatch(pos, nrm, patch, L));
        EXPECT_FLOAT_EQ(L, 1.0f);
        EXPECT_EQ(patch.GetTriangleCount(), 2u) << c.name;
        EXPECT_EQ(patch.GetVertexCount(), 4u) << c.name;
        for (unsigned t : AllTriangles(patch))
            EXPECT_GT(patch.GetTriNormal(t).Dot(c.normal), 0.99f) << c.name;
    }
}

TEST(SimpleHoleFiller, FlatteningFlipsNeverMakeTheEdgeSharper)
{
    // A unit square with one corner lifted, split along the diagonal (0, 2)
    // through that corner: the other diagonal gives a flatter pair.
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(0, 0, 0.6f));
    m.AppendVertex(Vector3f(1, 0, 0));
    m.AppendVertex(Vector3f(1, 1, 0));
    m.AppendVertex(Vector3f(0, 1, 0));
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(0, 2, 3);
    auto dihedral = [&m]() {
        const std::vector<unsigned> t = AllTriangles(m);
        return m.GetTriNormal(t[0]).Dot(m.GetTriNormal(t[1]));
    };
    const float before = dihedral();
    EXPECT_TRUE(SimpleHoleFiller::FlattenFlipPass(m, nullptr));
    EXPECT_NE(m.FindEdge(1, 3), kNone);
    EXPECT_GE(dihedral(), before);
    EXPECT_FALSE(SimpleHoleFiller::FlattenFlipPass(m, nullptr));
}

TEST(SimpleHoleFiller, EmptyLoopIsNothingToDo)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    const std::string before = meshcheck::FullState(m);
    SimpleHoleFiller filler;
    filler.SetMesh(&m);
    EXPECT_TRUE(filler.FillHole({}, SimpleHoleFiller::FillOptions()));
    EXPECT_EQ(meshcheck::FullState(m), before);
}

TEST(SimpleHoleFiller, LoopsOfFewerThanThreeVerticesAreRefusedLeavingTheMesh)
{
    struct Case {
        const char* name;
        std::vector<unsigned> loop;
    };
    // Grid vertices 0 and 1 share a boundary edge.
    for (const Case& c : {Case{"one vertex", {0}}, Case{"two vertices", {0, 1}}}) {
        VFTriangleMesh m;
        meshfix::Grid(m, 2);
        const std::string before = meshcheck::FullState(m);
        SimpleHoleFiller filler;
        filler.SetMesh(&m);
        EXPECT_FALSE(filler.FillLoop(c.loop, SimpleHoleFiller::FillOptions())) << c.name;
        EXPECT_EQ(meshcheck::FullState(m), before) << c.name;
        std::vector<unsigned> added;
        filler.GetNewTriangles(added, false);
        EXPECT_TRUE(added.empty()) << c.name;
    }
}

TEST(SimpleHoleFiller, BoundaryThatCannotBeTracedFailsTheFillOfAllHoles)
{
    // Three triangles on edge (0, 1): the fin leaves vertex 0 with three
    // boundary edges, so no closed walk takes them all.
    VFTriangleMesh m;
    for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, -1, 0),
                              Vector3f(0.5f, 0, 1)})
        m.AppendVertex(p);
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(1, 0, 3);
    m.AppendTriangle(0, 1, 4);
    ASSERT_EQ(m.GetTriangleCount(), 3u);
    std::vector<std::vector<unsigned>> loops;
    ASSERT_FALSE(MeshUtils::FindBoundaryLoops(m, loops));
    SimpleHoleFiller filler;
    filler.SetMesh(&m);
    EXPECT_FALSE(filler.FillAllHoles(SimpleHoleFiller::FillOptions()));
}

} // namespace
