// ID maps, copying, appending and compaction.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

using gsk::IDMap;
using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;
constexpr unsigned kInvalid = IMesh::InvalidID;

TEST(IDMapTest, MissingEntriesAndIdentityDefaultInEveryMode)
{
    for (bool sparse : {false, true}) {
        IDMap map(sparse);
        map.Initialize(10, 10);
        map.SetMapping(3, 7);
        EXPECT_EQ(map.GetMapping(3), 7u);
        EXPECT_EQ(map.GetInverseMapping(7), 3u);
        EXPECT_EQ(map.GetMapping(4), kInvalid);
        EXPECT_EQ(map.GetMapping(400), kInvalid);
        map.bIdentityDefault = 1;
        EXPECT_EQ(map.GetMapping(4), 4u);
        EXPECT_EQ(map.GetMapping(400), 400u);
    }
    IDMap shift;
    shift.SetShift(5);
    EXPECT_EQ(shift.GetMapping(1000), 1005u);
    EXPECT_EQ(shift.GetInverseMapping(5), 0u);
    AssertCapture capture;
    shift.SetMapping(1, 2);
    EXPECT_TRUE(capture.contains("vNew == vOld+m_nShift"));
    shift.Initialize(3, 3);
    EXPECT_TRUE(capture.contains("nNewSize == nOldSize+m_nShift"));
}

// An inverted map answers each lookup the way the original answered the
// reverse one, in every mode; inverting twice gives the original back.
TEST(IDMapTest, InvertingReadsTheMapTheOtherWay)
{
    IDMap dense(false), sparse(true), shift;
    for (IDMap* map : {&dense, &sparse}) {
        map->Initialize(10, 20);
        map->SetMapping(3, 17);
        map->SetMapping(4, 2);
    }
    shift.SetShift(5);

    for (IDMap* map : {&dense, &sparse, &shift}) {
        std::vector<unsigned> forward, inverse;
        for (unsigned id : {2u, 3u, 4u, 8u, 17u}) {
            forward.push_back(map->GetMapping(id));
            inverse.push_back(map->GetInverseMapping(id));
        }
        map->Invert();
        for (unsigned i = 0; unsigned id : {2u, 3u, 4u, 8u, 17u}) {
            EXPECT_EQ(map->GetMapping(id), inverse[i]) << "mode " << map->GetMode() << " id " << id;
            EXPECT_EQ(map->GetInverseMapping(id), forward[i]) << "mode " << map->GetMode() << " id " << id;
            ++i;
        }
        map->Invert();
        EXPECT_EQ(map->GetMapping(3), forward[1]);
    }
    EXPECT_EQ(dense.GetInverseMapping(17), 3u);
    shift.Invert();
    EXPECT_EQ(shift.GetShift(), -5);
    EXPECT_EQ(shift.GetMapping(8), 3u);
}

// A grid with holes: two removed triangles (one takes a corner vertex with
// it) and one isolated vertex, whose ID is returned.
unsigned gappedGrid(VFTriangleMesh& m)
{
    meshfix::Grid(m, 3);
    m.RemoveTriangle(4);
    m.RemoveTriangle(9);
    return m.AppendVertex(Vector3f(9, 9, 9));
}

TEST(CopyTest, CompactCopyIsDenseAndDropsEdgelessVertices)
{
    VFTriangleMesh src;
    const unsigned isolated = gappedGrid(src);
    VFTriangleMesh dst;
    IDMap vmap, tmap;
    dst.Copy(src, vmap, &tmap, true);
    EXPECT_TRUE(MeshIsConsistent(dst));
    EXPECT_EQ(dst.GetTriangleCount(), src.GetTriangleCount());
    EXPECT_EQ(dst.GetMaxTriangleID(), dst.GetTriangleCount());
    EXPECT_EQ(vmap.GetMapping(isolated), kInvalid);
    EXPECT_TRUE(dst.IsCompact());
    for (unsigned t : src.Triangles())
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(dst.GetTriVertexID(tmap.GetMapping(t), j), vmap.GetMapping(src.GetTriVertexID(t, j)));
}

