// UV layers: building, appending and compacting under the surface's triangle
// IDs, and following the surface's collapses, flips and splits. After every
// edit the layer must stay in step with its surface.

#include "sculpt/libgeometry/mesh/EdgeFlipInfo.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshSnapshot.h"

#include <gtest/gtest.h>

#include <functional>

using gsk::IDMap;
using gsk::IMesh;
using gsk::UVLayerMesh;
using gsk::Vector2f;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;
using meshcheck::UVLayerIsConsistent;

namespace {

constexpr unsigned kInvalid = IMesh::InvalidID;

// Surface = 4 x 4 grid whose vertex UVs are its (x, y); the layer has one UV
// vertex per surface vertex, or, with a seam, the column x = 2 cut open.
struct Fixture {
    VFTriangleMesh surface;
    UVLayerMesh layer;

    explicit Fixture(bool bSeam)
    {
        meshfix::Grid(surface, 4);
        for (unsigned v : surface.Vertices()) {
            const Vector3f& p = surface.GetVertexRecord(v).vPosition;
            surface.SetVertexUV(v, Vector2f(p[0], p[1]));
        }
        layer.SetSurfaceMesh(&surface);
        layer.InitializeFromVertexUVs(surface, 3);
        if (bSeam)
            CutSeam();
    }

    void CutSeam()
    {
        std::map<unsigned, unsigned> twin;
        for (unsigned v : std::vector<unsigned>(layer.Vertices().begin(), layer.Vertices().end()))
            if (layer.GetVertexRecord(v).vPosition[0] == 2.0f)
                twin[v] = layer.AppendVertexFrom(v, layer);
        for (unsigned t : std::vector<unsigned>(layer.Triangles().begin(), layer.Triangles().end())) {
            if (layer.GetTriCentroid(t)[0] < 2.0f)
                continue;
            unsigned c[3];
            layer.GetTriangle(t, c);
            for (unsigned& v : c)
                if (twin.count(v))
                    v = twin[v];
            layer.SetTriangle(t, c[0], c[1], c[2]);
        }
    }
};

std::vector<unsigned> Ids(const auto& list) { return {list.begin(), list.end()}; }

} // namespace

TEST(UVLayerMesh, BuiltFromVertexUVsMatchesTheSurface)
{
    Fixture f(false);
    EXPECT_EQ(Ids(f.layer.Triangles()), Ids(f.surface.Triangles()));
    EXPECT_EQ(f.layer.GetVertexCount(), f.surface.GetVertexCount());
    for (unsigned t : f.layer.Triangles())
        EXPECT_EQ(f.layer.GetTriangleGroup(t), 3u);
    EXPECT_EQ(f.layer.GetNextGroupID(), 4u);
    EXPECT_TRUE(UVLayerIsConsistent(f.layer));

    Vector2f uv[3] = {{9, 9}, {9, 9}, {9, 9}};
    EXPECT_FALSE(f.layer.GetTriangleUVs(999, uv));
    EXPECT_EQ(uv[0][0], 9.0f);
    ASSERT_TRUE(f.layer.GetTriangleUVs(0, uv));
    EXPECT_EQ(uv[1][0], 1.0f); // grid triangle 0 is (0, 1, 6): corner 1 at (1, 0)
}

TEST(UVLayerMesh, CompactnessAllowsTriangleGaps)
{
    Fixture f(false);
    EXPECT_TRUE(f.layer.IsCompact());
    // Removing triangles keeps IDs; vertices still all used -> still compact.
    f.layer.RemoveTriangle(5);
    f.layer.RemoveTriangle(9);
    EXPECT_TRUE(f.layer.IsCompact());

    UVLayerMesh empty;
    EXPECT_TRUE(empty.IsCompact());

    // A vertex without triangles breaks compactness; compaction repairs it
    // and keeps every triangle at its mapped (here: its own) ID.
    f.layer.AppendVertex(Vector3f(7, 7, 0));
    EXPECT_FALSE(f.layer.IsCompact());
    IDMap vmap, identity;
    identity.SetShift(0);
    EXPECT_TRUE(f.layer.CompactLayer(vmap, identity, true));
    EXPECT_TRUE(f.layer.IsCompact());
    EXPECT_FALSE(f.layer.IsTriangle(5));
    EXPECT_TRUE(f.layer.IsTriangle(31));
    EXPECT_TRUE(MeshIsConsistent(f.layer));
    IDMap again;
    EXPECT_FALSE(f.layer.CompactLayer(again, identity, true));
}

