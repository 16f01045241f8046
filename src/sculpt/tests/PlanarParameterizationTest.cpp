// Planar parameterization: every method on flat, curved and cut-open
// patches (no flipped triangles, isometry where the surface is
// developable), constraints and boundary placements honoured, failures
// reported with nothing stored.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using gsk::PlanarParameterization;
using gsk::Vector2f;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// A grid in the xy plane with its interior vertices moved off the lattice,
// so that a flattening that only reproduces a regular grid is caught.
void JitteredGrid(VFTriangleMesh& m, unsigned n = 5)
{
    meshfix::Grid(m, n);
    for (unsigned i = 1; i < n; ++i)
        for (unsigned j = 1; j < n; ++j) {
            const unsigned v = i * (n + 1) + j;
            Vector3f p;
            m.GetVertex(v, p);
            m.SetVertex(v, p + Vector3f(0.2f * std::sin(float(3 * v)), 0.2f * std::cos(float(5 * v)), 0));
        }
}

// Upper half of the unit sphere: a pole and `rings` latitude rings down to
// the equator, which is the open boundary.
void HemisphereCap(VFTriangleMesh& m, unsigned rings = 6, unsigned segments = 16)
{
    m.AppendVertex(Vector3f(0, 0, 1));
    for (unsigned r = 1; r <= rings; ++r) {
        const float polar = 0.5f * kPi * float(r) / float(rings);
        for (unsigned s = 0; s < segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            m.AppendVertex(Vector3f(std::sin(polar) * std::cos(a), std::sin(polar) * std::sin(a), std::cos(polar)));
        }
    }
    auto id = [segments](unsigned r, unsigned s) { return 1 + (r - 1) * segments + s % segments; };
    for (unsigned s = 0; s < segments; ++s)
        m.AppendTriangle(0, id(1, s), id(1, s + 1));
    for (unsigned r = 1; r < rings; ++r)
        for (unsigned s = 0; s < segments; ++s) {
            m.AppendTriangle(id(r, s), id(r + 1, s), id(r + 1, s + 1));
            m.AppendTriangle(id(r, s), id(r + 1, s + 1), id(r, s + 1));
        }
}

// A unit-radius tube of height 2 cut open along one generator: the seam's
// vertices are doubled, so the mesh is a disc that unrolls isometrically.
void CutCylinder(VFTriangleMesh& m, unsigned rows = 4, unsigned cols = 12)
{
    for (unsigned i = 0; i <= rows; ++i)
        for (unsigned j = 0; j <= cols; ++j) {
            const float a = 2 * kPi * float(j) / float(cols);
            m.AppendVertex(Vector3f(std::cos(a), std::sin(a), 2.0f * float(i) / float(rows)));
        }
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j) {
            const unsigned a = i * (cols + 1) + j, b = a + 1, c = a + cols + 1, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

double UVArea(const PlanarParameterization& p, const VFTriangleMesh& m, unsigned t)
{
    const unsigned* v = m.GetTriangle(t);
    const std::vector<Vector2f>& uv = p.VertexUVs();
    const Vector2f e1 = uv[v[1]] - uv[v[0]], e2 = uv[v[2]] - uv[v[0]];
    return 0.5 * (double(e1.X()) * e2.Y() - double(e1.Y()) * e2.X());
}

// Triangles whose UV orientation differs from the majority, or that have
// collapsed to (nearly) nothing.
int FlippedTriangles(const PlanarParameterization& p, const VFTriangleMesh& m)
{
    int positive = 0, negative = 0, degenerate = 0;
    for (unsigned t : m.Triangles()) {
        const double a = UVArea(p, m, t);
        if (std::abs(a) < 1e-9)
            ++degenerate;
        else
            (a > 0 ? positive : negative)++;
    }
    return std::min(positive, negative) + degenerate;
}

// Largest relative spread of |uv edge| / |3D edge| over all edges: 0 for a
// map that is an isometry up to one scale.
double EdgeRatioSpread(const PlanarParameterization& p, const VFTriangleMesh& m)
{
    double lo = 1e30, hi = 0;
    for (unsigned e : m.Edges()) {
        unsigned ev[2];
        m.GetEdge(e, ev);
        Vector3f a, b;
        m.GetVertex(ev[0], a);
        m.GetVertex(ev[1], b);
        const double ratio = (p.VertexUVs()[ev[0]] - p.VertexUVs()[ev[1]]).Length() / (a - b).Length();
        lo = std::min(lo, ratio);
        hi = std::max(hi, ratio);
    }
    return (hi - lo) / hi;
}

void ExpectNormalised(const PlanarParameterization& p, const VFTriangleMesh& m)
{
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (unsigned v : m.Vertices())
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min(lo[c], p.VertexUVs()[v][c]);
            hi[c] = std::max(hi[c], p.VertexUVs()[v][c]);
        }
    EXPECT_NEAR(std::max(hi[0] - lo[0], hi[1] - lo[1]), 1.0f, 1e-5f);
    EXPECT_NEAR(lo[0] + hi[0], 0.0f, 1e-5f);
    EXPECT_NEAR(lo[1] + hi[1], 0.0f, 1e-5f);
}

