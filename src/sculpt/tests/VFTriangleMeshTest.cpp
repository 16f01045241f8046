// Element operations of VFTriangleMesh: IDs, adjacency, removal, edges,
// multiple inserts, flag bits and geometric queries.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;
constexpr unsigned kInvalid = IMesh::InvalidID;

TEST(VFTriangleMeshTest, FirstTriangleCreatesThreeEdgesAndReferences)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_EQ(m.GetEdgeCount(), 3u);
    unsigned e[2];
    m.GetEdge(0, e);
    EXPECT_EQ(e[0], 0u);
    EXPECT_EQ(e[1], 1u);
    m.GetEdge(1, e);
    EXPECT_EQ(e[0], 1u);
    EXPECT_EQ(e[1], 2u);
    m.GetEdge(2, e);
    EXPECT_EQ(e[0], 0u);
    EXPECT_EQ(e[1], 2u);
    for (unsigned v = 0; v < 3; ++v) {
        EXPECT_EQ(m.GetVertexRefCount(v), 2);
        EXPECT_EQ(m.GetTriangleCount(v), 1u);
        EXPECT_EQ(m.GetVertexEdgeCount(v), 2u);
    }
    Vector3f n;
    m.GetNormal(0, n);
    EXPECT_EQ(n, Vector3f(0, 0, 1));
    EXPECT_EQ(m.GetVertexColor(0), gsk::Color4f(1, 1, 1, 1));
}