TEST(UVLayerMesh, CompactionFollowsTheSurfaceTriangleMap)
{
    Fixture f(true);
    f.surface.RemoveTriangle(0);
    f.layer.RemoveTriangle(0);
    IDMap vmap, tmap;
    ASSERT_TRUE(f.surface.Compact(vmap, tmap, true));
    IDMap lvmap;
    ASSERT_TRUE(f.layer.CompactLayer(lvmap, tmap, true));
    EXPECT_EQ(Ids(f.layer.Triangles()), Ids(f.surface.Triangles()));
    EXPECT_TRUE(f.layer.IsCompact());
    EXPECT_TRUE(UVLayerIsConsistent(f.layer));
}

TEST(UVLayerMesh, InitializeFromMeshPlacesTrianglesUnderMappedIDs)
{
    Fixture f(true);
    UVLayerMesh copy;
    copy.SetSurfaceMesh(&f.surface);
    IDMap vmap, shift;
    shift.SetShift(0);
    copy.InitializeFromMesh(f.layer, vmap, shift, false);
    EXPECT_EQ(Ids(copy.Triangles()), Ids(f.layer.Triangles()));
    EXPECT_EQ(Ids(copy.Vertices()), Ids(f.layer.Vertices()));
    EXPECT_TRUE(UVLayerIsConsistent(copy));

    AssertCapture capture;
    IDMap partial;
    partial.Initialize(f.layer.GetMaxTriangleID(), f.layer.GetMaxTriangleID());
    partial.SetMapping(4, 4);
    UVLayerMesh one;
    one.InitializeFromMesh(f.layer, vmap, partial, true);
    EXPECT_EQ(Ids(one.Triangles()), (std::vector<unsigned>{4}));
    EXPECT_EQ(one.GetVertexCount(), f.layer.GetVertexCount()); // every vertex with edges is kept
    EXPECT_TRUE(capture.contains("ValidT(tNewID)"));
}

TEST(UVLayerMesh, AppendLayerShiftsGroupsAndSkipsUnmappedTriangles)
{
    Fixture f(false);
    UVLayerMesh source;
    source.InitializeFromVertexUVs(f.surface, 0);
    UVLayerMesh target;
    IDMap tmap, vmap;
    tmap.Initialize(source.GetMaxTriangleID(), source.GetMaxTriangleID());
    for (unsigned t : source.Triangles())
        if (t != 7)
            tmap.SetMapping(t, t + 100);
    ASSERT_TRUE(target.AppendLayer(source, tmap, vmap, nullptr, nullptr));
    EXPECT_FALSE(target.IsTriangle(107));
    EXPECT_TRUE(target.IsTriangle(100));
    EXPECT_EQ(target.GetTriangleGroup(100), 2u); // freshly cleared next group 1, + 1
    EXPECT_EQ(target.GetTriangleCount(), source.GetTriangleCount() - 1);
    EXPECT_TRUE(MeshIsConsistent(target));
}