TEST(CopyTest, PlainCopyKeepsEveryIDAndFreeSlot)
{
    VFTriangleMesh src;
    const unsigned isolated = gappedGrid(src);
    VFTriangleMesh dst;
    dst.Copy(src, false);
    EXPECT_TRUE(MeshIsConsistent(dst));
    EXPECT_EQ(dst.GetMaxTriangleID(), src.GetMaxTriangleID());
    EXPECT_FALSE(dst.IsTriangle(4));
    EXPECT_FALSE(dst.IsTriangle(9));
    EXPECT_TRUE(dst.IsVertex(isolated));
    EXPECT_EQ(dst.GetMaxVertexID(), src.GetMaxVertexID());
    VFTriangleMesh assigned;
    assigned = src;
    EXPECT_EQ(assigned.GetTriangleCount(), src.GetTriangleCount());
}

TEST(CopyTest, VertexAttributesFlowBackThroughTheMap)
{
    VFTriangleMesh src;
    gappedGrid(src);
    VFTriangleMesh work;
    IDMap vmap;
    work.Copy(src, vmap, nullptr, true);
    work.SetVertex(0, Vector3f(7, 7, 7));
    work.SetVertexColor(0, gsk::Color4f(0, 1, 0, 1));
    src.CopyVertexAttributes(work, vmap);
    Vector3f p;
    src.GetVertex(vmap.GetInverseMapping(0), p);
    EXPECT_EQ(p, Vector3f(7, 7, 7));
    EXPECT_EQ(src.GetVertexColor(vmap.GetInverseMapping(0)), gsk::Color4f(0, 1, 0, 1));
}

