// The topological undo record: for every kind of edit, recording, undo and
// redo give back every vertex and triangle under its old ID with all its
// data, also when the edit reused freed slots; bounds, byte sizes, polygons
// and UV layers follow the record.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using gsk::GSurface;
using gsk::MeshChange;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using IDList = std::vector<std::uint32_t>;
using meshcheck::FullState;

// A 4 x 4 grid surface whose vertices carry distinct normals and colours and
// whose triangles carry groups and flag words, with a few free slots in the
// middle of both ID ranges so that edits can reuse them.
boost::shared_ptr<GSurface> MakeSurface()
{
    boost::shared_ptr<GSurface> s(new GSurface());
    VFTriangleMesh& m = s->Mesh();
    meshfix::Grid(m, 4);
    for (unsigned v : m.Vertices()) {
        m.SetNormal(v, Vector3f(0.1f * float(v), 0, 1));
        m.SetVertexColor(v, gsk::Color4f(0.01f * float(v), 0.5f, 1, 1));
    }
    for (unsigned t : m.Triangles()) {
        m.SetTriangleGroup(t, 1 + t % 3);
        m.SetTriangleFlags(t, 0x10u * (t % 4));
    }
    // The first quad goes, freeing vertex 0 and triangle slots 0 and 1.
    m.RemoveTriangle(0);
    m.RemoveTriangle(1);
    return s;
}

// Records the added part of a change from the triangles that the edit left
// in place of the removed ones.
void RecordAdded(MeshChange& change, const VFTriangleMesh& mesh, const IDList& vAdded)
{
    VFTriangleMesh sub;
    gsk::IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(mesh, sub, vAdded, &vertexMap, &triangleMap, false);
    for (unsigned t : vAdded)
        if (mesh.IsTriangle(t))
            sub.SetTriangleFlags(triangleMap.GetMapping(t), mesh.GetTriangleFlags(t));
    vertexMap.Invert();
    triangleMap.Invert();
    change.InitializeFromMesh(sub, vertexMap, triangleMap);
}

// The live triangles among the listed and the newly created ones.
IDList LiveAfterEdit(const VFTriangleMesh& mesh, const IDList& vAffected, const std::set<unsigned>& before)
{
    std::set<unsigned> out;
    for (unsigned t : vAffected)
        if (mesh.IsTriangle(t))
            out.insert(t);
    for (unsigned t : mesh.Triangles())
        if (!before.count(t))
            out.insert(t);
    return IDList(out.begin(), out.end());
}

IDList OneRingTriangles(const VFTriangleMesh& m, unsigned v)
{
    std::vector<unsigned> tris;
    m.GetVtxTriangles(v, tris);
    return IDList(tris.begin(), tris.end());
}

// One kind of topological edit: the triangles it touches and the edit.
struct EditKind {
    const char* name;
    std::function<IDList(const VFTriangleMesh&)> affected;
    std::function<void(VFTriangleMesh&)> edit;
};

std::vector<EditKind> EditKinds()
{
    // Vertex (i, j) = 5 i + j; vertex 12 is the centre of the grid.
    return {
        {"remove region", [](const VFTriangleMesh& m) { return OneRingTriangles(m, 12); },
         [](VFTriangleMesh& m) {
             for (unsigned t : OneRingTriangles(m, 12))
                 m.RemoveTriangle(t);
         }},
        {"replace region reusing the freed slots",
         [](const VFTriangleMesh& m) { return OneRingTriangles(m, 12); },
         [](VFTriangleMesh& m) {
             std::vector<unsigned> ring;
             m.GetVtxOneRingOrdered(12, ring);
             for (unsigned t : OneRingTriangles(m, 12))
                 m.RemoveTriangle(t);
             // The new centre takes a freed vertex slot, the fan freed
             // triangle slots.
             const unsigned c = m.AppendVertex(Vector3f(2.2f, 1.9f, 0.5f));
             for (std::size_t i = 0; i < ring.size(); ++i) {
                 const unsigned t = m.AppendTriangle(ring[i], ring[(i + 1) % ring.size()], c, 9, gsk::IMesh::InvalidID);
                 m.SetTriangleFlags(t, 0x300);
             }
         }},
        {"flip edge", [](const VFTriangleMesh& m) { return OneRingTriangles(m, 12); },
         [](VFTriangleMesh& m) { ASSERT_TRUE(m.FlipEdge(m.FindEdge(12, 18))); }},
        {"split edge", [](const VFTriangleMesh& m) { return OneRingTriangles(m, 12); },
         [](VFTriangleMesh& m) { ASSERT_TRUE(m.SplitEdge(m.FindEdge(12, 13))); }},
        {"collapse edge",
         [](const VFTriangleMesh& m) {
             IDList a = OneRingTriangles(m, 12), b = OneRingTriangles(m, 13);
             a.insert(a.end(), b.begin(), b.end());
             std::sort(a.begin(), a.end());
             a.erase(std::unique(a.begin(), a.end()), a.end());
             return a;
         },
         [](VFTriangleMesh& m) { m.CollapseEdge(m.FindEdge(12, 13)); }},
        {"poke triangle", [](const VFTriangleMesh&) { return IDList{14}; },
         [](VFTriangleMesh& m) {
             const float bary[3] = {0.2f, 0.3f, 0.5f};
             m.PokeTriangle(14, bary);
         }},
    };
}