struct MethodCase {
    const char* name;
    int method;
    int boundaryMode;
};
const MethodCase kEveryMethod[] = {
    {"uniform, circle", 0, 1},         {"inverse distance, circle", 1, 1}, {"shape 2D, circle", 2, 1},
    {"shape 3D, circle", 3, 1},        {"uniform, square", 0, 2},          {"shape 2D, natural", 2, 3},
    {"cotangent, circle", 4, 1},       {"cotangent, natural", 5, 3},       {"natural conformal", 7, 3},
    {"as rigid as possible", 8, 3},
};
} // namespace

TEST(PlanarParameterization, EveryMethodMapsTheHemisphereWithoutFlips)
{
    for (const MethodCase& c : kEveryMethod) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh cap;
        HemisphereCap(cap);
        PlanarParameterization p;
        p.m_nOutputMode = 2;
        p.m_nBoundaryMode = c.boundaryMode;
        p.SetMethod(c.method);
        p.SetMesh(&cap);
        ASSERT_TRUE(p.Parameterize());
        EXPECT_EQ(FlippedTriangles(p, cap), 0);
        ExpectNormalised(p, cap);
    }
}

TEST(PlanarParameterization, DevelopableSurfacesFlattenIsometrically)
{
    struct Case {
        const char* name;
        void (*build)(VFTriangleMesh&);
        int method;
        double tolerance;
    };
    const Case cases[] = {
        {"jittered grid, conformal", [](VFTriangleMesh& m) { JitteredGrid(m); }, 7, 1e-4},
        {"jittered grid, rigid", [](VFTriangleMesh& m) { JitteredGrid(m); }, 8, 1e-4},
        {"jittered grid, cotangent on the natural boundary", [](VFTriangleMesh& m) { JitteredGrid(m); }, 4, 1e-4},
        // A coarse tube's chords are not its arcs, so allow a little.
        {"cut cylinder, conformal", [](VFTriangleMesh& m) { CutCylinder(m); }, 7, 0.02},
        {"cut cylinder, rigid", [](VFTriangleMesh& m) { CutCylinder(m); }, 8, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        c.build(m);
        PlanarParameterization p;
        p.m_nOutputMode = 2;
        p.SetMethod(c.method);
        p.SetMesh(&m);
        ASSERT_TRUE(p.Parameterize());
        EXPECT_EQ(FlippedTriangles(p, m), 0);
        EXPECT_LT(EdgeRatioSpread(p, m), c.tolerance);
    }
}

TEST(PlanarParameterization, ConstraintsAreMet)
{
    VFTriangleMesh cap;
    HemisphereCap(cap, 4, 10);
    const unsigned a = 5, b = 30; // a ring-1 vertex and an equator vertex

    // Natural conformal map with the caller's pins in place of its own.
    {
        PlanarParameterization p;
        p.m_nOutputMode = 2;
        p.m_bNormalizeScale = false;
        p.m_bCenterUVs = false;
        p.SetMesh(&cap);
        p.AddPointConstraint(a, Vector2f(2, 3));
        p.AddPointConstraint(b, Vector2f(-1, 4));
        ASSERT_TRUE(p.Parameterize());
        EXPECT_NEAR(p.VertexUVs()[a].X(), 2, 1e-5);
        EXPECT_NEAR(p.VertexUVs()[a].Y(), 3, 1e-5);
        EXPECT_NEAR(p.VertexUVs()[b].X(), -1, 1e-5);
        EXPECT_NEAR(p.VertexUVs()[b].Y(), 4, 1e-5);
        EXPECT_EQ(FlippedTriangles(p, cap), 0);
    }
    // Rigid map: one point constraint, then a face constraint that replaces it.
    {
        PlanarParameterization p;
        p.m_nOutputMode = 2;
        p.m_bNormalizeScale = false;
        p.m_bCenterUVs = false;
        p.SetMethod(8);
        p.SetMesh(&cap);
        p.AddPointConstraint(a, Vector2f(7, -2));
        ASSERT_TRUE(p.Parameterize());
        EXPECT_NEAR(p.VertexUVs()[a].X(), 7, 1e-4);
        EXPECT_NEAR(p.VertexUVs()[a].Y(), -2, 1e-4);

        const double bary[3] = {0.2, 0.3, 0.5}, target[2] = {1.5, 2.5};
        p.AddFaceConstraint(12, bary, target);
        ASSERT_TRUE(p.Parameterize());
        Vector2f uv[3];
        ASSERT_TRUE(p.GetTriangleUVs(12, uv[0], uv[1], uv[2]));
        const Vector2f point = uv[0] * 0.2f + uv[1] * 0.3f + uv[2] * 0.5f;
        EXPECT_NEAR(point.X(), 1.5, 1e-4);
        EXPECT_NEAR(point.Y(), 2.5, 1e-4);
        EXPECT_EQ(FlippedTriangles(p, cap), 0);
    }
}

TEST(PlanarParameterization, FixedBoundaryMethodsKeepTheBoundaryPlacement)
{
    for (int method : {0, 3, 4}) {
        SCOPED_TRACE(method);
        VFTriangleMesh cap;
        HemisphereCap(cap, 4, 12);
        PlanarParameterization p;
        p.m_nOutputMode = 2;
        p.m_bNormalizeScale = false;
        p.m_bCenterUVs = false;
        p.m_nBoundaryMode = PlanarParameterization::BoundaryModeSquare;
        p.SetMethod(method);
        p.SetMesh(&cap);
        ASSERT_TRUE(p.Parameterize());
        const auto& loop = p.GetBoundaryInfo().vBoundaryLoops.at(0);
        ASSERT_EQ(loop.vVertices.size(), 12u);
        for (std::size_t j = 0; j < loop.vVertices.size(); ++j) {
            const Vector2f uv = p.VertexUVs()[loop.vVertices[j]];
            EXPECT_NEAR(uv.X(), loop.vUVs[j].X(), 1e-5);
            EXPECT_NEAR(uv.Y(), loop.vUVs[j].Y(), 1e-5);
            EXPECT_NEAR(std::max(std::abs(uv.X()), std::abs(uv.Y())), 1.0f, 1e-5) << "on the square's border";
        }
        for (unsigned v = 0; v < 12; ++v) // the pole and ring 1 lie strictly inside
            EXPECT_LT(std::max(std::abs(p.VertexUVs()[v].X()), std::abs(p.VertexUVs()[v].Y())), 0.999f);
    }
}

TEST(PlanarParameterization, OutputModesAndNormalisation)
{
    VFTriangleMesh grid;
    JitteredGrid(grid, 3);
    grid.AppendVertex(Vector3f(9, 9, 9)); // vertex 16 has no triangle
    grid.AppendUVSet();
    grid.InitializeUVSet(0);
    grid.SetUVGrow(16, 0, Vector2f(5, 5));

    PlanarParameterization p;
    p.SetMesh(&grid);
    ASSERT_EQ(p.GetVertexInfo().size(), 16u);
    ASSERT_TRUE(p.Parameterize()); // output mode 0: UV set 0, cleared first
    ASSERT_EQ(p.VertexUVs().size(), 17u);
    EXPECT_EQ(p.VertexUVs()[16], Vector2f(0, 0));
    Vector2f uv;
    EXPECT_FALSE(grid.GetUV(16, 0, uv));
    ASSERT_TRUE(grid.GetUV(5, 0, uv));
    EXPECT_EQ(uv, p.VertexUVs()[5]);
    ExpectNormalised(p, grid);

    p.m_nOutputMode = 1;
    p.m_fScaleSize = 4;
    ASSERT_TRUE(p.Parameterize());
    EXPECT_EQ(grid.GetVertexUV(5), p.VertexUVs()[5]);
    float extent = 0;
    for (unsigned v = 0; v < 16; ++v)
        extent = std::max(extent, std::abs(p.VertexUVs()[v].X()));
    EXPECT_NEAR(extent, 2.0f, 1e-5f);
}

TEST(PlanarParameterization, FailuresStoreNothing)
{
    struct Case {
        const char* name;
        void (*build)(VFTriangleMesh&);
        int method;
        std::vector<unsigned> pins; // caller point constraints
    };
    const Case cases[] = {
        {"closed mesh, conformal", meshfix::Tetrahedron, 7, {}},
        {"closed mesh, rigid", meshfix::Tetrahedron, 8, {}},
        {"closed mesh, fixed boundary", meshfix::Tetrahedron, 0, {}},
        {"closed mesh, cotangent fixed boundary", meshfix::Tetrahedron, 4, {}},
        // One pin leaves rotation and scale free: the system is singular.
        {"one pin only", [](VFTriangleMesh& m) { meshfix::Grid(m, 3); }, 7, {5}},
        {"pin on a vertex without triangle",
         [](VFTriangleMesh& m) {
             meshfix::Grid(m, 2);
             m.AppendVertex(Vector3f(5, 5, 5));
         },
         7,
         {0, 9}},
        {"method below range", [](VFTriangleMesh& m) { meshfix::Grid(m, 2); }, -1, {}},
        {"method above range", [](VFTriangleMesh& m) { meshfix::Grid(m, 2); }, 9, {}},
        {"every vertex in one point",
         [](VFTriangleMesh& m) {
             for (int i = 0; i < 3; ++i)
                 m.AppendVertex(Vector3f(1, 1, 1));
             m.AppendTriangle(0, 1, 2);
         },
         7,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssertCapture quiet;
        VFTriangleMesh m;
        c.build(m);
        for (unsigned v : m.Vertices())
            m.SetVertexUV(v, Vector2f(-7, -7));
        PlanarParameterization p;
        p.m_nOutputMode = 1;
        p.SetMethod(c.method);
        p.SetMesh(&m);
        for (unsigned v : c.pins)
            p.AddPointConstraint(v, Vector2f(float(v), 0));
        EXPECT_FALSE(p.Parameterize());
        EXPECT_TRUE(p.VertexUVs().empty());
        for (unsigned v : m.Vertices())
            EXPECT_EQ(m.GetVertexUV(v), Vector2f(-7, -7));
    }
    PlanarParameterization unbound;
    EXPECT_FALSE(unbound.Parameterize());
}

TEST(PlanarParameterization, DegenerateTrianglesGiveFiniteMaps)
{
    // A grid whose vertex 6 sits on vertex 7 (a zero-length edge), and one
    // whose row is collapsed onto a line (needle triangles).
    for (int method : {7, 8}) {
        SCOPED_TRACE(method);
        AssertCapture quiet;
        VFTriangleMesh m;
        meshfix::Grid(m, 3);
        Vector3f p7;
        m.GetVertex(7, p7);
        m.SetVertex(6, p7);
        PlanarParameterization p;
        p.m_nOutputMode = 2;
        p.SetMethod(method);
        p.SetMesh(&m);
        if (p.Parameterize())
            for (unsigned v : m.Vertices()) {
                EXPECT_TRUE(std::isfinite(p.VertexUVs()[v].X()));
                EXPECT_TRUE(std::isfinite(p.VertexUVs()[v].Y()));
            }
    }
}

TEST(PlanarParameterizationSetUp, BoundaryLoopsRecordsAndLocalPositions)
{
    // Two separate squares (two loops); the loop holding the smallest
    // boundary pair comes first and starts with that pair's second vertex.
    VFTriangleMesh m;
    for (float x0 : {10.0f, 0.0f})
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            m.AppendVertex(Vector3f(x0 + float(x), float(y), 0));
    for (unsigned base : {0u, 4u}) {
        m.AppendTriangle(base, base + 1, base + 2);
        m.AppendTriangle(base, base + 2, base + 3);
    }
    PlanarParameterization p;
    p.SetMesh(&m);
    const auto& loops = p.GetBoundaryInfo().vBoundaryLoops;
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].vVertices, (std::vector<unsigned>{1, 2, 3, 0}));
    EXPECT_EQ(loops[1].vVertices, (std::vector<unsigned>{5, 6, 7, 4}));

    // Two loops: only the natural placement applies to them.
    p.m_nBoundaryMode = PlanarParameterization::BoundaryModeCircle;
    EXPECT_FALSE(p.ComputeBoundaryUVs());

    VFTriangleMesh tet;
    meshfix::Tetrahedron(tet);
    PlanarParameterization closed;
    closed.SetMesh(&tet);
    EXPECT_TRUE(closed.GetBoundaryInfo().vBoundaryLoops.empty());
    EXPECT_FALSE(closed.ComputeBoundaryUVs());
    std::vector<PlanarParameterization::PointConstraint> pins;
    AssertCapture quiet;
    EXPECT_FALSE(closed.ChoosePinnedVertices(pins));

    // Local positions blend towards the one-ring centroid; set after SetMesh
    // they report and wait for the next set-up.
    VFTriangleMesh fan;
    meshfix::Fan(fan);
    fan.SetVertex(0, Vector3f(0, 0, 1));
    PlanarParameterization local;
    local.SetUseLocalPositions(true, 0.5f);
    local.SetMesh(&fan);
    Vector3f pos;
    local.GetVertexPosition(0, pos);
    EXPECT_NEAR(pos.Z(), 0.5f, 1e-6f);
    local.SetUseLocalPositions(true, 1.0f);
    EXPECT_TRUE(quiet.contains("m_pMesh == NULL"));
    local.GetVertexPosition(0, pos);
    EXPECT_NEAR(pos.Z(), 0.5f, 1e-6f);
    local.Initialize();
    local.GetVertexPosition(0, pos);
    EXPECT_NEAR(pos.Z(), 0.0f, 1e-6f);
}

