// The undo records that leave connectivity alone (vertex, face-group,
// transform, colour and flip records) and the mesh change set that nests
// them: each edit reverts and reapplies exactly, and sets replay in order.

#include "sculpt/libgeometry/geometry/ScaledFrame3.h"
#include "sculpt/libgeometry/mesh/FaceGroupChange.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeSet.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libgeometry/mesh/TriangleFlipChange.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/libgeometry/mesh/VertexColorChange.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using gsk::GSurface;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::FullState;

boost::shared_ptr<GSurface> GridSurface(unsigned n = 3)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), n);
    for (unsigned v : s->Mesh().Vertices())
        s->Mesh().SetNormal(v, Vector3f(0, 0, 1));
    return s;
}

gsk::VertexRecord Read(const VFTriangleMesh& m, unsigned v)
{
    const auto& r = m.GetVertexRecord(v);
    return {r.vPosition, r.vNormal, r.vColor};
}

// Each light record kind: made around an edit of the surface, returned as
// an undo (false) / redo (true) function.
struct LightKind {
    const char* name;
    std::function<std::function<void(bool)>(GSurface&)> edit;
};

std::vector<LightKind> LightKinds()
{
    return {
        {"vertex change",
         [](GSurface& s) {
             auto change = boost::make_shared<gsk::VertexChange>();
             VFTriangleMesh& m = s.Mesh();
             for (unsigned v : {5u, 6u, 9u}) {
                 const gsk::VertexRecord old = Read(m, v);
                 const Vector3f p = old.vPosition + Vector3f(0, 0, 0.5f * float(v));
                 const Vector3f n(1, 0, 0);
                 const gsk::Color4f c(0.25f, 0.5f, 0.75f, 1);
                 change->RecordVertex(m, v, old.vPosition, old.vNormal, old.cColor, p, n, c);
                 m.SetVertex(v, p, &n);
                 m.SetVertexColor(v, c);
             }
             return std::function<void(bool)>([&s, change](bool f) { change->Apply(s.Mesh(), f, &s.Octree()); });
         }},
        {"face groups",
         [](GSurface& s) {
             auto change = boost::make_shared<gsk::FaceGroupChange>();
             change->RecordGroups(s.Mesh(), std::vector<std::uint32_t>{2, 3, 8}, 12);
             change->Apply(s.Mesh(), true);
             return std::function<void(bool)>([&s, change](bool f) { change->Apply(s.Mesh(), f); });
         }},
        {"vertex colours",
         [](GSurface& s) {
             auto change = boost::make_shared<gsk::VertexColorChange>();
             change->RecordColors(s.Mesh(), {1, 2}, {gsk::Color4f(1, 0, 0, 1), gsk::Color4f(0, 1, 0, 0.5f)});
             change->Apply(s, true);
             return std::function<void(bool)>([&s, change](bool f) { change->Apply(s, f); });
         }},
        {"transform",
         [](GSurface& s) {
             auto change = boost::make_shared<gsk::MeshTransform>();
             gsk::ScaledFrame3d move;
             move.vTranslation = {0.5, 0, -2};
             // Powers of two keep scale and translation exact in floats.
             gsk::ScaledFrame3d scale;
             scale.vScale = {2, 2, 0.5};
             scale.vCenter = {1, 1, 0};
             change->AppendTransform(move);
             change->AppendTransform(scale);
             change->Apply(s.Mesh(), true, &s.Octree());
             return std::function<void(bool)>([&s, change](bool f) { change->Apply(s.Mesh(), f, &s.Octree()); });
         }},
    };
}