TEST(MeshChangeReplay, EveryEditKindRevertsAndReappliesUnderTheSameIDs)
{
    for (const EditKind& kind : EditKinds()) {
        SCOPED_TRACE(kind.name);
        boost::shared_ptr<GSurface> s = MakeSurface();
        VFTriangleMesh& m = s->Mesh();
        const IDList vAffected = kind.affected(m);
        const std::set<unsigned> before(m.Triangles().begin(), m.Triangles().end());
        const std::string sBefore = FullState(m);

        MeshChange change;
        change.RecordRemovedTriangles(m, vAffected, nullptr);
        kind.edit(m);
        ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
        // Every triangle the edit changed must be among the affected ones,
        // or the fixture would not describe the edit.
        for (unsigned t : before)
            if (std::find(vAffected.begin(), vAffected.end(), t) == vAffected.end())
                ASSERT_TRUE(m.IsTriangle(t)) << "edit touched unlisted triangle " << t;
        RecordAdded(change, m, LiveAfterEdit(m, vAffected, before));
        const std::string sAfter = FullState(m);
        ASSERT_NE(sBefore, sAfter);

        for (int round = 0; round < 2; ++round) {
            change.Apply(*s, false, false, false, nullptr);
            ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
            EXPECT_EQ(FullState(m), sBefore) << "undo, round " << round;
            change.Apply(*s, true, false, false, nullptr);
            ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
            EXPECT_EQ(FullState(m), sAfter) << "redo, round " << round;
        }
    }
}

// A record made without an added part removes forward and restores
// backward; recording may also happen before the edit, letting Apply do it.
TEST(MeshChangeReplay, RemovalRecordPerformsTheEditItselfAndRestoresSharedVertices)
{
    boost::shared_ptr<GSurface> s = MakeSurface();
    VFTriangleMesh& m = s->Mesh();
    const std::string sBefore = FullState(m);
    gsk::BitSet bits(m.GetMaxTriangleID());
    for (unsigned t : {10u, 11u, 12u})
        bits.Set(t);
    MeshChange change;
    change.RecordRemovedTriangles(m, bits, nullptr);
    change.Apply(*s, true, true, false, nullptr);
    for (unsigned t : {10u, 11u, 12u})
        EXPECT_FALSE(m.IsTriangle(t));
    // A vertex still used by a surviving triangle keeps its ID; change it
    // to see that undo gives back the recorded data.
    const unsigned* c = m.GetTriangle(13);
    m.SetVertexColor(c[0], gsk::Color4f(0, 0, 0, 0));
    change.Apply(*s, false, true, false, nullptr);
    ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_EQ(FullState(m), sBefore);
}