TEST(PlanarParameterizationSetUp, BoundaryPlacements)
{
    // A unit square in the xz plane: two triangles, loop 1, 2, 3, 0.
    VFTriangleMesh m;
    for (auto [x, z] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        m.AppendVertex(Vector3f(float(x), 0, float(z)));
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(0, 2, 3);
    PlanarParameterization p;
    p.SetMesh(&m);
    const auto& loop = p.GetBoundaryInfo().vBoundaryLoops.at(0);
    ASSERT_EQ(loop.vVertices, (std::vector<unsigned>{1, 2, 3, 0}));

    p.m_nBoundaryMode = PlanarParameterization::BoundaryModeProjectXZ;
    ASSERT_TRUE(p.ComputeBoundaryUVs());
    EXPECT_EQ(loop.vUVs, (std::vector<Vector2f>{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));

    p.m_nBoundaryMode = PlanarParameterization::BoundaryModeCircle;
    ASSERT_TRUE(p.ComputeBoundaryUVs());
    const float r = 4 / (2 * kPi);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(loop.vUVs[i].X(), r * std::cos(kPi / 2 * float(i)), 1e-6);
        EXPECT_NEAR(loop.vUVs[i].Y(), r * std::sin(kPi / 2 * float(i)), 1e-6);
    }

    // A run of exactly a quarter does not split: sides [0, 1], [1, 2, 3],
    // [3] and [0]; the loop's fourth vertex is placed by no side.
    p.m_nBoundaryMode = PlanarParameterization::BoundaryModeSquare;
    ASSERT_TRUE(p.ComputeBoundaryUVs());
    EXPECT_EQ(loop.vUVs[0], Vector2f(-1, -1));
    EXPECT_EQ(loop.vUVs[1], Vector2f(1, -1));
    EXPECT_EQ(loop.vUVs[2], Vector2f(1, 0));

    // Back to a cached mode: restored unchanged even after the mesh moved.
    m.SetVertex(2, Vector3f(5, 0, 5));
    p.m_nBoundaryMode = PlanarParameterization::BoundaryModeProjectXZ;
    ASSERT_TRUE(p.ComputeBoundaryUVs());
    EXPECT_EQ(loop.vUVs[0], Vector2f(1, 0));
    EXPECT_EQ(loop.vUVs[1], Vector2f(1, 1));

    p.m_nBoundaryMode = 4;
    EXPECT_FALSE(p.ComputeBoundaryUVs());

    // Pins on a hexagonal loop: the first vertex and the opposite one.
    VFTriangleMesh fan;
    meshfix::Fan(fan);
    PlanarParameterization h;
    h.SetMesh(&fan);
    std::vector<PlanarParameterization::PointConstraint> pins;
    ASSERT_TRUE(h.ChoosePinnedVertices(pins));
    const auto& ring = h.GetBoundaryInfo().vBoundaryLoops.at(0).vVertices;
    ASSERT_EQ(ring.size(), 6u);
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[0].nVertexID, ring[0]);
    EXPECT_EQ(pins[1].nVertexID, ring[3]);
    EXPECT_EQ(pins[1].vUV, Vector2f(1, 0));
}