TEST(UVLayerMesh, UVEdgesInsideAChartAndAcrossASeam)
{
    Fixture f(true);
    // Surface edge (2, 7): x = 2 column, between triangles 2 (left) and 3? Find it.
    for (unsigned e : f.surface.Edges()) {
        unsigned v[2], t[2], uv[2];
        f.surface.GetEdge(e, v, t);
        const float x0 = f.surface.GetVertexRecord(v[0]).vPosition[0];
        const float x1 = f.surface.GetVertexRecord(v[1]).vPosition[0];
        const unsigned n = f.layer.GetUVEdges(t[0], t[1], v[0], v[1], uv);
        if (t[1] != kInvalid && x0 == 2.0f && x1 == 2.0f) {
            EXPECT_EQ(n, 2u) << "seam edge " << e;
            EXPECT_NE(uv[0], uv[1]);
            EXPECT_TRUE(f.layer.IsBoundaryEdge(uv[0]));
            EXPECT_TRUE(f.layer.IsBoundaryEdge(uv[1]));
        } else {
            EXPECT_EQ(n, 1u) << "edge " << e;
        }
    }
    std::set<unsigned> uvVerts;
    EXPECT_EQ(f.layer.GetUVVertices(12, uvVerts), 2u); // (2, 2) lies on the seam
    uvVerts.clear();
    EXPECT_EQ(f.layer.GetUVVertices(6, uvVerts), 1u);

    unsigned a, b;
    EXPECT_FALSE(f.layer.FindSharedEdge(0, 9, a, b)); // share only a vertex at most
    EXPECT_TRUE(f.layer.FindSharedEdge(0, 1, a, b));
    EXPECT_LT(a, b);

    UVLayerMesh none; // triangles without UVs
    none.SetSurfaceMesh(&f.surface);
    unsigned uv[2];
    EXPECT_EQ(none.GetUVEdges(0, 1, 0, 6, uv), 0u);
    gsk::EdgeCollapseInfo info;
    info.vIncidentTriangles = {0, 1};
    std::vector<unsigned> list;
    EXPECT_TRUE(none.PrepareEdgeCollapse(info, list));
    EXPECT_TRUE(list.empty());
    gsk::EdgeSplitInfo split;
    EXPECT_TRUE(none.FollowEdgeSplit(split, 0, uv, nullptr));
}

namespace {

// One surface edit, repeated on the layer in the order the remesher uses.
// Returns false when the edit was refused (surface and layer unchanged).
using SurfaceEdit = std::function<bool(Fixture&, unsigned)>;

bool Collapse(Fixture& f, unsigned e)
{
    gsk::EdgeCollapseInfo info;
    f.surface.GetEdgeCollapseInfo(e, info, false, kInvalid);
    if (!f.surface.CanCollapseEdge(e, &info, false))
        return false;
    std::vector<unsigned> uvEdges;
    if (!f.layer.PrepareEdgeCollapse(info, uvEdges))
        return false;
    f.surface.CollapseEdge(e, nullptr, nullptr, 0, &info);
    f.layer.CollapseUVEdges(info, uvEdges);
    return true;
}

bool Flip(Fixture& f, unsigned e)
{
    gsk::EdgeFlipInfo info;
    if (!f.surface.GetEdgeFlipInfo(e, info))
        return false;
    unsigned a, b;
    if (!f.layer.FindSharedEdge(info.origT[0], info.origT[1], a, b))
        return false; // the remesher does not flip across seams
    if (!f.surface.FlipEdge(e, &info))
        return false;
    EXPECT_TRUE(f.layer.FollowEdgeFlip(info));
    return true;
}

bool Split(Fixture& f, unsigned e)
{
    unsigned v[2], t[2], uv[2];
    f.surface.GetEdge(e, v, t);
    const unsigned n = f.layer.GetUVEdges(t[0], t[1], v[0], v[1], uv);
    gsk::EdgeSplitInfo info;
    if (!f.surface.SplitEdge(e, &info, true))
        return false;
    EXPECT_TRUE(f.layer.FollowEdgeSplit(info, n, uv, nullptr));
    return true;
}

} // namespace

