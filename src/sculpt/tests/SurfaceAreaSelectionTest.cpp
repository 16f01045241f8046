// The selection's set edits, queries and text form, its floods and border
// clean-up, the geodesic grow and shrink, and the closed-curve selection,
// on flat grids (triangles 2 (i n + j) and 2 (i n + j) + 1 fill the quad
// of row i, column j).
#include "sculpt/libgeometry/geometry/SphereGenerator.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using gsk::SurfaceAreaSelection;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using Set = SurfaceAreaSelection::TriangleSet;

namespace {

struct SignalLog {
    std::vector<bool> resets;
    boost::signals2::scoped_connection connection;
    explicit SignalLog(SurfaceAreaSelection& s)
        : connection(s.m_SelectionChanged.connect([this](SurfaceAreaSelection*, bool b) { resets.push_back(b); }))
    {
    }
};

unsigned Tri(unsigned n, unsigned row, unsigned col, unsigned half) { return 2 * (row * n + col) + half; }

// Every triangle of the quads in rows [r0, r1) and columns [c0, c1).
Set Block(unsigned n, unsigned r0, unsigned r1, unsigned c0, unsigned c1)
{
    Set s;
    for (unsigned r = r0; r < r1; ++r)
        for (unsigned c = c0; c < c1; ++c) {
            s.insert(Tri(n, r, c, 0));
            s.insert(Tri(n, r, c, 1));
        }
    return s;
}

// A grid with its octree and a selection bound to both.
struct GridSelection {
    VFTriangleMesh mesh;
    gsk::IMeshOctree octree;
    SurfaceAreaSelection sel;
    unsigned n;
    explicit GridSelection(unsigned size, gsk::MeshPolygons* pPolygons = nullptr) : n(size)
    {
        meshfix::Grid(mesh, size);
        octree.SetMesh(&mesh);
        octree.Rebuild();
        sel.Initialize(&mesh, pPolygons, &octree);
    }
    void ExpectBitsMatch()
    {
        gsk::BitSet bits;
        sel.GetSelectionBits(bits);
        for (unsigned t : mesh.Triangles())
            EXPECT_EQ(bits.Test(t), sel.Selected().count(t) != 0) << t;
    }
};

} // namespace