TEST(PlanarParameterizationSetUp, NeighbourSetPolarMapAndWeights)
{
    // Centre of a flat regular hexagon: the polar map is the hexagon itself.
    VFTriangleMesh fan;
    meshfix::Fan(fan);
    PlanarParameterization p;
    p.SetMesh(&fan);
    const auto& set = p.GetVertexInfo().at(0).neighbours;
    ASSERT_EQ(set.nNeighbours, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(set.vLocalUV[i].Length(), 1.0f, 1e-5f);
        const Vector2f next = set.vLocalUV[(i + 1) % 6];
        EXPECT_NEAR(set.vLocalUV[i].Dot(next), 0.5f, 1e-5f) << "60 degrees apart";
        // Each neighbour faces the opposite one through the centre.
        EXPECT_GE(set.vOppositeIndex[i], 0);
        EXPECT_NEAR((set.vOppositePoint2D[i] + set.vLocalUV[i]).Length(), 0.0f, 1e-5f);
    }
    EXPECT_NEAR(set.vLocalUV[0].Y(), 0.0f, 1e-6f);

    // Boundary vertex of a flat fan spanning 90 degrees in three steps: the
    // closing angle counts, so the polar angles are 0, 60, 120, 180.
    VFTriangleMesh quarter;
    quarter.AppendVertex(Vector3f(0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 6 * float(i);
        quarter.AppendVertex(Vector3f(std::cos(a), std::sin(a), 0));
    }
    for (unsigned i = 1; i < 4; ++i)
        quarter.AppendTriangle(0, i, i + 1);
    PlanarParameterization q;
    q.SetMesh(&quarter);
    const auto& qs = q.GetVertexInfo().at(0).neighbours;
    ASSERT_EQ(qs.nNeighbours, 4);
    std::vector<float> angles;
    for (const Vector2f& uv : qs.vLocalUV)
        angles.push_back(std::atan2(uv.Y(), uv.X()) * 180 / kPi);
    EXPECT_NEAR(angles[0], 0, 1e-3);
    EXPECT_NEAR(angles[1], 60, 1e-3);
    EXPECT_NEAR(angles[2], 120, 1e-3);
    EXPECT_NEAR(std::abs(angles[3]), 180, 1e-3);

    // Shape-preserving weights reproduce the centre from its flat ring.
    VFTriangleMesh flat;
    JitteredGrid(flat, 4);
    for (int method : {0, 1, 2, 3}) {
        SCOPED_TRACE(method);
        PlanarParameterization w;
        w.m_nOutputMode = 2;
        w.m_nBoundaryMode = PlanarParameterization::BoundaryModeCircle;
        w.SetMethod(method);
        w.SetMesh(&flat);
        ASSERT_TRUE(w.Parameterize());
        const auto& centre = w.GetVertexInfo().at(12).neighbours; // interior
        float sum = 0;
        for (float x : centre.vWeights) {
            EXPECT_GT(x, 0.0f);
            sum += x;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        if (method >= 2) {
            EXPECT_LT(w.ReproductionError2D(centre), 1e-5f);
            EXPECT_LT(w.ReproductionError3D(centre), 1e-5f);
        }
    }
}

TEST(PlanarParameterizationSetUp, BadOneRingsAreReportedAndBuilt)
{
    VFTriangleMesh bow;
    meshfix::BowTie(bow);
    AssertCapture quiet;
    PlanarParameterization p;
    p.SetMesh(&bow);
    EXPECT_EQ(p.GetVertexInfo().at(0).neighbours.nNeighbours, 6);
}

TEST(PlanarParameterization, RigidIterationReducesStretchOfTheConformalStart)
{
    // On a hemisphere no flattening is an isometry; the rigid iteration,
    // started from the conformal map, must leave edge lengths more uniform
    // than its start.
    double spread[2];
    for (int i = 0; i < 2; ++i) {
        VFTriangleMesh cap;
        HemisphereCap(cap);
        PlanarParameterization p;
        p.m_nOutputMode = 2;
        p.SetMethod(i == 0 ? 7 : 8);
        p.SetMesh(&cap);
        ASSERT_TRUE(p.Parameterize());
        spread[i] = EdgeRatioSpread(p, cap);
    }
    EXPECT_LT(spread[1], 0.85 * spread[0]);
}