TEST(UVLayerMesh, EveryEditKeepsTheLayerInStep)
{
    const std::pair<const char*, SurfaceEdit> edits[] = {{"collapse", Collapse}, {"flip", Flip}, {"split", Split}};
    AssertCapture quiet;
    for (bool bSeam : {false, true})
        for (const auto& [name, edit] : edits) {
            Fixture probe(bSeam);
            for (unsigned e = 0; e < probe.surface.GetMaxEdgeID(); ++e) {
                Fixture f(bSeam);
                const std::string before = meshcheck::Snapshot(f.layer);
                const bool bChanged = edit(f, e);
                SCOPED_TRACE(std::string(name) + (bSeam ? " (seam)" : "") + " at edge " + std::to_string(e));
                EXPECT_TRUE(MeshIsConsistent(f.surface));
                EXPECT_TRUE(UVLayerIsConsistent(f.layer));
                EXPECT_EQ(Ids(f.layer.Triangles()), Ids(f.surface.Triangles()));
                if (!bChanged)
                    EXPECT_EQ(meshcheck::Snapshot(f.layer), before);
            }
        }
}

TEST(UVLayerMesh, FlipAcrossASeamIsRefused)
{
    Fixture f(true);
    for (unsigned e : Ids(f.surface.Edges())) {
        unsigned v[2], t[2];
        f.surface.GetEdge(e, v, t);
        if (t[1] == kInvalid || f.surface.GetVertexRecord(v[0]).vPosition[0] != 2.0f ||
            f.surface.GetVertexRecord(v[1]).vPosition[0] != 2.0f)
            continue;
        gsk::EdgeFlipInfo info;
        ASSERT_TRUE(f.surface.GetEdgeFlipInfo(e, info));
        ASSERT_TRUE(f.surface.FlipEdge(e, &info));
        const std::string before = meshcheck::Snapshot(f.layer);
        EXPECT_FALSE(f.layer.FollowEdgeFlip(info));
        EXPECT_EQ(meshcheck::Snapshot(f.layer), before);
        return;
    }
    FAIL() << "no seam edge found";
}

TEST(UVLayerMesh, SeamSplitGivesEachSideTheSurfacesNewTriangle)
{
    Fixture f(true);
    for (unsigned e : Ids(f.surface.Edges())) {
        unsigned v[2], t[2], uv[2];
        f.surface.GetEdge(e, v, t);
        if (f.layer.GetUVEdges(t[0], t[1], v[0], v[1], uv) != 2)
            continue;
        gsk::EdgeSplitInfo info;
        ASSERT_TRUE(f.surface.SplitEdge(e, &info, true));
        gsk::EdgeSplitInfo uvInfo[2];
        ASSERT_TRUE(f.layer.FollowEdgeSplit(info, 2, uv, uvInfo));
        for (unsigned tNew : info.newT)
            EXPECT_TRUE(f.layer.IsTriangle(tNew));
        EXPECT_TRUE(UVLayerIsConsistent(f.layer));
        return;
    }
    FAIL() << "no seam edge found";
}

TEST(UVLayerMesh, SeamBridges)
{
    // One quad: its diagonal joins two UV boundary vertices without being a
    // boundary edge itself; its sides are boundary edges.
    VFTriangleMesh quad;
    meshfix::Grid(quad, 1); // triangles (0, 1, 3) and (0, 3, 2)
    UVLayerMesh layer;
    layer.SetSurfaceMesh(&quad);
    layer.InitializeFromVertexUVs(quad, 0);
    EXPECT_TRUE(UVLayerMesh::IsUVSeamBridge(quad, layer, 0, 0, 3));
    EXPECT_FALSE(UVLayerMesh::IsUVSeamBridge(quad, layer, 0, 0, 1));

    Fixture f(true); // the seam edge itself is a UV boundary
    EXPECT_FALSE(UVLayerMesh::IsUVSeamBridge(f.surface, f.layer, 5, 2, 7));
}