TEST(LightChangeRecords, EveryKindRevertsAndReappliesExactly)
{
    for (const LightKind& kind : LightKinds()) {
        SCOPED_TRACE(kind.name);
        boost::shared_ptr<GSurface> s = GridSurface();
        const std::string sBefore = FullState(s->Mesh());
        const std::string sBeforeGroups = std::to_string(s->Mesh().GetNextGroupID());
        std::function<void(bool)> replay = kind.edit(*s);
        const std::string sAfter = FullState(s->Mesh());
        ASSERT_NE(sBefore, sAfter);
        for (int round = 0; round < 2; ++round) {
            replay(false);
            EXPECT_EQ(FullState(s->Mesh()), sBefore) << "undo " << round;
            replay(true);
            EXPECT_EQ(FullState(s->Mesh()), sAfter) << "redo " << round;
            EXPECT_TRUE(meshcheck::MeshIsConsistent(s->Mesh()));
        }
    }
}

TEST(LightChangeRecords, RepeatedVertexWritesEntriesInListOrder)
{
    boost::shared_ptr<GSurface> s = GridSurface();
    VFTriangleMesh& m = s->Mesh();
    const gsk::VertexRecord a = Read(m, 5);
    const Vector3f p1(9, 9, 1), p2(9, 9, 2), n(0, 1, 0);
    const gsk::Color4f c(1, 1, 1, 1);
    gsk::VertexChange change;
    change.RecordVertex(m, 5, a.vPosition, a.vNormal, a.cColor, p1, n, c);
    change.RecordVertex(m, 5, p1, n, c, p2, n, c);
    change.Apply(m, true, nullptr);
    EXPECT_EQ(m.GetVertexRecord(5).vPosition, p2);
    change.Apply(m, false, nullptr);
    EXPECT_EQ(m.GetVertexRecord(5).vPosition, p1) << "the last entry's old state wins";
    EXPECT_EQ(change.GetByteSize(), 2u * 84);
    gsk::ChangeBounds b;
    change.GetBounds(b);
    EXPECT_EQ(b.OldRegion.Min[0], FLT_MAX);
    EXPECT_EQ(b.NewRegion.Max[2], 2.0f);
}

TEST(LightChangeRecords, RecordFromMeshesDescribesTheStepToTheSourceMesh)
{
    boost::shared_ptr<GSurface> s = GridSurface(2);
    VFTriangleMesh& edited = s->Mesh();
    // The source is a copy of part of the edited mesh, with a gap in its
    // vertex IDs, moved up by one.
    VFTriangleMesh source;
    gsk::IDMap map;
    map.Initialize(edited.GetMaxVertexID(), 8);
    for (unsigned v : {0u, 1u, 4u}) {
        Vector3f p;
        edited.GetVertex(v, p);
        const unsigned a = source.AppendVertex(p + Vector3f(0, 0, 1));
        map.SetMapping(v, a);
    }
    source.AppendVertex(Vector3f(0, 0, 0));
    source.RemoveVertex(3);
    const std::string sBefore = FullState(edited);
    gsk::VertexChange change;
    change.RecordFromMeshes(edited, source, map);
    EXPECT_EQ(change.Vertices(), (std::vector<std::uint32_t>{0, 1, 4}));
    change.Apply(edited, true, nullptr);
    EXPECT_EQ(edited.GetVertexRecord(4).vPosition.Z(), 1.0f);
    EXPECT_EQ(edited.GetVertexRecord(2).vPosition.Z(), 0.0f);
    change.Apply(edited, false, nullptr);
    EXPECT_EQ(FullState(edited), sBefore);
}

TEST(LightChangeRecords, FaceGroupUndoKeepsTheRaisedGroupBound)
{
    boost::shared_ptr<GSurface> s = GridSurface(2);
    VFTriangleMesh& m = s->Mesh();
    gsk::FaceGroupChange change;
    change.RecordGroup(m, 1, m.GetTriangleGroup(1), 40);
    change.Apply(m, true);
    change.Apply(m, false);
    EXPECT_EQ(m.GetNextGroupID(), 41u);
    EXPECT_EQ(change.GetByteSize(), 12u);
}