TEST(VFTriangleMeshTest, RemovingTheTriangleRemovesEverythingAndIDsComeBackInReverse)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_TRUE(m.RemoveTriangle(0));
    EXPECT_FALSE(m.RemoveTriangle(0));
    EXPECT_EQ(m.GetVertexCount(), 0u);
    EXPECT_EQ(m.GetTriangleCount(), 0u);
    EXPECT_EQ(m.GetEdgeCount(), 0u);
    EXPECT_EQ(m.GetMaxVertexID(), 3u);
    EXPECT_EQ(m.AppendVertex(Vector3f(0, 0, 0)), 2u);
    EXPECT_EQ(m.AppendVertex(Vector3f(0, 0, 0)), 1u);
    EXPECT_EQ(m.AppendVertex(Vector3f(0, 0, 0)), 0u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(VFTriangleMeshTest, ThirdTriangleOnAnEdgeMakesItNonManifoldUntilOneGoes)
{
    VFTriangleMesh m;
    meshfix::NonManifoldEdge(m);
    const unsigned e = m.FindEdge(0, 1);
    EXPECT_EQ(m.GetNonManifoldEdges().count(e), 1u);
    m.RemoveTriangle(1);
    EXPECT_TRUE(m.GetNonManifoldEdges().empty());
    m.RemoveTriangle(2);
    EXPECT_TRUE(m.IsBoundaryEdge(e));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(VFTriangleMeshTest, FindEdgeIsSymmetricAndRefusesALoop)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_EQ(m.FindEdge(0, 2), m.FindEdge(2, 0));
    EXPECT_EQ(m.FindEdge(1, 1), kInvalid);
    EXPECT_EQ(m.FindEdge(0, 99), kInvalid);
}

TEST(VFTriangleMeshTest, InsertTriangleAtIDRefusesTakenIDAndFreesTheGap)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    m.AppendTriangle(0, 1, 2); // a third triangle, ID 2
    EXPECT_FALSE(m.InsertTriangleAtID(1, 0, 1, 3));
    EXPECT_TRUE(m.InsertTriangleAtID(10, 1, 3, 2));
    EXPECT_EQ(m.GetMaxTriangleID(), 11u);
    EXPECT_EQ(m.GetTriangleCount(), 4u);
    EXPECT_EQ(m.AppendTriangle(0, 3, 2), 9u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(VFTriangleMeshTest, DegenerateTriangleIsReportedButKeptWithoutLoopEdge)
{
    AssertCapture capture;
    VFTriangleMesh m;
    meshfix::Triangle(m);
    const unsigned t = m.AppendTriangle(0, 0, 1);
    EXPECT_TRUE(capture.contains("v1 != v2 && v1 != v3 && v2 != v3"));
    EXPECT_TRUE(m.IsTriangle(t));
    EXPECT_EQ(m.GetEdgeCount(), 3u);
    EXPECT_EQ(m.GetTriNormal(t), Vector3f(0, 0, 0));
    m.RemoveTriangle(t);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(VFTriangleMeshTest, AppendVertexDuringMultipleInsertThrowsFatal)
{
    AssertCapture capture;
    VFTriangleMesh m;
    m.BeginMultipleVertexInsert();
    EXPECT_THROW(m.AppendVertex(Vector3f(0, 0, 0)), const char*);
    EXPECT_EQ(m.GetVertexCount(), 0u);
    EXPECT_THROW(m.BeginMultipleVertexInsert(), const char*);
    m.EndMultipleVertexInsert();
    EXPECT_THROW(m.EndMultipleVertexInsert(), const char*);
}

TEST(VFTriangleMeshTest, MultipleInsertPlacesIDsAndEndRestoresLowestFirstReuse)
{
    VFTriangleMesh m;
    m.BeginMultipleVertexInsert();
    for (unsigned v : {7u, 2u, 4u, 5u})
        EXPECT_TRUE(m.InsertVertexAtID(v, Vector3f(float(v), 0, 0)));
    m.EndMultipleVertexInsert();
    m.BeginMultipleTriangleInsert();
    EXPECT_TRUE(m.InsertTriangleAtID(3, 2, 4, 5));
    EXPECT_TRUE(m.InsertTriangleAtID(1, 4, 7, 5));
    m.EndMultipleTriangleInsert();
    EXPECT_TRUE(MeshIsConsistent(m));
    EXPECT_EQ(m.AppendVertex(Vector3f(0, 0, 0)), 0u);
    EXPECT_EQ(m.AppendVertex(Vector3f(0, 0, 0)), 1u);
    EXPECT_EQ(m.AppendTriangle(0, 1, 2), 0u);
    EXPECT_EQ(m.AppendTriangle(0, 2, 4), 2u);
}

TEST(VFTriangleMeshTest, InsertVertexAtIDOfVertexWithTrianglesIsFatalAndChangesNothing)
{
    AssertCapture capture;
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_THROW(m.InsertVertexAtID(1, Vector3f(5, 5, 5)), const char*);
    Vector3f p;
    m.GetVertex(1, p);
    EXPECT_EQ(p, Vector3f(1, 0, 0));
}

TEST(VFTriangleMeshTest, TriangleFlagBitsAreReservedOnce)
{
    AssertCapture capture;
    VFTriangleMesh m;
    EXPECT_TRUE(m.ReserveTriangleFlagBit(5));
    EXPECT_FALSE(m.ReserveTriangleFlagBit(5));
    EXPECT_TRUE(capture.contains("!bSet"));
    m.ReleaseTriangleFlagBit(5);
    EXPECT_TRUE(m.ReserveTriangleFlagBit(37)); // modulo 32
    EXPECT_FALSE(m.ReserveTriangleFlagBit(5));
}

TEST(VFTriangleMeshTest, ClearTriangleFlagBitClearsOnlyThatBit)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 1);
    m.SetTriangleFlags(0, 0x30);
    m.ReserveTriangleFlagBit(4);
    m.ClearTriangleFlagBit(4);
    EXPECT_EQ(m.GetTriangleFlags(0), 0x20u);
}

TEST(VFTriangleMeshTest, TriangleSlotBitsSeparateUsedAndFree)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2); // 8 triangles
    m.RemoveTriangle(3);
    std::vector<std::uint32_t> used(1, 0), freeBits(1, 0);
    m.GetTriangleSlotBits(2, 100, used, freeBits);
    EXPECT_EQ(used[0], 0xF4u);
    EXPECT_EQ(freeBits[0], 0x08u);
}

