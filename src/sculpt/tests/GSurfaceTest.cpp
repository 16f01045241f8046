// Surfaces: construction, copies that keep every ID, wrapping, compaction and
// sub-surfaces with their UV layers in step; target queries; patch topology.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/PatchTopology.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

using namespace gsk;
using meshcheck::MeshIsConsistent;
using meshcheck::UVLayerIsConsistent;

namespace {

std::vector<unsigned> Ids(const auto& list) { return {list.begin(), list.end()}; }

// A surface over a 4 x 4 grid with one UV layer, polygons, a material and tags.
boost::shared_ptr<GSurface> GridSurface()
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), 4);
    for (unsigned v : s->Mesh().Vertices())
        s->Mesh().SetVertexUV(v, Vector2f(s->Mesh().GetVertexRecord(v).vPosition[0], 0));
    s->Polygons()->AddMissingTriangles(s->Mesh());
    s->GetUVLayerMesh(0, true)->InitializeFromVertexUVs(s->Mesh(), 1);
    s->GetMaterials(true)->CreateMaterial("m");
    s->FaceGroupTags().AddTag(1, 77);
    s->SetName("grid");
    return s;
}

} // namespace

TEST(GSurface, DefaultSurfaceAndLazyParts)
{
    GSurface s;
    EXPECT_EQ(s.GetName(), "");
    EXPECT_EQ(s.Mesh().GetVertexCount(), 0u);
    ASSERT_NE(s.Polygons(), nullptr);
    EXPECT_TRUE(s.OwnsMesh());
    EXPECT_EQ(s.GetNumUVLayers(), 0u);
    EXPECT_FALSE(s.GetMaterials(false));
    EXPECT_FALSE(s.GetMaterials(false));
    const MaterialSetPtr set = s.GetMaterials(true);
    EXPECT_EQ(s.GetMaterials(false), set);
    EXPECT_EQ(s.GetMemoryUsage(), s.Mesh().GetMemoryUsage() + 146);

    UVLayerMesh* third = s.GetUVLayerMesh(2, true);
    EXPECT_EQ(s.GetNumUVLayers(), 3u);
    EXPECT_EQ(third, s.UVLayers()[2]);
    for (UVLayerMesh* layer : s.UVLayers()) {
        EXPECT_EQ(layer->GetSurfaceMesh(), &s.Mesh());
        EXPECT_EQ(layer->GetTriangleCount(), 0u);
    }
    EXPECT_FALSE(s.HasTexturedLayers()); // a set, but no material in it
    set->CreateMaterial("x");
    EXPECT_TRUE(s.HasTexturedLayers());
}

// The read-only form never creates a set; setting an empty pointer drops it.
TEST(GSurface, MaterialSetAccessors)
{
    GSurface s;
    const GSurface& cs = s;
    EXPECT_FALSE(cs.GetMaterials());
    EXPECT_FALSE(s.GetMaterials(false)) << "the read-only form made a set";

    const MaterialSetPtr set(new MaterialSet());
    s.SetMaterials(set);
    EXPECT_EQ(cs.GetMaterials(), set);
    EXPECT_EQ(s.GetMaterials(true), set);

    s.SetMaterials(MaterialSetPtr());
    EXPECT_FALSE(cs.GetMaterials());
    EXPECT_NE(s.GetMaterials(true), set);
}