TEST(AppendTest, SharedVerticesAreReusedAndFreeAssignedIDsAreFilled)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    m.AppendVertex(Vector3f(5, 5, 5));
    m.RemoveVertex(3); // ID 3 is free now
    VFTriangleMesh other;
    meshfix::Triangle(other);
    IDMap assign(true), vmap, tmap;
    assign.SetMapping(0, 1); // share vertex 1 of m
    assign.SetMapping(2, 3); // a free ID: a vertex is created exactly there
    ASSERT_TRUE(m.AppendMesh(other, vmap, &tmap, &assign, nullptr, nullptr, true));
    EXPECT_EQ(m.GetVertexCount(), 5u);
    EXPECT_EQ(vmap.GetMapping(0), 1u);
    EXPECT_EQ(vmap.GetMapping(2), 3u);
    Vector3f p;
    m.GetVertex(3, p);
    EXPECT_EQ(p, Vector3f(0, 1, 0));
    EXPECT_EQ(m.GetTriangleCount(vmap.GetMapping(0)), 2u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(AppendTest, DefaultGroupMapShiftsPastTheNextGroup)
{
    VFTriangleMesh m;
    VFTriangleMesh other;
    meshfix::Grid(other, 1);
    other.SetTriangleExtraID(1, 4);
    IDMap vmap;
    m.AppendMesh(other, vmap, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(m.GetTriangleGroup(0), 2u);
    EXPECT_EQ(m.GetNextGroupID(), 3u);
    EXPECT_EQ(m.GetTriangleExtraID(0), kInvalid);
    EXPECT_EQ(m.GetTriangleExtraID(1), 6u);
}

TEST(AppendTest, AppendedOrderFollowsSourceIDsWhateverTheThreads)
{
    VFTriangleMesh other;
    meshfix::Grid(other, 30); // 1800 triangles: the parallel paths run
    other.RemoveTriangle(17);
    for (std::uint64_t threads : {1u, 4u}) {
        ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
        VFTriangleMesh m;
        IDMap vmap, tmap;
        m.AppendMesh(other, vmap, &tmap, nullptr, nullptr, nullptr, false);
        unsigned expected = 0;
        for (unsigned t : other.Triangles())
            EXPECT_EQ(tmap.GetMapping(t), expected++);
        EXPECT_TRUE(MeshIsConsistent(m));
    }
    ParallelManager::SetNumThreads(0);
}

TEST(AppendTest, SimpleFormAppendsAllWithOneGroup)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    VFTriangleMesh other;
    meshfix::Fan(other);
    std::vector<unsigned> vmap;
    EXPECT_TRUE(m.AppendMesh(other, vmap, 5));
    EXPECT_EQ(m.GetTriangleCount(), 7u);
    EXPECT_EQ(m.GetTriangleGroup(6), 5u);
    EXPECT_EQ(vmap[0], 3u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(CompactTest, CompactMeshIsLeftAloneWithIdentityMaps)
{
    VFTriangleMesh m;
    meshfix::OpenGrid(m);
    IDMap vmap, tmap;
    EXPECT_FALSE(m.Compact(vmap, tmap, true));
    EXPECT_EQ(vmap.GetMapping(7), 7u);
    EXPECT_EQ(tmap.GetMapping(5), 5u);
    EXPECT_TRUE(m.IsCompact());
}

TEST(CompactTest, RemovedTriangleShiftsLaterIDsAndEdgesFollow)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    std::vector<std::array<unsigned, 3>> before;
    for (unsigned t : m.Triangles())
        before.push_back({m.GetTriVertexID(t, 0), m.GetTriVertexID(t, 1), m.GetTriVertexID(t, 2)});
    m.RemoveTriangle(3);
    EXPECT_FALSE(m.IsCompact());
    IDMap vmap, tmap;
    EXPECT_TRUE(m.Compact(vmap, tmap, false));
    EXPECT_EQ(tmap.GetMapping(3), kInvalid);
    for (unsigned t = 4; t < 8; ++t) {
        EXPECT_EQ(tmap.GetMapping(t), t - 1);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m.GetTriVertexID(t - 1, j), before[t][j]);
    }
    EXPECT_EQ(m.GetMaxTriangleID(), 7u);
    EXPECT_TRUE(MeshIsConsistent(m));
    EXPECT_TRUE(m.IsCompact());
}

TEST(CompactTest, IsolatedVertexDropsOnlyWhenAsked)
{
    for (bool drop : {false, true}) {
        VFTriangleMesh m;
        const unsigned isolated = gappedGrid(m);
        m.RemoveVertex(2); // a gap in the vertex IDs, with its triangles
        IDMap vmap, tmap;
        EXPECT_TRUE(m.Compact(vmap, tmap, drop));
        EXPECT_TRUE(MeshIsConsistent(m));
        EXPECT_TRUE(m.CheckTriangleVertices());
        if (drop) {
            EXPECT_EQ(vmap.GetMapping(isolated), kInvalid);
            EXPECT_TRUE(m.IsCompact());
        } else {
            const unsigned kept = vmap.GetMapping(isolated);
            ASSERT_NE(kept, kInvalid);
            Vector3f p;
            m.GetVertex(kept, p);
            EXPECT_EQ(p, Vector3f(9, 9, 9));
            EXPECT_FALSE(m.IsCompact()); // the isolated vertex has no triangle
        }
        // IDs after compaction are reused densely again
        const unsigned next = m.GetMaxVertexID();
        EXPECT_EQ(m.AppendVertex(Vector3f(0, 0, 0)), next);
        EXPECT_TRUE(MeshIsConsistent(m));
    }
}

TEST(CompactTest, CompactionOfAnEditedMeshKeepsGeometryPerTriangle)
{
    AssertCapture quiet;
    VFTriangleMesh m;
    meshfix::Grid(m, 5);
    for (unsigned e : {3u, 17u, 30u, 41u})
        if (m.CanCollapseEdge(e, nullptr, false))
            m.CollapseEdge(e);
    m.SplitEdge(m.FindEdge(8, 14), nullptr, false);
    std::vector<std::array<float, 9>> shapes(m.GetMaxTriangleID());
    for (unsigned t : m.Triangles()) {
        Vector3f p[3];
        m.GetTriVertices(t, p);
        shapes[t] = {p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]};
    }
    IDMap vmap, tmap;
    m.Compact(vmap, tmap, true);
    EXPECT_TRUE(MeshIsConsistent(m));
    EXPECT_TRUE(m.IsCompact());
    for (unsigned t = 0; t < tmap.GetOldSize(); ++t) {
        const unsigned n = tmap.GetMapping(t);
        if (n == kInvalid)
            continue;
        Vector3f p[3];
        m.GetTriVertices(n, p);
        EXPECT_EQ(p[2][1], shapes[t][7]);
        EXPECT_EQ(p[0][0], shapes[t][0]);
    }
}

} // namespace