// With spatial updates the surface's octree follows every replay: a query
// never answers with a triangle the replay removed, and finds the ones it
// put back.
TEST(MeshChangeReplay, OctreeFollowsUndoAndRedo)
{
    boost::shared_ptr<GSurface> s = MakeSurface();
    VFTriangleMesh& m = s->Mesh();
    const Vector3f vProbe(2.6f, 2.3f, 0.5f);
    Vector3f vNearest;
    unsigned tHit = gsk::IMesh::InvalidID;
    ASSERT_TRUE(s->Octree().FindNearestTriangle(vProbe, vNearest, tHit));
    const IDList vRing = OneRingTriangles(m, 12);
    ASSERT_NE(std::find(vRing.begin(), vRing.end(), tHit), vRing.end()) << "probe lies over the centre's ring";

    std::vector<unsigned> ring;
    m.GetVtxOneRingOrdered(12, ring);
    MeshChange change;
    change.RecordRemovedTriangles(m, vRing, nullptr);
    const std::set<unsigned> before(m.Triangles().begin(), m.Triangles().end());
    change.Apply(*s, true, true, false, nullptr);
    const unsigned c = m.AppendVertex(Vector3f(2.5f, 2.5f, 3));
    for (std::size_t i = 0; i < ring.size(); ++i)
        m.AppendTriangle(ring[i], ring[(i + 1) % ring.size()], c);
    ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
    RecordAdded(change, m, LiveAfterEdit(m, vRing, before));
    s->Octree().UpdateTriangles(change.AddedPart().m_vTriangleIDs);

    for (int round = 0; round < 2; ++round) {
        change.Apply(*s, false, true, false, nullptr);
        ASSERT_TRUE(s->Octree().FindNearestTriangle(vProbe, vNearest, tHit));
        EXPECT_TRUE(m.IsTriangle(tHit));
        EXPECT_FLOAT_EQ(vNearest.Z(), 0.0f) << "the flat ring is back";
        change.Apply(*s, true, true, false, nullptr);
        ASSERT_TRUE(s->Octree().FindNearestTriangle(vProbe, vNearest, tHit));
        EXPECT_TRUE(m.IsTriangle(tHit));
        EXPECT_GT(vNearest.Z(), 0.0f) << "the raised fan is found, not the removed ring";
    }
}

TEST(MeshChangeReplay, PolygonsOfRemovedTrianglesComeBack)
{
    boost::shared_ptr<GSurface> s = MakeSurface();
    VFTriangleMesh& m = s->Mesh();
    gsk::MeshPolygons& polygons = *s->Polygons();
    const int quad = polygons.NewPolygon(2);
    polygons.AddTriangle(quad, 6);
    polygons.AddTriangle(quad, 7);
    const int other = polygons.NewPolygon(1);
    polygons.AddTriangle(other, 20);

    MeshChange change;
    change.RecordRemovedTriangles(m, IDList{6, 7}, &polygons);
    change.Apply(*s, true, false, true, nullptr);
    EXPECT_EQ(polygons.GetPolygon(quad), nullptr);
    EXPECT_EQ(polygons.GetTrianglePolygon(6), 0);
    change.Apply(*s, false, false, true, nullptr);
    ASSERT_NE(polygons.GetPolygon(quad), nullptr);
    EXPECT_EQ(polygons.GetPolygon(quad)->vTriangles, (IDList{6, 7}));
    EXPECT_EQ(polygons.GetTrianglePolygon(7), quad);
    EXPECT_EQ(polygons.GetTrianglePolygon(20), other);
}

TEST(MeshChangeReplay, BoundsFollowTheDirectionOfReplay)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    VFTriangleMesh& m = s->Mesh();
    meshfix::Grid(m, 2);
    // Triangle 0 spans x, y in [0, 1]; after the edit it is replaced by a
    // triangle at z = 5.
    MeshChange change;
    change.RecordRemovedTriangles(m, IDList{0}, nullptr);
    gsk::ChangeBounds fwd;
    change.Apply(*s, true, false, false, &fwd);
    const unsigned v = m.AppendVertex(Vector3f(0.5f, 0.5f, 5));
    const unsigned t = m.AppendTriangle(1, 4, v);
    RecordAdded(change, m, IDList{t});
    EXPECT_EQ(fwd.OldRegion.Min[0], 0.0f);
    EXPECT_EQ(fwd.OldRegion.Max[1], 1.0f);
    EXPECT_EQ(fwd.NewRegion.Min[0], FLT_MAX) << "nothing inserted forward yet";

    gsk::ChangeBounds back;
    change.Apply(*s, false, false, false, &back);
    EXPECT_EQ(back.OldRegion.Max[2], 5.0f) << "the added part leaves";
    EXPECT_EQ(back.NewRegion.Max[2], 0.0f) << "the removed part returns";
    EXPECT_EQ(back.NewRegion.Max[0], 1.0f);

    gsk::ChangeBounds recorded;
    change.GetBounds(recorded);
    EXPECT_EQ(recorded.OldRegion.Max[2], 0.0f);
    EXPECT_EQ(recorded.NewRegion.Max[2], 5.0f);
    EXPECT_EQ(recorded.NewRegion.Min[0], 0.5f);
}