TEST(GSurface, CopiesKeepEveryIDAndShareNothing)
{
    auto source = GridSurface();
    source->Mesh().RemoveTriangle(3); // leave gaps in the IDs
    source->UVLayers()[0]->RemoveTriangle(3);
    source->Mesh().AppendVertex(Vector3f(9, 9, 9));
    const GSurface copy(*source);
    EXPECT_EQ(copy.GetName(), "grid");
    EXPECT_EQ(Ids(copy.Mesh().Vertices()), Ids(source->Mesh().Vertices()));
    EXPECT_EQ(Ids(copy.Mesh().Triangles()), Ids(source->Mesh().Triangles()));
    for (unsigned t : copy.Mesh().Triangles())
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(copy.Mesh().GetTriangle(t)[j], source->Mesh().GetTriangle(t)[j]);
    ASSERT_EQ(copy.GetNumUVLayers(), 1u);
    EXPECT_EQ(copy.UVLayers()[0]->GetSurfaceMesh(), &copy.Mesh());
    EXPECT_TRUE(UVLayerIsConsistent(*copy.UVLayers()[0]));
    EXPECT_NE(copy.UVLayers()[0], source->UVLayers()[0]);
    EXPECT_EQ(copy.Polygons()->GetPolygonCount(), source->Polygons()->GetPolygonCount());
    EXPECT_TRUE(copy.FaceGroupTags().HasTag(1, 77));
    GSurface& writable = const_cast<GSurface&>(copy);
    EXPECT_NE(writable.GetMaterials(false), source->GetMaterials(false));
    EXPECT_EQ(writable.GetMaterials(false)->GetMaterialCount(), 1u);

    // A source without a material set leaves the target's set alone; one
    // without polygons leaves the target without any.
    GSurface target;
    const MaterialSetPtr own = target.GetMaterials(true);
    VFTriangleMesh bare;
    meshfix::Triangle(bare);
    GSurface wrapper(&bare, nullptr, false);
    target = wrapper;
    EXPECT_EQ(target.GetMaterials(false), own);
    EXPECT_EQ(target.Polygons(), nullptr);
    EXPECT_EQ(target.Mesh().GetTriangleCount(), 1u);
}

TEST(GSurface, WrappingSurfacesNeverFreeTheCallersObjects)
{
    VFTriangleMesh mesh;
    meshfix::Fan(mesh);
    MeshPolygons polygons(mesh);
    UVLayerMesh layer;
    {
        GSurface wrap(&mesh, &polygons, false);
        EXPECT_EQ(&wrap.Mesh(), &mesh);
        wrap.AppendUVLayer(&layer);
        wrap.ClearUVLayers();
        EXPECT_EQ(wrap.GetNumUVLayers(), 0u);
        wrap.AppendUVLayer(&layer);
    }
    EXPECT_EQ(mesh.GetTriangleCount(), 6u); // still alive and whole
    EXPECT_EQ(polygons.GetPolygonCount(), 6u);
    layer.AppendVertex(Vector3f(0, 0, 0));

    GSurface turned(&mesh, nullptr, false);
    turned.CopyMeshFrom(mesh, &polygons);
    EXPECT_TRUE(turned.OwnsMesh());
    EXPECT_NE(&turned.Mesh(), &mesh);
    EXPECT_EQ(turned.Mesh().GetTriangleCount(), 6u);
    EXPECT_EQ(turned.Polygons()->GetPolygonCount(), 6u);
}

TEST(GSurface, CompactionKeepsLayersPolygonsAndOctreeInStep)
{
    auto s = GridSurface();
    IDMap vmap, tmap;
    s->CompactMesh(&vmap, &tmap); // already dense: nothing moves
    EXPECT_EQ(tmap.GetMapping(5), 5u);

    s->Octree().Rebuild();
    for (unsigned t : {0u, 1u, 7u}) {
        s->Mesh().RemoveTriangle(t);
        s->UVLayers()[0]->RemoveTriangle(t);
    }
    MeshPolygons fresh(s->Mesh());
    *s->Polygons() = fresh;
    s->Octree().RemoveTriangles({0, 1, 7});
    AssertCapture quiet;
    s->CompactMesh(nullptr, nullptr);
    EXPECT_TRUE(s->Mesh().IsCompact());
    EXPECT_TRUE(MeshIsConsistent(s->Mesh()));
    EXPECT_TRUE(UVLayerIsConsistent(*s->UVLayers()[0]));
    EXPECT_EQ(Ids(s->UVLayers()[0]->Triangles()), Ids(s->Mesh().Triangles()));
    EXPECT_TRUE(s->Polygons()->CheckAgainstMesh(s->Mesh()));
    EXPECT_TRUE(quiet.reports.empty());
    Vector3f nearest;
    unsigned t;
    ASSERT_TRUE(s->Octree().FindNearestTriangle(Vector3f(3.5f, 3.5f, 0), nearest, t));
    EXPECT_TRUE(s->Mesh().IsTriangle(t));
}

