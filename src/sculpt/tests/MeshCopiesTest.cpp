// UV-set transfer, planar UVs and plain mesh copies.
#include "sculpt/libgeometry/mesh/CompactMeshArrays.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh_processing/MeshCopies.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

using namespace gsk;

namespace {

// A 2 x 2 grid whose UV set 0 holds (vID, 0) for every vertex.
VFTriangleMesh GridWithUVs()
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    m.AppendUVSet();
    m.InitializeUVSet(0);
    for (unsigned v : m.Vertices())
        m.SetUV(v, 0, Vector2f(float(v), 0));
    return m;
}

std::size_t UVCount(const IMesh& mesh, unsigned nSet, unsigned nMaxID)
{
    std::size_t n = 0;
    Vector2f uv;
    for (unsigned v = 0; v < nMaxID; ++v)
        n += mesh.GetUV(v, nSet, uv) ? 1 : 0;
    return n;
}

} // namespace

TEST(MeshCopies, CopyUVsByPairsCreatesTheSetsUpToTheTarget)
{
    const VFTriangleMesh source = GridWithUVs();
    VFTriangleMesh destination;
    meshfix::Grid(destination, 2);
    MeshUtils::CopyUVs(source, destination, 0, 2, {1, 4, 8}, {7, 0, 3});
    ASSERT_TRUE(destination.HasUVSet(2));
    EXPECT_EQ(UVCount(destination, 0, 9), 0u);
    EXPECT_EQ(UVCount(destination, 1, 9), 0u);
    EXPECT_EQ(UVCount(destination, 2, 9), 3u);
    Vector2f uv;
    ASSERT_TRUE(destination.GetUV(7, 2, uv));
    EXPECT_EQ(uv, Vector2f(1, 0));
    ASSERT_TRUE(destination.GetUV(3, 2, uv));
    EXPECT_EQ(uv, Vector2f(8, 0));
    // A second copy empties the set first.
    MeshUtils::CopyUVs(source, destination, 0, 2, {5}, {5});
    EXPECT_EQ(UVCount(destination, 2, 9), 1u);
}

TEST(MeshCopies, CopyUVSetDirectMappedAndBoundaryOnly)
{
    const VFTriangleMesh source = GridWithUVs();
    VFTriangleMesh copy;
    meshfix::Grid(copy, 2);
    MeshUtils::CopyUVSet(source, copy, 0, 0, false);
    EXPECT_EQ(UVCount(copy, 0, 9), 9u);
    MeshUtils::CopyUVSet(source, copy, 0, 0, true); // the centre vertex 4 is interior
    EXPECT_EQ(UVCount(copy, 0, 9), 8u);
    Vector2f uv;
    EXPECT_FALSE(copy.GetUV(4, 0, uv));

    VFTriangleMesh tetra;
    meshfix::Tetrahedron(tetra);
    tetra.AppendUVSet();
    tetra.InitializeUVSet(0);
    for (unsigned v : tetra.Vertices())
        tetra.SetUV(v, 0, Vector2f(1, 1));
    VFTriangleMesh closedCopy;
    meshfix::Tetrahedron(closedCopy);
    MeshUtils::CopyUVSet(tetra, closedCopy, 0, 0, true);
    EXPECT_EQ(UVCount(closedCopy, 0, 4), 0u); // a closed mesh has no boundary

    IDMap reversed(9, 9, false);
    for (unsigned v = 0; v < 9; ++v)
        reversed.SetMapping(v, 8 - v);
    MeshUtils::CopyUVSetMapped(source, copy, 0, 1, reversed, false);
    ASSERT_TRUE(copy.GetUV(0, 1, uv));
    EXPECT_EQ(uv, Vector2f(8, 0));
    EXPECT_EQ(UVCount(copy, 1, 9), 9u);
}

TEST(MeshCopies, PlanarUVsTakeTheChosenAxes)
{
    VFTriangleMesh mesh;
    mesh.AppendVertex(Vector3f(1, 2, 3));
    mesh.AppendVertex(Vector3f(4, 5, 6));
    mesh.AppendVertex(Vector3f(7, 8, 9));
    mesh.AppendTriangle(0, 1, 2);
    MeshUtils::SetPlanarUVs(mesh, {0, 2}, 1);
    Vector2f uv;
    ASSERT_TRUE(mesh.GetUV(0, 1, uv));
    EXPECT_EQ(uv, Vector2f(1, 3));
    ASSERT_TRUE(mesh.GetUV(2, 1, uv));
    EXPECT_EQ(uv, Vector2f(7, 9));
}