TEST(MeshChangeRecord, EmptyRecordChangesNothing)
{
    boost::shared_ptr<GSurface> s = MakeSurface();
    const std::string sBefore = FullState(s->Mesh());
    MeshChange change;
    gsk::ChangeBounds bounds;
    change.Apply(*s, true, true, true, &bounds);
    change.Apply(*s, false, true, true, &bounds);
    EXPECT_EQ(FullState(s->Mesh()), sBefore);
    EXPECT_EQ(bounds.OldRegion.Min[0], FLT_MAX);
    EXPECT_EQ(bounds.NewRegion.Max[0], -FLT_MAX);
    EXPECT_FALSE(change.ApplyUV(*s, true));
}

TEST(MeshChangeRecord, ByteSizeCountsCompactVerticesAndTriangles)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), 2);
    auto sizeOf = [&](const IDList& tris) {
        MeshChange change;
        change.RecordRemovedTriangles(s->Mesh(), tris, nullptr);
        return change.GetByteSize();
    };
    // One triangle has 3 vertices, two triangles of a quad 4, a row of
    // four triangles 6: each vertex adds 44 bytes, each triangle 24.
    const std::uint64_t nOne = sizeOf({0});
    EXPECT_EQ(sizeOf({0, 1}) - nOne, 44u * 1 + 24u * 1);
    EXPECT_EQ(sizeOf({0, 1, 2, 3}) - nOne, 44u * 3 + 24u * 3);
}

TEST(MeshChangeRecord, InsertedGroupRaisesTheGroupBound)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    VFTriangleMesh& m = s->Mesh();
    meshfix::Grid(m, 1);
    m.SetTriangleGroup(0, 7);
    MeshChange change;
    change.RecordRemovedTriangles(m, IDList{0}, nullptr);
    change.Apply(*s, true, false, false, nullptr);
    m.SetNextGroupID(3);
    change.Apply(*s, false, false, false, nullptr);
    EXPECT_EQ(m.GetTriangleGroup(0), 7u);
    EXPECT_EQ(m.GetNextGroupID(), 8u);
}

TEST(MeshChangeUV, EveryLayerReceivesThePartsRecordedFromTheFirst)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    VFTriangleMesh& m = s->Mesh();
    meshfix::Grid(m, 2);
    {
        MeshChange none;
        none.RecordRemovedUV(*s);
        EXPECT_FALSE(none.HasSubMeshUV()) << "a surface without layers records nothing";
    }
    for (int i = 0; i < 2; ++i) {
        gsk::UVLayerMesh* pLayer = s->GetUVLayerMesh(unsigned(i), true);
        pLayer->InitializeFromVertexUVs(m, 1);
    }
    const std::string sLayer0 = FullState(*s->GetUVLayerMesh(0, false), false);
    const std::string sLayer1 = FullState(*s->GetUVLayerMesh(1, false), false);

    MeshChange change;
    change.RecordRemovedTriangles(m, IDList{2, 3}, nullptr);
    change.RecordRemovedUV(*s);
    EXPECT_TRUE(change.HasSubMeshUV());
    change.Apply(*s, true, false, false, nullptr);
    for (int i = 0; i < 2; ++i) {
        const gsk::UVLayerMesh& layer = *s->GetUVLayerMesh(unsigned(i), false);
        EXPECT_FALSE(layer.IsTriangle(2)) << "layer " << i;
        EXPECT_FALSE(layer.IsTriangle(3)) << "layer " << i;
        EXPECT_TRUE(meshcheck::UVLayerIsConsistent(layer));
    }
    change.Apply(*s, false, false, false, nullptr);
    // Layer vertex normals carry nothing and are not restored.
    EXPECT_EQ(FullState(*s->GetUVLayerMesh(0, false), false), sLayer0);
    EXPECT_EQ(FullState(*s->GetUVLayerMesh(1, false), false), sLayer1);
    EXPECT_TRUE(change.ApplyUV(*s, true));
    EXPECT_FALSE(s->GetUVLayerMesh(1, false)->IsTriangle(2));
}

} // namespace
