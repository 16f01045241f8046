#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

using gsk::BinarySerializer;
using gsk::IDMap;
using gsk::MeshPolygons;
using gsk::VFTriangleMesh;

namespace {

std::vector<std::uint32_t> V(std::initializer_list<std::uint32_t> l) { return l; }

// Polygons 1 = {0, 1, 2}, 2 = {4} over the fan.
MeshPolygons TwoPolygons()
{
    MeshPolygons p;
    const int a = p.NewPolygon(3);
    for (unsigned t : {0u, 1u, 2u})
        p.AddTriangle(a, t);
    p.SetPolygonVertices(unsigned(a), V({0, 1, 2, 3, 4}), nullptr);
    const int b = p.NewPolygon(1);
    p.AddTriangle(b, 4);
    return p;
}

} // namespace

TEST(MeshPolygons, BuiltFromAMeshOnePolygonPerTriangle)
{
    VFTriangleMesh fan;
    meshfix::Fan(fan);
    fan.RemoveTriangle(2);
    const MeshPolygons p(fan);
    ASSERT_EQ(p.GetPolygonCount(), 5u);
    EXPECT_EQ(p.GetPolygon(1)->vTriangles, V({0}));
    EXPECT_EQ(p.GetPolygon(3)->vTriangles, V({3})); // triangle 2 is gone
    EXPECT_EQ(p.GetPolygon(1)->vVertices, V({0, 1, 2}));

    MeshPolygons q = TwoPolygons();
    EXPECT_FALSE(q.AddTriangle(2, 0)); // already owned
    EXPECT_FALSE(q.AddTriangle(9, 5)); // no such polygon
    q.AddMissingTriangles(fan);
    EXPECT_EQ(q.GetTrianglePolygon(3), 3);
    EXPECT_EQ(q.GetTrianglePolygon(5), 4);
    const auto count = q.GetPolygonCount();
    q.AddMissingTriangles(fan);
    EXPECT_EQ(q.GetPolygonCount(), count);
}

TEST(MeshPolygons, ExpandAndSetVertices)
{
    MeshPolygons p = TwoPolygons();
    std::set<std::uint32_t> out;
    p.ExpandToPolygons({1, 7}, out);
    EXPECT_EQ(out, (std::set<std::uint32_t>{0, 1, 2, 7}));

    const auto second = V({9, 9});
    EXPECT_TRUE(p.SetPolygonVertices(1, V({5, 6, 7}), &second)); // lengths differ: only vertices
    EXPECT_EQ(p.GetPolygon(1)->vVertices, V({5, 6, 7}));
    EXPECT_TRUE(p.GetPolygon(1)->vVertices2.empty());
    EXPECT_FALSE(p.SetPolygonVertices(42, V({1}), nullptr));
}

TEST(MeshPolygons, RemapCopyAndCheck)
{
    MeshPolygons p = TwoPolygons();
    IDMap nothing;
    nothing.Initialize(10, 10);
    p.RemapIDs(nothing, nothing);
    EXPECT_EQ(p.GetPolygon(1)->vTriangles, V({0, 1, 2}));
    EXPECT_EQ(p.GetTrianglePolygon(4), 2);

    IDMap tmap;
    tmap.Initialize(10, 10);
    for (unsigned t : {0u, 1u, 2u})
        tmap.SetMapping(t, t + 3);
    IDMap vmap;
    vmap.SetShift(10);
    MeshPolygons copy;
    copy.CopyFrom(p, tmap, &vmap);
    ASSERT_EQ(copy.GetPolygonCount(), 1u); // polygon 2's triangle does not map: dropped
    EXPECT_EQ(copy.GetPolygon(1)->vTriangles, V({3, 4, 5}));
    EXPECT_EQ(copy.GetPolygon(1)->vVertices, V({10, 11, 12, 13, 14}));

    VFTriangleMesh fan;
    meshfix::Fan(fan);
    EXPECT_TRUE(p.CheckAgainstMesh(fan));
    fan.RemoveTriangle(4);
    AssertCapture capture;
    gsk::lgSetAssertMode(1);
    EXPECT_THROW(p.CheckAgainstMesh(fan), const char*);
    gsk::lgSetAssertMode(0);
    EXPECT_FALSE(p.CheckAgainstMesh(fan));
}

TEST(MeshPolygons, RecordRoundTripAndGoldenBytes)
{
    MeshPolygons empty;
    BinarySerializer s;
    empty.Store(s);
    const std::vector<std::uint8_t> golden = {17, 0, 0, 0, 'M', 'e', 's', 'h', 'P', 'o', 'l', 'y', 'g', 'o', 'n',
                                              's', ' ', '1', '.', '0', 0, 0, 0, 0, 0};
    EXPECT_EQ(s.Buffer(), golden);
    MeshPolygons back = TwoPolygons();
    EXPECT_TRUE(back.Restore(s));
    EXPECT_EQ(back.GetPolygonCount(), 0u);

    // Two polygons listing the same triangle: the later one owns it.
    BinarySerializer two;
    two.WriteString("MeshPolygons 1.0");
    two.WriteUInt(2u);
    for (int nID : {4, 7}) {
        two.WriteInt(std::int32_t(nID));
        two.WriteUIntArray(V({5}));
        two.WriteUIntArray(V({1, 2, 3}));
        two.WriteUIntArray(V({}));
    }
    MeshPolygons restored;
    ASSERT_TRUE(restored.Restore(two));
    EXPECT_EQ(restored.GetTrianglePolygon(5), 7);
    EXPECT_EQ(restored.GetLastID(), 7);
    EXPECT_EQ(restored.GetLargestSize(), 3u);
    EXPECT_EQ(restored.NewPolygon(1), 8);

    BinarySerializer other;
    other.WriteString("MeshPolygons 2.0");
    MeshPolygons kept = TwoPolygons();
    EXPECT_FALSE(kept.Restore(other));
    EXPECT_EQ(kept.GetPolygonCount(), 2u);

    MeshPolygons full = TwoPolygons();
    BinarySerializer round;
    full.Store(round);
    MeshPolygons again;
    ASSERT_TRUE(again.Restore(round));
    EXPECT_EQ(again.GetPolygon(1)->vVertices, V({0, 1, 2, 3, 4}));
    EXPECT_EQ(again.GetTrianglePolygon(4), 2);

    // Cut short: the fatal assertion ends the read.
    BinarySerializer cut(std::vector<std::uint8_t>(round.Buffer().begin(), round.Buffer().end() - 3));
    AssertCapture capture;
    MeshPolygons partial;
    EXPECT_THROW(partial.Restore(cut), const char*);
}