TEST(MeshCopies, CopyMeshWithAndWithoutUnusedVertices)
{
    VFTriangleMesh source;
    meshfix::Grid(source, 1); // vertices 0..3
    source.AppendVertex(Vector3f(9, 9, 9)); // vertex 4: no triangle
    source.SetTriangleGroup(0, 5);
    source.RemoveTriangle(1); // leaves a gap in the triangle IDs
    for (bool bUsedOnly : {true, false}) {
        VFTriangleMesh copy;
        copy.AppendVertex(Vector3f(0, 0, 0)); // cleared first
        IDMap vertices, triangles;
        MeshUtils::CopyMesh(source, copy, &vertices, &triangles, bUsedOnly);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(copy));
        EXPECT_EQ(copy.GetVertexCount(), bUsedOnly ? 3u : 4u) << bUsedOnly;
        EXPECT_EQ(copy.GetTriangleCount(), 1u);
        const unsigned t = triangles.GetMapping(0);
        ASSERT_TRUE(copy.IsTriangle(t));
        EXPECT_EQ(copy.GetTriangleGroup(t), 0u);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(copy.GetVertexRecord(copy.GetTriVertexID(t, j)).vPosition,
                      source.GetVertexRecord(source.GetTriVertexID(0, j)).vPosition);
        EXPECT_EQ(vertices.GetMapping(4) == IMesh::InvalidID, bUsedOnly);
    }
}

TEST(MeshCopies, SnapshotRenumbersUsedVerticesAndTriangles)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 1); // vertices 0..3, triangles (0, 1, 3) and (0, 3, 2)
    mesh.SetTriangleGroup(0, 7);
    mesh.RemoveTriangle(1); // drops vertex 2: vertex IDs {0, 1, 3} remain
    CompactMeshArrays snapshot;
    snapshot.vColors.assign(8, 1.0f);
    MeshUtils::GetMeshSnapshot(mesh, snapshot);
    EXPECT_EQ(snapshot.vPositions, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(snapshot.vNormals.size(), 9u);
    EXPECT_TRUE(snapshot.vColors.empty());
    ASSERT_EQ(snapshot.vTriangles.size(), 1u);
    const CompactMeshArrays::Triangle& t = snapshot.vTriangles[0];
    EXPECT_EQ(t.nVertices[0], 0u);
    EXPECT_EQ(t.nVertices[1], 1u);
    EXPECT_EQ(t.nVertices[2], 2u);
    EXPECT_EQ(t.nGroupID, 7u);
    EXPECT_EQ(t.nFlags, 0u);
}

namespace {

// Entries in two buckets; the map renames across buckets and drops one ID.
TEST(MeshCopies, UVSetCopyRenamesDropsAndOverwrites)
{
    gsk::UVSet source;
    source.setGrow(3, gsk::Vector2f(0.3f, 0.3f));
    source.setGrow(1500, gsk::Vector2f(0.5f, 0.5f));
    source.setGrow(7, gsk::Vector2f(0.7f, 0.7f));

    gsk::UVSet plain;
    plain.resize(2);
    source.CopyTo(plain, nullptr);
    EXPECT_EQ(plain.count(), 3u);
    ASSERT_TRUE(plain.contains(1500));
    EXPECT_EQ(plain.find(1500), gsk::Vector2f(0.5f, 0.5f));

    gsk::IDMap map(2048, 2048, true);
    map.SetMapping(3, 2000);
    map.SetMapping(1500, 9);
    // 7 has no mapping: dropped.
    gsk::UVSet target;
    target.resize(2);
    target.set(9, gsk::Vector2f(-1, -1));
    target.set(100, gsk::Vector2f(-2, -2));
    source.CopyTo(target, &map);
    EXPECT_EQ(target.count(), 3u) << "the existing entry 9 is overwritten, not counted again";
    EXPECT_EQ(target.find(9), gsk::Vector2f(0.5f, 0.5f));
    EXPECT_EQ(target.find(2000), gsk::Vector2f(0.3f, 0.3f));
    EXPECT_EQ(target.find(100), gsk::Vector2f(-2, -2));
    EXPECT_FALSE(target.contains(7));

    // A destination without the bucket of a copied ID does not take it.
    gsk::UVSet small;
    small.resize(1);
    source.CopyTo(small, nullptr);
    EXPECT_EQ(small.count(), 2u);
    EXPECT_FALSE(small.contains(1500));
}

} // namespace