TEST(GSurface, SubSurfacesCarryTheirLayers)
{
    auto s = GridSurface();
    GSurface empty;
    IDMap vmap;
    s->ExtractSubSurface(empty, std::vector<unsigned>{}, vmap, nullptr);
    EXPECT_EQ(empty.Mesh().GetTriangleCount(), 0u);
    ASSERT_EQ(empty.GetNumUVLayers(), 1u);
    EXPECT_EQ(empty.UVLayers()[0]->GetTriangleCount(), 0u);

    GSurface part;
    IDMap tmap;
    std::vector<bool> bits(s->Mesh().GetMaxTriangleID(), false);
    bits[2] = bits[3] = bits[10] = true;
    s->ExtractSubSurface(part, bits, vmap, &tmap);
    EXPECT_EQ(part.Mesh().GetTriangleCount(), 3u);
    ASSERT_EQ(part.GetNumUVLayers(), 1u);
    EXPECT_EQ(Ids(part.UVLayers()[0]->Triangles()), Ids(part.Mesh().Triangles()));
    EXPECT_TRUE(UVLayerIsConsistent(*part.UVLayers()[0]));
}

TEST(GSurface, TargetQueries)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Tetrahedron(s->Mesh());
    const auto query = s->MakeTargetQuery();
    EXPECT_TRUE(query->HasNormals());
    EXPECT_TRUE(query->SupportsInsideTest());
    EXPECT_TRUE(query->SupportsRayIntersection());
    EXPECT_FALSE(query->HasFurtherCapability());
    query->PrepareForQueries();
    EXPECT_TRUE(s->Octree().IsBuilt());

    Vector3f nearest, normal(7, 7, 7);
    ASSERT_TRUE(query->FindNearestPoint(Vector3f(0.2f, 0.2f, -2), nearest, &normal, 0));
    EXPECT_NEAR(normal[2], -1.0f, 1e-6); // triangle (0, 2, 1) faces -Z
    EXPECT_TRUE(query->FindNearestPoint(Vector3f(0.2f, 0.2f, -2), nearest, nullptr, 0));
    Vector3f hit;
    normal = Vector3f(7, 7, 7);
    EXPECT_FALSE(query->FindRayIntersection(Vector3f(5, 5, 5), Vector3f(0, 0, 1), hit, &normal));
    EXPECT_EQ(normal[0], 7.0f);
    EXPECT_TRUE(query->IsInside(Vector3f(0.1f, 0.1f, 0.1f)));

    // After an edit the octree is emptied and rebuilt by the next query.
    s->Mesh().SetVertex(3, Vector3f(0, 0, 5));
    s->UpdateSpatialStructures(false, false, false);
    EXPECT_FALSE(s->Octree().IsBuilt());
    EXPECT_TRUE(query->IsInside(Vector3f(0.1f, 0.1f, 3)));
}

namespace {

// Two groups on a 4 x 4 grid: group 1 left of x = 2, group 2 right of it;
// the groups meet along the column x = 2 (an open curve between the grid's
// bottom and top boundary).
boost::shared_ptr<GSurface> TwoGroups(unsigned n = 4)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), n);
    for (unsigned t : s->Mesh().Triangles())
        s->Mesh().SetTriangleGroup(t, s->Mesh().GetTriCentroid(t)[0] < float(n) / 2 ? 1 : 2);
    return s;
}

} // namespace