TEST(SurfaceAreaSelectionEdit, SetTrianglesModesFilterAndNotify)
{
    const struct {
        const char* name;
        int mode;
        Set input;
        Set expected;
        std::vector<bool> signals;
    } cases[] = {
        {"replace drops removed and filtered triangles", SurfaceAreaSelection::Replace, {1, 2, 7, 99}, {1, 2},
         {true, false}},
        {"add keeps the old set", SurfaceAreaSelection::Add, {2, 7, 8}, {0, 1, 2, 8}, {false}},
        {"remove needs no existence test", SurfaceAreaSelection::Remove, {1, 99}, {0}, {false}},
        {"unknown mode does nothing", 3, {5}, {0, 1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridSelection g(4);
        g.mesh.RemoveTriangle(9);
        g.sel.SetTriangleFilter([](std::uint32_t t) { return t != 7; });
        g.sel.SetSelection({0, 1}, false);
        SignalLog log(g.sel);
        g.sel.SetTriangles(c.input, c.mode);
        EXPECT_EQ(g.sel.Selected(), c.expected);
        EXPECT_EQ(log.resets, c.signals);
        g.ExpectBitsMatch();
    }
}

TEST(SurfaceAreaSelectionEdit, ReplaceKeepsTheOldSelectionInTheRedrawRegion)
{
    GridSelection g(4);
    g.sel.SetSelection({0}, false); // quad (0, 0)
    g.sel.ResetChangedBounds();
    g.sel.SetTriangles({31}, SurfaceAreaSelection::Replace); // quad (3, 3)
    EXPECT_EQ(g.sel.GetChangedBounds().Min[0], 0.0f);
    EXPECT_EQ(g.sel.GetChangedBounds().Max[0], 4.0f);
    EXPECT_EQ(g.sel.GetSelectedBounds().Min[0], 3.0f);
}

TEST(SurfaceAreaSelectionEdit, PaintingAndClicksWidenToPolygons)
{
    gsk::MeshPolygons polygons;
    const int p = polygons.NewPolygon(3);
    for (unsigned t : {4u, 5u, 6u})
        polygons.AddTriangle(p, t);
    GridSelection g(4, &polygons);
    SignalLog log(g.sel);
    EXPECT_TRUE(g.sel.AddOrRemoveTriangles(std::vector<std::uint32_t>{5}, true));
    EXPECT_EQ(g.sel.Selected(), (Set{4, 5, 6}));
    g.ExpectBitsMatch();
    EXPECT_EQ(log.resets, std::vector<bool>{false});

    // Triangle 1 lies under (0.2, 0.8); triangles 4 and 5 fill quad (0, 2).
    EXPECT_FALSE(g.sel.AddOrRemoveAtPoint(Vector3f(2.8f, 0.2f, 0.1f), true)); // already selected
    EXPECT_EQ(log.resets.size(), 1u);
    EXPECT_TRUE(g.sel.IsSelectedAt(Vector3f(2.8f, 0.2f, 0)));
    EXPECT_TRUE(g.sel.AddOrRemoveAtPoint(Vector3f(0.2f, 0.8f, -0.1f), true));
    EXPECT_EQ(g.sel.Selected(), (Set{1, 4, 5, 6}));
    EXPECT_TRUE(g.sel.AddOrRemoveAtPoint(Vector3f(2.2f, 0.9f, 0), false)); // triangle 5's polygon leaves whole
    EXPECT_EQ(g.sel.Selected(), (Set{1}));
    EXPECT_FALSE(g.sel.AddOrRemoveAtPoint(Vector3f(2.2f, 0.9f, 0), false));
    g.ExpectBitsMatch();

    SurfaceAreaSelection unbound;
    EXPECT_FALSE(unbound.AddOrRemoveAtPoint(Vector3f(0, 0, 0), true));
    EXPECT_FALSE(unbound.IsSelectedAt(Vector3f(0, 0, 0)));
}

TEST(SurfaceAreaSelectionEdit, QueriesOfTrianglesVerticesAndConnectivity)
{
    GridSelection g(4);
    g.sel.SetSelection({0, 1}, false);
    std::vector<std::uint32_t> vVertices;
    g.sel.GetVertices(vVertices, true);
    EXPECT_EQ(vVertices, (std::vector<std::uint32_t>{0, 1, 6, 5})); // first-met order
    std::vector<std::uint32_t> vOthers;
    g.sel.GetTriangles(vOthers, false);
    EXPECT_EQ(vOthers.size(), 30u);
    EXPECT_EQ(vOthers.front(), 2u);
    Set own = g.sel.Selected();
    g.sel.GetTriangles(own, true);
    EXPECT_EQ(own, (Set{0, 1}));

    const struct {
        const char* name;
        Set selected;
        bool connected;
    } cases[] = {
        {"empty", {}, false},
        {"one triangle", {12}, true},
        {"a quad", {12, 13}, true},
        {"sharing only a vertex", {0, 11}, false}, // quads (0, 0) and (1, 1) touch at vertex 6
        {"a block", Block(4, 0, 3, 0, 3), true},
    };
    for (const auto& c : cases) {
        g.sel.SetSelection(c.selected, false);
        EXPECT_EQ(g.sel.IsConnected(g.mesh), c.connected) << c.name;
    }

    g.sel.SetSelection({12, 13}, false);
    VFTriangleMesh piece;
    g.sel.ExtractSubmesh(piece, true);
    EXPECT_EQ(piece.GetTriangleCount(), 2u);
    EXPECT_EQ(piece.GetVertexCount(), 4u);
    std::ostringstream obj;
    g.sel.WriteAsOBJ(obj);
    EXPECT_NE(obj.str().find("\nf "), std::string::npos);
}

TEST(SurfaceAreaSelectionEdit, WriteAndReadRoundTripWithMaskAndBoxes)
{
    GridSelection g(4);
    g.sel.SetSelection({3, 12, 30}, false);
    std::ostringstream out;
    ASSERT_TRUE(g.sel.Write(out));
    EXPECT_EQ(out.str(), "3\n12\n30\n");

    g.mesh.RemoveTriangle(12);
    SurfaceAreaSelection fresh;
    fresh.Initialize(&g.mesh, nullptr, &g.octree);
    SignalLog log(fresh);
    std::istringstream in(out.str() + "  \n"); // trailing blanks add no phantom triangle 0
    ASSERT_TRUE(fresh.Read(in));
    EXPECT_EQ(fresh.Selected(), (Set{3, 30}));
    EXPECT_EQ(log.resets, std::vector<bool>{true});
    // The loaded selection agrees with its mask and boxes.
    fresh.SetSelection({}, false);
    std::istringstream partly("3 30 abc 5");
    EXPECT_TRUE(fresh.Read(partly));
    EXPECT_TRUE(fresh.Selected().count(3));
    EXPECT_FALSE(fresh.Selected().count(5)); // reading stops at the first non-number
    EXPECT_EQ(fresh.GetSelectedBounds().Max[1], 4.0f);
    EXPECT_EQ(fresh.GetSelectedBounds().Min[1], 0.0f);
    EXPECT_TRUE(fresh.IsSelectedAt(Vector3f(3.8f, 3.2f, 0)));

    std::istringstream failed;
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(fresh.Read(failed));
    EXPECT_FALSE(fresh.HasSelection());
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(g.sel.Write(broken));
}

TEST(SurfaceAreaSelectionEdit, ReadSetsTheMaskOfEveryLoadedTriangle)
{
    GridSelection g(4);
    std::istringstream in("0\n17\n31\n");
    ASSERT_TRUE(g.sel.Read(in));
    g.ExpectBitsMatch();
    EXPECT_EQ(g.sel.GetSelectedBounds().Min[0], 0.0f);
    EXPECT_EQ(g.sel.GetSelectedBounds().Max[0], 4.0f);
}

// ---- floods ----

TEST(SurfaceAreaSelectionFloods, RingsGrowAndContract)
{
    GridSelection g(6);
    SignalLog log(g.sel);
    g.sel.GrowRings(1); // empty: nothing, not even a notification
    EXPECT_TRUE(log.resets.empty());

    g.sel.SetSelection(Block(6, 2, 4, 2, 4), false);
    log.resets.clear();
    g.sel.GrowRings(0);
    EXPECT_EQ(log.resets, std::vector<bool>{false});
    EXPECT_EQ(g.sel.Selected(), Block(6, 2, 4, 2, 4));

    const unsigned tRejected = Tri(6, 1, 1, 0);
    g.sel.SetTriangleFilter([&](std::uint32_t t) { return t != tRejected; });
    g.sel.GrowRings(1);
    // One ring: every triangle with a corner on the block (vertices x, y in
    // 2..4), except the one the filter rejects.
    Set expected;
    for (unsigned t : g.mesh.Triangles()) {
        const unsigned* v = g.mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            const unsigned x = v[k] % 7, y = v[k] / 7;
            if (x >= 2 && x <= 4 && y >= 2 && y <= 4 && t != tRejected)
                expected.insert(t);
        }
    }
    EXPECT_EQ(g.sel.Selected(), expected);
    // Block 8, side quads 16, corner quads 2 + 1 + 1 + 2, less the rejected one.
    EXPECT_EQ(expected.size(), 29u);

    g.sel.SetSelection(Block(6, 2, 4, 2, 4), false);
    g.sel.ContractRing(false);
    EXPECT_TRUE(g.sel.Selected().empty()); // a 2 x 2 block has every vertex on its border

    g.sel.SetSelection(Block(6, 0, 6, 0, 6), false);
    g.sel.ContractRing(true); // the mesh border does not count
    EXPECT_EQ(g.sel.Selected().size(), 72u);
    g.sel.ContractRing(false);
    EXPECT_EQ(g.sel.Selected(), Block(6, 1, 5, 1, 5));
}

TEST(SurfaceAreaSelectionFloods, ConnectedBoundaryAndGroupFloods)
{
    GridSelection g(4);
    // Columns 0 and 1 in group 1, the rest in group 2.
    for (unsigned t : g.mesh.Triangles())
        g.mesh.SetTriangleGroup(t, (t / 2) % 4 < 2 ? 1 : 2);
    g.sel.SetSelection({0}, false);
    g.sel.ExpandToConnectedGroups();
    EXPECT_EQ(g.sel.Selected(), Block(4, 0, 4, 0, 2));
    g.sel.SetSelection({0}, false);
    g.sel.SelectTouchedGroups();
    EXPECT_EQ(g.sel.Selected(), Block(4, 0, 4, 0, 2));
    g.sel.SetSelection({0}, false);
    g.sel.SelectConnected();
    EXPECT_EQ(g.sel.Selected().size(), 32u);

    // Along the boundary: the four inner quads have no boundary corner and
    // never join.
    g.sel.SetSelection({0}, false);
    g.sel.ExpandAlongBoundary(true);
    Set ring = Block(4, 0, 4, 0, 4);
    for (unsigned t : Block(4, 1, 3, 1, 3))
        ring.erase(t);
    EXPECT_EQ(g.sel.Selected(), ring);

    VFTriangleMesh closed;
    meshfix::Tetrahedron(closed);
    SurfaceAreaSelection s;
    s.Initialize(&closed, nullptr, nullptr);
    s.SetSelection({0}, false);
    s.ExpandAlongBoundary(true);
    EXPECT_EQ(s.Selected(), (Set{0}));
}

TEST(SurfaceAreaSelectionFloods, RegionUnderAClickFillsAndClearsInsideABand)
{
    GridSelection g(6);
    Set band = Block(6, 1, 5, 1, 5);
    for (unsigned t : Block(6, 2, 4, 2, 4))
        band.erase(t);
    g.sel.SetSelection(band, false);
    g.sel.SelectRegionAt(Tri(6, 2, 2, 0), false);
    EXPECT_EQ(g.sel.Selected(), Block(6, 1, 5, 1, 5));
    g.sel.SelectRegionAt(Tri(6, 3, 3, 1), true);
    EXPECT_TRUE(g.sel.Selected().empty());

    // Another algorithm holds the flood bit: the flood still works and the
    // other user's marks stay as they were.
    const unsigned kBit = 8;
    ASSERT_TRUE(g.mesh.ReserveTriangleFlagBit(kBit));
    g.mesh.ClearTriangleFlagBit(kBit);
    g.mesh.SetTriangleFlags(0, g.mesh.GetTriangleFlags(0) | (1u << kBit));
    g.sel.SetSelection(band, false);
    {
        AssertCapture capture;
        g.sel.SelectRegionAt(Tri(6, 2, 2, 0), false);
        EXPECT_TRUE(capture.contains("bAllocatedBit"));
    }
    EXPECT_EQ(g.sel.Selected(), Block(6, 1, 5, 1, 5));
    for (unsigned t : g.mesh.Triangles())
        EXPECT_EQ((g.mesh.GetTriangleFlags(t) >> kBit) & 1u, t == 0 ? 1u : 0u) << t;
    g.mesh.ReleaseTriangleFlagBit(kBit);

    g.sel.SetSelection({}, false);
    for (unsigned t : g.mesh.Triangles())
        g.mesh.SetTriangleGroup(t, t < 12 ? 3 : 4);
    g.sel.SelectGroupRegionAt(0, false);
    EXPECT_EQ(g.sel.Selected(), Block(6, 0, 1, 0, 6));
    g.sel.SelectGroupRegionAt(5, true);
    EXPECT_TRUE(g.sel.Selected().empty());
}

TEST(SurfaceAreaSelectionFloods, InversionsAndTheLargestRegion)
{
    GridSelection g(6);
    EXPECT_FALSE(g.sel.Invert());
    EXPECT_FALSE(g.sel.InvertToLargestRegion());
    const Set start = Block(6, 0, 2, 0, 3);
    g.sel.SetSelection(start, false);
    EXPECT_TRUE(g.sel.Invert());
    EXPECT_EQ(g.sel.Selected().size(), 72u - start.size());
    EXPECT_TRUE(g.sel.Invert());
    EXPECT_EQ(g.sel.Selected(), start);

    // A band across the grid splits it into rows 0..1 and rows 3..5.
    g.sel.SetSelection(Block(6, 2, 3, 0, 6), false);
    EXPECT_TRUE(g.sel.InvertToLargestRegion());
    EXPECT_EQ(g.sel.Selected(), Block(6, 3, 6, 0, 6));
    // Two equal sides: the one holding the smaller triangle ID.
    g.sel.SetSelection(Block(6, 0, 6, 2, 4), false);
    EXPECT_TRUE(g.sel.InvertToLargestRegion());
    EXPECT_EQ(g.sel.Selected(), Block(6, 0, 6, 0, 2));
}

namespace {

// Steps across edges whose two triangle normals differ by less than the angle.
struct NormalAngleControl : SurfaceAreaSelection::IFloodControl {
    const VFTriangleMesh& mesh;
    float fCos;
    NormalAngleControl(const VFTriangleMesh& m, float fDegrees) : mesh(m), fCos(std::cos(fDegrees * 3.14159265f / 180))
    {
    }
    bool AllowFlood(std::uint32_t tFrom, std::uint32_t tTo) override
    {
        return mesh.GetTriNormal(tFrom).Dot(mesh.GetTriNormal(tTo)) > fCos;
    }
};

} // namespace

TEST(SurfaceAreaSelectionFloods, FloodWithControlStartsFromTheSnapshotAndStopsAtCreases)
{
    GridSelection g(4);
    // Fold the grid 60 degrees along the line x = 2.
    for (unsigned v : g.mesh.Vertices()) {
        Vector3f p;
        g.mesh.GetVertex(v, p);
        if (p[0] > 2)
            g.mesh.SetVertex(v, Vector3f(2 + (p[0] - 2) * 0.5f, p[1], (p[0] - 2) * 0.8660254f));
    }
    g.sel.SetSelection({0}, false);
    g.sel.SaveSelection();
    g.sel.SetSelection({31}, false); // the flood ignores the current selection
    NormalAngleControl below(g.mesh, 45);
    g.sel.FloodWithControl(below);
    EXPECT_EQ(g.sel.Selected(), Block(4, 0, 4, 0, 2));
    NormalAngleControl above(g.mesh, 75);
    g.sel.FloodWithControl(above);
    EXPECT_EQ(g.sel.Selected().size(), 32u);

    g.sel.DiscardSavedSelection();
    SignalLog log(g.sel);
    g.sel.FloodWithControl(above);
    EXPECT_TRUE(g.sel.Selected().empty());
    EXPECT_EQ(log.resets, std::vector<bool>{false});
}

TEST(SurfaceAreaSelectionFloods, OptimizeBoundaryFillsNotchesAndKeepsASelection)
{
    GridSelection g(6);
    g.sel.SetSelection({Tri(6, 2, 2, 0)}, false);
    SignalLog log(g.sel);
    EXPECT_FALSE(g.sel.OptimizeBoundary()); // removed, found empty, put back
    EXPECT_EQ(g.sel.Selected(), (Set{Tri(6, 2, 2, 0)}));
    EXPECT_EQ(log.resets, (std::vector<bool>{false, false}));

    Set notched = Block(6, 1, 5, 1, 5);
    notched.erase(Tri(6, 2, 2, 1));
    g.sel.SetSelection(notched, false);
    EXPECT_TRUE(g.sel.OptimizeBoundary());
    // The notch is filled; the two corner halves with a single selected
    // neighbour are worn away.
    Set cleaned = Block(6, 1, 5, 1, 5);
    cleaned.erase(Tri(6, 1, 4, 0));
    cleaned.erase(Tri(6, 4, 1, 1));
    EXPECT_EQ(g.sel.Selected(), cleaned);
    g.ExpectBitsMatch();
    EXPECT_FALSE(g.sel.OptimizeBoundary()); // nothing left to clean
}

// ---- geodesic ----

TEST(SurfaceAreaSelectionGeodesic, GrowAndShrinkByDistanceOverTheTriangleGraph)
{
    GridSelection g(8);
    const unsigned t = Tri(8, 4, 4, 0);
    g.sel.SetSelection({t}, false);
    g.sel.SelectByGeodesicDistance(-1, false, true);
    EXPECT_EQ(g.sel.Selected(), (Set{t})); // the best entry keeps a lone boundary triangle
    g.sel.ClearGeodesicDistances();

    g.sel.SelectByGeodesicDistance(1.5f, false, true);
    EXPECT_EQ(g.sel.GetGeodesicDistance(), 1.5f);
    const Set grown = g.sel.Selected();
    const Vector3f c = g.mesh.GetTriCentroid(t);
    unsigned nbrs[3];
    g.mesh.GetTriNbrTris(t, nbrs);
    for (unsigned n : nbrs)
        EXPECT_TRUE(grown.count(n)) << n;
    // Paths are never shorter than straight lines; notch filling adds at
    // most one more step.
    for (unsigned s : grown)
        EXPECT_LE((g.mesh.GetTriCentroid(s) - c).Length(), 2.3f) << s;
    EXPECT_GT(grown.size(), 4u);

    // A smaller distance in the same drag only filters the same distances.
    g.sel.SelectByGeodesicDistance(0.8f, false, true);
    const Set smaller = g.sel.Selected();
    EXPECT_LT(smaller.size(), grown.size());
    for (unsigned s : smaller)
        EXPECT_TRUE(grown.count(s)) << s;
    // Growing further extends the same run.
    g.sel.SelectByGeodesicDistance(3.0f, false, true);
    EXPECT_GT(g.sel.Selected().size(), grown.size());
    g.sel.ClearGeodesicDistances();

    // Shrinking a block takes its boundary triangles away first.
    const Set block = Block(8, 1, 7, 1, 7);
    g.sel.SetSelection(block, false);
    g.sel.SelectByGeodesicDistance(-1.2f, false, true);
    const Set shrunk = g.sel.Selected();
    EXPECT_LT(shrunk.size(), block.size());
    EXPECT_FALSE(shrunk.empty());
    for (unsigned s : shrunk)
        EXPECT_TRUE(block.count(s)) << s;
    EXPECT_FALSE(shrunk.count(Tri(8, 1, 1, 0)));
}

TEST(SurfaceAreaSelectionGeodesic, FilterAndEmptySelection)
{
    GridSelection g(8);
    SignalLog log(g.sel);
    g.sel.SelectByGeodesicDistance(2, true, true);
    EXPECT_TRUE(log.resets.empty());
    EXPECT_TRUE(g.sel.Selected().empty());

    const unsigned t = Tri(8, 4, 4, 0);
    unsigned nbrs[3];
    g.mesh.GetTriNbrTris(t, nbrs);
    g.sel.SetTriangleFilter([&](std::uint32_t id) { return id != nbrs[0]; });
    g.sel.SetSelection({t}, false);
    // The empty start left working data without seeds: a new drag starts anew.
    g.sel.ClearGeodesicDistances();
    // Relative: in units of the mean edge length.
    g.sel.SelectByGeodesicDistance(1.0f, true, true);
    EXPECT_FALSE(g.sel.Selected().count(nbrs[0]));
    EXPECT_TRUE(g.sel.Selected().count(nbrs[1]));

    {
        AssertCapture capture;
        g.sel.ExtendGeodesicDistances(1); // working data exists: no report
        EXPECT_TRUE(capture.reports.empty());
        g.sel.ComputeGeodesicDistances(1);
        EXPECT_TRUE(capture.contains("m_pGeodesicDistancesInfo == NULL"));
        g.sel.ClearGeodesicDistances();
        g.sel.ExtendGeodesicDistances(1);
        EXPECT_TRUE(capture.contains("m_pGeodesicDistancesInfo != NULL"));
    }
}

// ---- curve ----

namespace {

void AddStroke(SurfaceAreaSelection& s, const std::vector<Vector3f>& vPoints)
{
    for (const Vector3f& p : vPoints) {
        gsk::Frame3f frame;
        frame.Origin = p;
        s.AddStrokeSample(frame);
    }
    s.JoinPendingStroke();
}

// Points from a to b every 0.25.
std::vector<Vector3f> Line(Vector3f a, Vector3f b)
{
    std::vector<Vector3f> v;
    const int n = int(std::ceil((b - a).Length() / 0.25f));
    for (int i = 0; i < n; ++i)
        v.push_back(a + (b - a) * (float(i) / float(n)));
    return v;
}

std::vector<Vector3f> Concat(std::vector<std::vector<Vector3f>> parts)
{
    std::vector<Vector3f> v;
    for (auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

} // namespace

TEST(SurfaceAreaSelectionCurve, AClosedCurveSelectsTheSmallerSideItEncloses)
{
    GridSelection g(10);
    const Vector3f a(3.1f, 3.1f, 0), b(6.9f, 3.1f, 0), c(6.9f, 6.9f, 0), d(3.1f, 6.9f, 0);
    // Three sides: the curve stays open.
    AddStroke(g.sel, Concat({Line(a, b), Line(b, c), Line(c, d), {d}}));
    EXPECT_FALSE(g.sel.HasSelection());
    EXPECT_TRUE(g.sel.HasSelectionOrCurve());
    // A stroke starting far from every curve frame is dropped, so its end
    // next to the curve's start does not close it.
    AddStroke(g.sel, Line(Vector3f(9.5f, 9.5f, 0), Vector3f(3.1f, 3.15f, 0)));
    EXPECT_FALSE(g.sel.HasSelection());
    // The last side joins at the curve's end and closes it.
    AddStroke(g.sel, Concat({Line(Vector3f(3.1f, 6.8f, 0), Vector3f(3.1f, 3.1f, 0)), {Vector3f(3.1f, 3.12f, 0)}}));
    const Set& selected = g.sel.Selected();
    ASSERT_TRUE(g.sel.HasSelection());
    EXPECT_TRUE(selected.count(Tri(10, 5, 5, 0)));
    EXPECT_TRUE(selected.count(Tri(10, 3, 3, 1))); // the crossed band is part of the side
    EXPECT_FALSE(selected.count(Tri(10, 0, 0, 0)));
    EXPECT_FALSE(selected.count(Tri(10, 8, 5, 0)));
    EXPECT_LT(selected.size(), 50u);
    // A closed curve takes no more samples.
    const Set before = selected;
    AddStroke(g.sel, Line(Vector3f(1, 1, 0), Vector3f(1.2f, 1, 0)));
    EXPECT_EQ(g.sel.Selected(), before);
    g.sel.Clear();
    EXPECT_FALSE(g.sel.HasSelectionOrCurve());
}

TEST(SurfaceAreaSelectionCurve, FilteredTrianglesNeverEnterTheCurveSelection)
{
    GridSelection g(10);
    const unsigned tInside = Tri(10, 5, 5, 0);
    g.sel.SetTriangleFilter([&](std::uint32_t t) { return t != tInside; });
    const Vector3f a(3.1f, 3.1f, 0), b(6.9f, 3.1f, 0), c(6.9f, 6.9f, 0), d(3.1f, 6.9f, 0);
    AddStroke(g.sel, Concat({Line(a, b), Line(b, c), Line(c, d), Line(d, a), {Vector3f(3.1f, 3.12f, 0)}}));
    ASSERT_TRUE(g.sel.HasSelection());
    EXPECT_FALSE(g.sel.Selected().count(tInside));
    EXPECT_TRUE(g.sel.Selected().count(Tri(10, 5, 4, 0)));
}

TEST(SurfaceAreaSelectionCurve, StrokesJoinOnlyNearALaterFrameOfTheCurve)
{
    // Without a spatial index nothing closes: the curve keeps its frames.
    VFTriangleMesh m;
    meshfix::Grid(m, 10);
    SurfaceAreaSelection s;
    s.Initialize(&m, nullptr, nullptr);
    AddStroke(s, {Vector3f(1, 1, 0)}); // a one-frame curve has no join point
    AddStroke(s, {Vector3f(1.05f, 1, 0), Vector3f(5, 5, 0)});
    EXPECT_TRUE(s.HasSelectionOrCurve());
    EXPECT_FALSE(s.JoinPendingStroke()); // nothing pending

    // A stroke starting next to the curve's first frame does not join there
    // (had it joined, it would have replaced the curve); a stroke starting at
    // the curve's end joins and closes it.
    GridSelection g(10);
    AddStroke(g.sel, {Vector3f(3, 3, 0), Vector3f(5, 3, 0), Vector3f(7, 3, 0), Vector3f(7, 7, 0), Vector3f(5, 7, 0),
                      Vector3f(3, 7, 0)});
    AddStroke(g.sel, {Vector3f(3.1f, 3.05f, 0), Vector3f(3, 5, 0)});
    EXPECT_FALSE(g.sel.HasSelection());
    AddStroke(g.sel, Concat({Line(Vector3f(3.05f, 6.95f, 0), Vector3f(3, 3, 0)), {Vector3f(3, 3.02f, 0)}}));
    EXPECT_TRUE(g.sel.HasSelection());
    EXPECT_TRUE(g.sel.Selected().count(2 * (5 * 10 + 5)));
}

TEST(SurfaceAreaSelectionCurve, WalkingTraceCrossesEdgesBetweenSparseFrames)
{
    GridSelection g(10);
    // An open curve of frames two units apart; the walk treats it as closed.
    AddStroke(g.sel, {Vector3f(2.5f, 2.2f, 0), Vector3f(4.5f, 2.2f, 0), Vector3f(6.5f, 2.2f, 0), Vector3f(6.5f, 4.2f, 0),
                      Vector3f(6.5f, 6.2f, 0), Vector3f(4.5f, 6.2f, 0), Vector3f(2.5f, 6.2f, 0)});
    EXPECT_FALSE(g.sel.HasSelection());
    EXPECT_TRUE(g.sel.TraceCurveByWalking());
    EXPECT_TRUE(g.sel.HasSelectionOrCurve());
    EXPECT_TRUE(g.sel.TraceCurveOverSurface());
}

TEST(SurfaceAreaSelectionCurve, FramesArePlacedOnTheSurfaceWithItsNormal)
{
    GridSelection g(4);
    gsk::Frame3f frame;
    ASSERT_TRUE(g.sel.PlaceFrameOnSurface(Vector3f(1.5f, 2.5f, 3), frame));
    EXPECT_EQ(frame.Origin, Vector3f(1.5f, 2.5f, 0));
    EXPECT_NEAR(frame.Z()[2], 1.0f, 1e-6);
    SurfaceAreaSelection unbound;
    EXPECT_FALSE(unbound.PlaceFrameOnSurface(Vector3f(0, 0, 0), frame));

    Vector3f crossing;
    // From inside triangle 0 towards quad (0, 1): the crossing lies in a
    // neighbour of triangle 0.
    ASSERT_TRUE(g.sel.FindEdgeCrossing(Vector3f(0.8f, 0.2f, 0), Vector3f(1.8f, 0.2f, 0), 0, crossing));
    EXPECT_GT(crossing[0], 0.8f);
    EXPECT_LE(crossing[0], 1.2f);
}

// ---- known regions on a sphere ----

namespace {

// A unit icosphere at the origin with its octree and a selection.
struct SphereSelection {
    VFTriangleMesh mesh;
    gsk::IMeshOctree octree;
    SurfaceAreaSelection sel;
    SphereSelection()
    {
        gsk::SphereGenerator sphere;
        sphere.m_fRadius = 1;
        sphere.m_nStacks = 0;
        sphere.m_nSlices = 0;
        sphere.m_vCenter = Vector3f(0, 0, 0);
        sphere.m_vAxisX = Vector3f(1, 0, 0);
        sphere.m_vAxisY = Vector3f(0, 1, 0);
        sphere.m_vAxisZ = Vector3f(0, 0, 1);
        sphere.m_bSubdivided = true;
        sphere.m_fMaxError = 0.002f;
        sphere.Generate(mesh);
        octree.SetMesh(&mesh);
        octree.Rebuild();
        sel.Initialize(&mesh, nullptr, &octree);
    }
    // Angle between the north pole and the triangle's centroid, in degrees.
    float PolarAngle(unsigned t) const
    {
        const Vector3f c = mesh.GetTriCentroid(t);
        return std::acos(std::clamp(c[2] / c.Length(), -1.0f, 1.0f)) * 57.29578f;
    }
};

} // namespace

TEST(SurfaceAreaSelectionSphere, GeodesicGrowthOfAPolarCap)
{
    SphereSelection s;
    ASSERT_GT(s.mesh.GetTriangleCount(), 1000u);
    Set cap;
    for (unsigned t : s.mesh.Triangles())
        if (s.PolarAngle(t) < 20)
            cap.insert(t);
    s.sel.SetSelection(cap, false);
    // 0.35 along the unit sphere is 20 degrees: the cap grows to about 40.
    s.sel.SelectByGeodesicDistance(0.35f, false, true);
    const Set& grown = s.sel.Selected();
    for (unsigned t : s.mesh.Triangles()) {
        const float fAngle = s.PolarAngle(t);
        if (fAngle < 30)
            EXPECT_TRUE(grown.count(t)) << t << " at " << fAngle;
        if (fAngle > 48)
            EXPECT_FALSE(grown.count(t)) << t << " at " << fAngle;
    }
    // Shrinking the grown cap in a new drag brings it back inside.
    s.sel.ClearGeodesicDistances();
    s.sel.SelectByGeodesicDistance(-0.35f, false, true);
    for (unsigned t : s.sel.Selected())
        EXPECT_LT(s.PolarAngle(t), 30.0f) << t;
    EXPECT_FALSE(s.sel.Selected().empty());
}

TEST(SurfaceAreaSelectionSphere, ALatitudeCurveSelectsTheSmallerCap)
{
    SphereSelection s;
    // The circle at 45 degrees from the north pole, closed on its start.
    std::vector<Vector3f> vCircle;
    const float r = std::sqrt(0.5f);
    for (int i = 0; i <= 80; ++i) {
        const float a = float(i % 80) * 6.2831853f / 80.0f;
        vCircle.push_back(Vector3f(r * std::cos(a), r * std::sin(a), r));
    }
    AddStroke(s.sel, vCircle);
    ASSERT_TRUE(s.sel.HasSelection());
    for (unsigned t : s.mesh.Triangles()) {
        const float fAngle = s.PolarAngle(t);
        if (fAngle < 38)
            EXPECT_TRUE(s.sel.Selected().count(t)) << t << " at " << fAngle;
        if (fAngle > 52)
            EXPECT_FALSE(s.sel.Selected().count(t)) << t << " at " << fAngle;
    }
}