TEST(LightChangeRecords, TransformMapsPointsFramesAndItsInverse)
{
    gsk::MeshTransform transform;
    gsk::ScaledFrame3d a, b;
    a.vTranslation = {1, 2, 3};
    b.vScale = {2, 2, 2};
    transform.AppendTransform(a);
    transform.AppendTransform(b);
    float p[3] = {1, 1, 1};
    transform.MapPoint(p, true);
    EXPECT_FLOAT_EQ(p[0], 4.0f) << "A first, then B";
    EXPECT_FLOAT_EQ(p[2], 8.0f);
    transform.MapPoint(p, false);
    EXPECT_NEAR(p[1], 1.0f, 1e-6);
    float v[3] = {1, 0, 0};
    transform.MapVector(v, true);
    EXPECT_FLOAT_EQ(v[0], 2.0f) << "no translation for vectors";
    EXPECT_EQ(transform.GetByteSize(), 2u * 152);

    gsk::Frame3f frame;
    frame.SetAxes(Vector3f(3, 0, 0), Vector3f(0, 3, 0), Vector3f(0, 0, 3));
    transform.MapFrame(frame, true);
    EXPECT_FLOAT_EQ(frame.Origin[0], 2.0f);
    EXPECT_FLOAT_EQ(frame.Axes[0].Length(), 1.0f);
    EXPECT_EQ(frame.Scale, Vector3f(1, 1, 1));
}

TEST(LightChangeRecords, TriangleFlipIsItsOwnInverse)
{
    boost::shared_ptr<GSurface> s = GridSurface(2);
    const std::string sBefore = FullState(s->Mesh());
    gsk::TriangleFlipChange some;
    some.RecordTriangles(s->Mesh(), std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7});
    some.Apply(*s);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(s->Mesh()));
    EXPECT_LT(s->Mesh().GetVertexRecord(4).vNormal.Z(), -0.99f) << "normals re-estimated";
    some.Apply(*s);
    EXPECT_EQ(FullState(s->Mesh()), sBefore);
    EXPECT_EQ(some.GetByteSize(), 32u);
}

TEST(MeshChangeSetReplay, NestedSetsRevertLastEntryFirst)
{
    boost::shared_ptr<GSurface> s = GridSurface();
    VFTriangleMesh& m = s->Mesh();
    const std::string sBefore = FullState(m);
    // Remove a triangle, then move a vertex that only the remaining
    // triangles use; reverting in the wrong order would restore the
    // triangle's corner to the moved position.
    auto removal = boost::make_shared<gsk::MeshChange>();
    removal->RecordRemovedTriangles(m, std::vector<std::uint32_t>{0}, nullptr);
    removal->Apply(*s, true, false, false, nullptr);
    auto move = boost::make_shared<gsk::VertexChange>();
    const gsk::VertexRecord old = Read(m, 5);
    move->RecordVertex(m, 5, old.vPosition, old.vNormal, old.cColor, Vector3f(0, 1, 3), old.vNormal, old.cColor);
    move->Apply(m, true, nullptr);
    const std::string sAfter = FullState(m);

    auto inner = boost::make_shared<gsk::MeshChangeSet>();
    inner->AppendChange(move);
    gsk::MeshChangeSet set;
    set.AppendChange(removal);
    set.AppendChange(inner);
    set.Apply(*s, false, true, false);
    EXPECT_EQ(FullState(m), sBefore);
    set.Apply(*s, true, true, false);
    EXPECT_EQ(FullState(m), sAfter);
    EXPECT_EQ(set.GetByteSize(), removal->GetByteSize() + move->GetByteSize());
    gsk::ChangeBounds b;
    set.GetBounds(b);
    EXPECT_EQ(b.NewRegion.Max[2], 3.0f);
    EXPECT_EQ(b.OldRegion.Max[0], 1.0f);
    EXPECT_FALSE(set.HasSubMeshUV());

    gsk::MeshChangeSet empty;
    gsk::ChangeBounds none;
    empty.GetBounds(none);
    EXPECT_EQ(none.NewRegion.Min[1], FLT_MAX);
    EXPECT_EQ(empty.GetByteSize(), 0u);
}

} // namespace