TEST(PatchTopology, FacesCurvesAndCorners)
{
    auto s = TwoGroups();
    const auto topo = s->GetPatchTopology();
    EXPECT_EQ(s->GetPatchTopology(), topo);
    EXPECT_FALSE(s->HasPatches());
    const TFacePtr left = topo->AddFace(0);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->ID, 0u);
    EXPECT_EQ(left->triangles.size(), 16u);
    EXPECT_EQ(left->bounds.Max[0], 2.0f);
    EXPECT_TRUE(s->HasPatches());
    EXPECT_EQ(topo->FindFaceByGroup(1), left);
    EXPECT_FALSE(topo->FindFaceByGroup(9));
    EXPECT_TRUE(topo->RemoveFace(0));
    EXPECT_FALSE(topo->FindFaceByGroup(1));
    EXPECT_EQ(topo->AddFace(0)->ID, 1u); // IDs keep counting

    // Corners where the curve leaves the grid: (2, 0) = vertex 2, (2, 4) = 22.
    topo->AddVertex(2);
    topo->AddVertex(22);
    EXPECT_TRUE(topo->IsVertex(22));
    // Seeding from any mesh edge of the curve gives the same curve.
    std::set<std::uint32_t> firstEdges;
    for (auto [a, b] : {std::pair{2u, 7u}, {12u, 17u}, {17u, 22u}}) {
        const unsigned e = s->Mesh().FindEdge(a, b);
        const TEdgePtr curve = topo->AddEdge(e);
        ASSERT_TRUE(curve);
        EXPECT_FALSE(curve->closed);
        EXPECT_EQ(curve->meshEdges.size(), 4u);
        EXPECT_EQ(curve->vGroups, (std::pair<std::uint32_t, std::uint32_t>{1, 2}));
        if (firstEdges.empty())
            firstEdges = curve->meshEdges;
        EXPECT_EQ(curve->meshEdges, firstEdges);
        const auto& pairs = curve->vertexPairs;
        const bool bForward = pairs.front() == std::pair<std::uint32_t, std::uint32_t>{2, 7};
        EXPECT_TRUE(bForward || pairs.front() == (std::pair<std::uint32_t, std::uint32_t>{17, 22}));
        std::vector<Vector3f> points;
        PatchTopology::EdgePoints(pairs, s->Mesh(), points);
        ASSERT_EQ(points.size(), 5u);
        EXPECT_EQ(points.front()[1], bForward ? 0.0f : 4.0f);
    }
    const unsigned e12 = s->Mesh().FindEdge(12, 17);
    ASSERT_TRUE(topo->FindEdgeOfMeshEdge(e12));
    std::vector<TEdgePtr> between;
    EXPECT_TRUE(topo->FindEdgesBetweenGroups(2, 1, between));
    EXPECT_EQ(between.size(), 3u);

    for (const TEdgePtr& curve : std::vector<TEdgePtr>(topo->Edges().begin(), topo->Edges().end()))
        EXPECT_TRUE(topo->RemoveEdge(curve->ID));
    between.clear();
    EXPECT_FALSE(topo->FindEdgesBetweenGroups(1, 2, between));
    EXPECT_FALSE(topo->RemoveEdge(0));

    // A box touching the face's bounds on one side still finds it.
    Box3f box{{2, 1, -1}, {3, 2, 1}};
    std::vector<TVertexPtr> vs;
    std::vector<TEdgePtr> es;
    std::vector<TFacePtr> fs;
    EXPECT_TRUE(topo->FindWithinBounds(box, vs, es, fs));
    EXPECT_EQ(fs.size(), 1u);
    topo->Clear();
    EXPECT_EQ(topo->AddFace(0)->ID, 0u);
}

TEST(PatchTopology, ClosedLoopAndShortCurves)
{
    // Group 2 is the 2 x 2 block of quads in the middle of a 4 x 4 grid: the
    // groups meet along a closed square loop without corners.
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), 4);
    for (unsigned t : s->Mesh().Triangles()) {
        const Vector3f c = s->Mesh().GetTriCentroid(t);
        s->Mesh().SetTriangleGroup(t, (c[0] > 1 && c[0] < 3 && c[1] > 1 && c[1] < 3) ? 2 : 1);
    }
    const auto topo = s->GetPatchTopology();
    const TEdgePtr loop = topo->AddEdge(s->Mesh().FindEdge(6, 7));
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->closed);
    EXPECT_EQ(loop->meshEdges.size(), 8u);
    EXPECT_EQ(loop->vertexPairs.size(), 8u);

    // A seed edge between two corners gives a one-pair curve.
    auto t = TwoGroups();
    const auto topo2 = t->GetPatchTopology();
    topo2->AddVertex(7);
    topo2->AddVertex(12);
    const TEdgePtr shortCurve = topo2->AddEdge(t->Mesh().FindEdge(7, 12));
    EXPECT_EQ(shortCurve->vertexPairs.size(), 1u);

    std::vector<Vector3f> points;
    PatchTopology::EdgePoints({{3, 7}, {7, 9}}, t->Mesh(), points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0][0], t->Mesh().GetVertexRecord(3).vPosition[0]);
    EXPECT_EQ(points[2][0], t->Mesh().GetVertexRecord(9).vPosition[0]);
}

TEST(PatchTopology, NeedsASharedSurface)
{
    GSurface onStack;
    EXPECT_THROW(onStack.GetPatchTopology(), boost::bad_weak_ptr);
}
