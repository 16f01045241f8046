#include "TopologyFixtures.h"

namespace Morvik::Topology::Testing {
namespace {

TEST(TopologyComponents, EmptyMesh)
{
    Mesh mesh;
    EXPECT_TRUE(OpenMeshUtility::GetConnectedVertexComponents(&mesh).empty());
    EXPECT_TRUE(OpenMeshUtility::GetConnectedFaceComponents(&mesh, nullptr).empty());
    EXPECT_FALSE(OpenMeshUtility::HasNonManifoldVertices(mesh));
    EXPECT_EQ(OpenMeshUtility::RemoveFacesConnectedToNonManifoldVertices(mesh, true, 16), 0u);
}

TEST(TopologyComponents, CubePlusIsolatedVertex)
{
    Mesh mesh = makeCube();
    mesh.delete_face(OpenMesh::FaceHandle(0), false); // deleted but not collected: still listed
    const auto lone = addVertex(mesh, 5, 5, 5);
    const auto vertexSets = OpenMeshUtility::GetConnectedVertexComponents(&mesh);
    ASSERT_EQ(vertexSets.size(), 2u);
    const auto faceSets = OpenMeshUtility::GetConnectedFaceComponents(&mesh, &vertexSets);
    ASSERT_EQ(faceSets.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        if (vertexSets[i].count(lone.idx())) {
            EXPECT_EQ(vertexSets[i].size(), 1u);
            EXPECT_TRUE(faceSets[i].empty());
        } else {
            EXPECT_EQ(vertexSets[i].size(), 8u);
            EXPECT_EQ(faceSets[i].size(), 11u); // the deleted face is no longer linked
        }
    }
}

TEST(TopologyComponents, SingleHandedInComponentTakesEveryFace)
{
    Mesh mesh = makeCube();
    mesh.delete_face(OpenMesh::FaceHandle(0), false);
    const OpenMeshUtility::ComponentList one = {{0}};
    const auto faces = OpenMeshUtility::GetConnectedFaceComponents(&mesh, &one);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].size(), 12u);
}

TEST(TopologyComponents, TwoTrianglesSharingOneVertexAreOneComponentAndRepaired)
{
    Mesh mesh = makeTwoTrianglesSharingOneVertex();
    EXPECT_EQ(OpenMeshUtility::GetConnectedVertexComponents(&mesh).size(), 1u);
    EXPECT_TRUE(OpenMeshUtility::HasNonManifoldVertices(mesh));
    EXPECT_EQ(OpenMeshUtility::RemoveFacesConnectedToNonManifoldVertices(mesh, true, 0), 2u);
    EXPECT_FALSE(OpenMeshUtility::HasNonManifoldVertices(mesh));
    EXPECT_EQ(mesh.n_faces(), 0u);
    EXPECT_EQ(mesh.n_vertices(), 0u);
}

// Two fans meeting at a vertex, each with a second non-manifold vertex that
// appears only once the first fan is gone: one pass with repeat count 0,
// more with a higher count.
TEST(TopologyComponents, RepeatCountBoundsThePasses)
{
    Mesh mesh = makeTwoTrianglesSharingOneVertex();
    const auto b0 = OpenMesh::VertexHandle(3);
    const auto x = addVertex(mesh, -2, 0.5f, 0), y = addVertex(mesh, -2, 1.5f, 0);
    const auto b1 = OpenMesh::VertexHandle(4);
    const auto z = addVertex(mesh, -3, -1, 0);
    mesh.add_face(b0, x, y);   // b0 becomes non-manifold too
    mesh.add_face(b1, z, OpenMesh::VertexHandle(3));
    Mesh again = mesh;
    const auto first = OpenMeshUtility::RemoveFacesConnectedToNonManifoldVertices(mesh, false, 0);
    EXPECT_GT(first, 0u);
    const auto all = OpenMeshUtility::RemoveFacesConnectedToNonManifoldVertices(again, true, 16);
    EXPECT_GE(all, first);
    EXPECT_FALSE(OpenMeshUtility::HasNonManifoldVertices(again));
    validate(again);
}

} // namespace
} // namespace Morvik::Topology::Testing