TEST(VFTriangleMeshTest, VertexWithNineTrianglesKeepsOrderAfterRemovingFirst)
{
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(0, 0, 0));
    for (int i = 0; i < 18; ++i)
        m.AppendVertex(Vector3f(float(i), 1, 0));
    std::vector<unsigned> tris;
    for (unsigned i = 0; i < 9; ++i)
        tris.push_back(m.AppendTriangle(0, 1 + 2 * i, 2 + 2 * i));
    std::vector<unsigned> listed;
    m.GetVtxTriangles(0, listed);
    EXPECT_EQ(listed, tris);
    m.RemoveTriangle(tris[0]);
    m.GetVtxTriangles(0, listed);
    EXPECT_EQ(listed, std::vector<unsigned>(tris.begin() + 1, tris.end()));
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(VFTriangleMeshTest, ClearKeepingMemoryRestartsIDs)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    m.SetNextGroupID(9);
    m.Clear(true);
    EXPECT_EQ(m.GetMaxVertexID(), 0u);
    EXPECT_EQ(m.GetNextGroupID(), 1u);
    meshfix::Triangle(m);
    EXPECT_EQ(m.AppendVertex(Vector3f(0, 0, 0)), 3u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(VFTriangleMeshTest, ReusedVertexSlotsStayConsistentUnderChurn)
{
    // Removing and re-adding vertices many times reuses slots and their
    // adjacency records; the mesh must stay consistent throughout.
    VFTriangleMesh m;
    meshfix::Grid(m, 3);
    for (int round = 0; round < 50; ++round) {
        const unsigned t = *m.Triangles().begin();
        unsigned c[3];
        m.GetTriangle(t, c);
        m.RemoveVertex(c[0]);
        const unsigned a = m.AppendVertex(Vector3f(0, 0, float(round)));
        const unsigned b = m.AppendVertex(Vector3f(1, 0, float(round)));
        const unsigned d = m.AppendVertex(Vector3f(0, 1, float(round)));
        m.AppendTriangle(a, b, d);
        ASSERT_TRUE(MeshIsConsistent(m)) << round;
    }
}

TEST(VFTriangleMeshTest, BoundsOfEmptiedMeshIsTheEmptyBox)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    gsk::Box3f box;
    m.GetBounds(box);
    EXPECT_EQ(box.Max[0], 1.f);
    m.RemoveTriangle(0);
    m.GetBounds(box);
    EXPECT_EQ(box.Min[0], FLT_MAX);
    EXPECT_EQ(box.Max[2], -FLT_MAX);
}

TEST(VFTriangleMeshTest, NormalCentroidAndPerpFrame)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_EQ(m.GetTriNormal(0), Vector3f(0, 0, 1));
    const Vector3f c = m.GetTriCentroid(0);
    EXPECT_FLOAT_EQ(c.X(), 0.33333334f);
    Vector3f u, v;
    VFTriangleMesh::ComputePerpFrame(Vector3f(0, 0, 2), u, v);
    EXPECT_EQ(u, Vector3f(0, 1, 0));
    EXPECT_EQ(v, Vector3f(-1, 0, 0));
    VFTriangleMesh::ComputePerpFrame(Vector3f(0, 0, 0), u, v);
    EXPECT_EQ(u, Vector3f(0, 0, 0));
}

TEST(VFTriangleMeshTest, CopyKeepsIDsGroupsAndAttributes)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    m.RemoveTriangle(2);
    m.SetTriangleGroup(5, 4);
    m.SetTriangleExtraID(5, 77);
    m.SetVertexColor(4, gsk::Color4f(0.5f, 0, 0, 1));
    m.SetNextGroupID(5);
    VFTriangleMesh copy(m);
    EXPECT_TRUE(MeshIsConsistent(copy));
    EXPECT_EQ(copy.GetMaxTriangleID(), m.GetMaxTriangleID());
    EXPECT_FALSE(copy.IsTriangle(2));
    EXPECT_EQ(copy.GetTriangleGroup(5), 4u);
    EXPECT_EQ(copy.GetTriangleExtraID(5), 77u);
    EXPECT_EQ(copy.GetVertexColor(4), gsk::Color4f(0.5f, 0, 0, 1));
    EXPECT_EQ(copy.GetNextGroupID(), 5u);
    for (unsigned t : m.Triangles())
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(copy.GetTriVertexID(t, j), m.GetTriVertexID(t, j));
}

} // namespace
