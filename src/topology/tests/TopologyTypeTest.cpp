#include "TopologyFixtures.h"

#include <limits>

namespace Morvik::Topology::Testing {
namespace {

TEST(TopologyType, NewTopologyCarriesOnlyTheAlwaysPresentProperties)
{
    Mesh mesh;
    EXPECT_TRUE(mesh.has_vertex_normals());
    EXPECT_TRUE(mesh.has_vertex_status());
    EXPECT_TRUE(mesh.has_edge_status());
    EXPECT_TRUE(mesh.has_face_status());
    EXPECT_FALSE(mesh.has_vertex_texcoords2D());
    EXPECT_FALSE(mesh.has_face_texture_index());
    EXPECT_FALSE(mesh.hasTextureMapping());
    EXPECT_FALSE(mesh.tangentHandle.is_valid());
    EXPECT_FALSE(mesh.bitangentHandle.is_valid());
    EXPECT_FALSE(mesh.quadricHandle.is_valid());
    EXPECT_EQ(OpenMeshUtility::GetMeshPath(&mesh), L"");
}

TEST(TopologyType, MeshPathSurvivesReplacementCopyAndClear)
{
    EXPECT_EQ(OpenMeshUtility::GetMeshPath(nullptr), L"");
    EXPECT_FALSE(OpenMeshUtility::SetMeshPath(nullptr, L"x"));

    Mesh mesh = makeCube();
    ASSERT_TRUE(OpenMeshUtility::SetMeshPath(&mesh, L"/data/first.ply"));
    ASSERT_TRUE(OpenMeshUtility::SetMeshPath(&mesh, L"/data/modèle été.ply"));
    EXPECT_EQ(OpenMeshUtility::GetMeshPath(&mesh), L"/data/modèle été.ply");

    const Mesh copy(mesh);
    EXPECT_EQ(OpenMeshUtility::GetMeshPath(&copy), L"/data/modèle été.ply");
    EXPECT_EQ(copy.n_faces(), mesh.n_faces());

    mesh.clear();
    EXPECT_EQ(OpenMeshUtility::GetMeshPath(&mesh), L"/data/modèle été.ply");
}

TEST(TopologyType, CopyKeepsHandlesQuadricsAndMaterialTable)
{
    Mesh mesh = makeCube();
    mesh.requestQuadrics();
    mesh.property(mesh.quadricHandle, OpenMesh::VertexHandle(3)) = OpenMesh::Geometry::QuadricT<double>(1, 0, 0, -2);
    mesh.materialIndices["wood"] = 0;
    const Mesh copy(mesh);
    ASSERT_TRUE(copy.quadricHandle.is_valid());
    EXPECT_DOUBLE_EQ(copy.property(copy.quadricHandle, OpenMesh::VertexHandle(3))(OpenMesh::Vec3d(2, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(copy.property(copy.quadricHandle, OpenMesh::VertexHandle(3))(OpenMesh::Vec3d(3, 0, 0)), 1.0);
    EXPECT_EQ(copy.materialIndices.at("wood"), 0);
}

TEST(TopologyType, WeldingKeyOrdersExactly)
{
    using Objects::vxmvertex;
    const float x = 0.5f;
    const float nextX = std::nextafter(x, 1.0f);
    struct Case {
        const char* name;
        vxmvertex a, b;
        bool aLess, bLess;
    };
    const Case cases[] = {
        {"no texture coordinate sorts first", {{x, 0, 0}, {0, 0}, false}, {{x, 0, 0}, {0, 0}, true}, true, false},
        {"last bit of a coordinate", {{x, 0, 0}, {}, false}, {{nextX, 0, 0}, {}, false}, true, false},
        {"position before texture", {{0, 0, 1}, {9, 9}, true}, {{0, 1, 0}, {0, 0}, true}, true, false},
        {"texture u then v", {{0, 0, 0}, {0.25f, 0.75f}, true}, {{0, 0, 0}, {0.25f, 0.5f}, true}, false, true},
        {"minus zero equals zero", {{-0.0f, 0, 0}, {}, false}, {{0.0f, 0, 0}, {}, false}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.aLess) << c.name;
        EXPECT_EQ(c.b < c.a, c.bLess) << c.name;
    }
}

} // namespace
} // namespace Morvik::Topology::Testing
