#include "TopologyFixtures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "common/objects/RawMaterial.h"
#include "common/objects/RawMesh.h"

namespace Morvik::Topology::Testing {
namespace {

using Objects::Vector2;
using Objects::Vector3;

struct Vertex {
    float x, y, z, u, v;
};

std::shared_ptr<Objects::Node> makeNode(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                                        const wchar_t* material = L"", std::uint16_t level = 15)
{
    auto node = std::make_shared<Objects::Node>(Objects::UIntIndexType, level);
    for (const Vertex& v : vertices) {
        node->mesh.pushBackPosition(Vector3<float>(v.x, v.y, v.z));
        node->mesh.pushBackTextureCoord(Vector2<float>(v.u, v.v));
    }
    for (auto i : indices) node->mesh.pushBackIndex(i);
    node->name = Objects::VxmBasicString<wchar_t>(material);
    return node;
}

Objects::RawMaterial material(const wchar_t* name, const wchar_t* texture)
{
    Objects::RawMaterial m;
    m.materialName(name);
    m.textureTag(texture);
    return m;
}

// Two triangles of a unit square given as six positions.
std::vector<Vertex> squareCorners(float uOfSharedPair)
{
    return {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1},
            {0, 0, 0, 0, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, uOfSharedPair, 1}};
}

TEST(Conversion, WeldsOnPositionAndTextureCoordinate)
{
    struct Case {
        const char* name;
        std::vector<Vertex> corners;
        std::size_t vertices;
        bool shareEdge;
    };
    std::vector<Vertex> split = squareCorners(0);
    split[3].u = 0.5f; // one pair differs in u
    split[4].u = 0.5f;
    const Case cases[] = {{"equal pairs weld", squareCorners(0), 4, true}, {"different u stays apart", split, 6, false}};
    for (const Case& c : cases) {
        Mesh mesh;
        auto node = makeNode(c.corners, {0, 1, 2, 3, 4, 5});
        ASSERT_TRUE(OpenMeshUtility::AddRawMesh(&mesh, &node->mesh, nullptr, nullptr, nullptr)) << c.name;
        validate(mesh);
        EXPECT_EQ(mesh.n_vertices(), c.vertices) << c.name;
        EXPECT_EQ(mesh.n_faces(), 2u) << c.name;
        EXPECT_EQ(OpenMeshUtility::GetNonBoundaryFaceCount(mesh), 0u);
        bool interiorEdge = false;
        for (auto eh : mesh.edges()) interiorEdge |= !mesh.is_boundary(eh);
        EXPECT_EQ(interiorEdge, c.shareEdge) << c.name;
    }
}

TEST(Conversion, NotANumberWeldsOnlyWithNotANumber)
{
    // Positions from a damaged file: NaN in one coordinate, of either sign.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vertex> corners = {{0, 0, 0, 0, 0},   {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0},
                                         {nan, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {-nan, 0, 0, 0, 0},
                                         {0, 1, 0, 0, 0},   {1, nan, 0, 0, 0}, {0, 0, 0, 0, 0}};
    Mesh mesh;
    auto node = makeNode(corners, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    std::size_t refused = 0;
    ASSERT_TRUE(OpenMeshUtility::AddRawMesh(&mesh, &node->mesh, nullptr, nullptr, nullptr, &refused));
    // The three numbers, (NaN, 0, 0) once for both signs, and (1, NaN, 0).
    ASSERT_EQ(mesh.n_vertices(), 5u);
    std::size_t withNaN = 0;
    for (auto vh : mesh.vertices()) withNaN += std::isnan(mesh.point(vh)[0]) || std::isnan(mesh.point(vh)[1]);
    EXPECT_EQ(withNaN, 2u);
}

TEST(Conversion, RejectsInvalidInputAndDropsCollapsedTriangles)
{
    Mesh mesh;
    auto node = makeNode({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, {0, 1, 2});
    EXPECT_FALSE(OpenMeshUtility::AddRawMesh(nullptr, &node->mesh, nullptr, nullptr, nullptr));
    EXPECT_FALSE(OpenMeshUtility::AddRawMesh(&mesh, nullptr, nullptr, nullptr, nullptr));
    Objects::RawMesh empty(Objects::UIntIndexType);
    EXPECT_FALSE(OpenMeshUtility::AddRawMesh(&mesh, &empty, nullptr, nullptr, nullptr));
    std::size_t refused = 0;
    EXPECT_TRUE(OpenMeshUtility::AddRawMesh(&mesh, &node->mesh, nullptr, nullptr, nullptr, &refused));
    EXPECT_EQ(mesh.n_faces(), 0u);
    EXPECT_EQ(refused, 0u) << "a triangle collapsed by welding loses nothing";

    auto outOfRange = makeNode({{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}}, {0, 1, 7});
    EXPECT_TRUE(OpenMeshUtility::AddRawMesh(&mesh, &outOfRange->mesh, nullptr, nullptr, nullptr, &refused));
    EXPECT_EQ(refused, 1u);
    validate(mesh);
}

TEST(Conversion, MoreThan256MaterialsAreRefusedNotRemapped)
{
    Mesh mesh;
    OpenMeshUtility::VertexWeldMap welds;
    std::vector<std::shared_ptr<Objects::Node>> nodes;
    std::vector<Objects::RawMaterial> materials;
    for (int i = 0; i < 257; ++i) {
        const float x = float(3 * i);
        nodes.push_back(makeNode({{x, 0, 0, 0, 0}, {x + 1, 0, 0, 0, 0}, {x, 1, 0, 0, 0}}, {0, 1, 2}));
        materials.push_back(material((L"m" + std::to_wstring(i)).c_str(), L"t.png"));
    }
    std::size_t refused = 0;
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(OpenMeshUtility::AddRawMesh(&mesh, &nodes[i]->mesh, &welds, nullptr, &materials[i], &refused));
    EXPECT_FALSE(OpenMeshUtility::AddRawMesh(&mesh, &nodes[256]->mesh, &welds, nullptr, &materials[256], &refused));
    EXPECT_EQ(mesh.n_faces(), 256u);
    EXPECT_EQ(mesh.texture_index(OpenMesh::FaceHandle(0)), 0);
    EXPECT_EQ(mesh.texture_index(OpenMesh::FaceHandle(255)), 255);
    // A known name still gets its index.
    auto again = makeNode({{0, 5, 0, 0, 0}, {1, 5, 0, 0, 0}, {0, 6, 0, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(OpenMeshUtility::AddRawMesh(&mesh, &again->mesh, &welds, nullptr, &materials[7], &refused));
    EXPECT_EQ(mesh.texture_index(OpenMesh::FaceHandle(256)), 7);

    auto model = std::make_shared<Objects::Model>();
    for (int i = 0; i < 257; ++i) {
        nodes[i]->name = Objects::VxmBasicString<wchar_t>(materials[i].materialName());
        model->nodes.push_back(nodes[i]);
        model->materials.push_back(materials[i]);
    }
    std::size_t modelRefused = 0;
    const auto topology = OpenMeshUtility::fromModel(model, &modelRefused);
    EXPECT_EQ(topology->n_faces(), 256u);
    EXPECT_EQ(modelRefused, 1u);
}

TEST(Conversion, FromModelWeldsAcrossNodesAndSkipsCoarseLevels)
{
    auto model = std::make_shared<Objects::Model>();
    model->materials.push_back(material(L"", L"default.png")); // found as "Default"
    model->nodes.push_back(makeNode({{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}}, {0, 1, 2}, L"Default"));
    model->nodes.push_back(makeNode({{0, 0, 0, 0, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}}, {0, 1, 2}, L"Default"));
    model->nodes.push_back(makeNode({{5, 5, 5, 0, 0}, {6, 5, 5, 0, 0}, {5, 6, 5, 0, 0}}, {0, 1, 2}, L"", 14));
    const auto topology = OpenMeshUtility::fromModel(model);
    validate(*topology);
    EXPECT_EQ(topology->n_faces(), 2u);
    EXPECT_EQ(topology->n_vertices(), 4u);
    EXPECT_EQ(OpenMeshUtility::GetMeshPath(topology.get()), L"");
    OpenMesh::MPropHandleT<Mesh::TextureMap> mapping;
    ASSERT_TRUE(topology->getTextureMapping(mapping));
    EXPECT_EQ(topology->property(mapping).at(0), "default.png");
}

TEST(Conversion, RoundTripKeepsGeometryAndTextureIndices)
{
    auto model = std::make_shared<Objects::Model>();
    model->materials.push_back(material(L"A", L"a.png"));
    model->materials.push_back(material(L"B", L""));
    model->nodes.push_back(makeNode(squareCorners(0), {0, 1, 2, 3, 4, 5}, L"A"));
    model->nodes.push_back(makeNode({{0, 0, 1, 0.1f, 0.2f}, {1, 0, 1, 0.3f, 0.2f}, {1, 1, 1, 0.3f, 0.4f}}, {0, 1, 2}, L"B"));
    model->nodes.push_back(makeNode({{3, 0, 0, 0, 0}, {4, 0, 0, 1, 0}, {3, 1, 0, 0, 1}}, {0, 1, 2}, L"A"));
    const auto topology = OpenMeshUtility::fromModel(model);
    const auto back = OpenMeshUtility::ToModel(topology.get());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->materials.size(), 2u);
    EXPECT_EQ(std::wstring(back->materials[0].materialName()), L"Material_0");
    EXPECT_EQ(std::wstring(back->materials[0].textureTag()), L"a.png");
    EXPECT_EQ(back->materials[0].diffuse.red, 1.0f);
    EXPECT_EQ(std::wstring(back->materials[1].textureTag()), L"");
    EXPECT_EQ(back->materials[1].diffuse.red, 0.5f);
    ASSERT_EQ(back->nodes.size(), 2u);
    EXPECT_EQ(back->numberOfNodes, 2u);
    for (const auto& group : back->nodes) {
        const auto* node = dynamic_cast<const Objects::Node*>(group.get());
        ASSERT_TRUE(node);
        EXPECT_EQ(node->lodLevel, 15);
        const std::wstring name = node->name.c_str();
        const auto& raw = node->mesh;
        EXPECT_EQ(raw.indexType(), Objects::UIntIndexType);
        ASSERT_EQ(raw.textureCoordsSize(), raw.positionsSize());
        if (name == L"Material_0") {
            EXPECT_EQ(raw.indicesSize(), 9u); // both A meshes
            EXPECT_EQ(raw.positionsSize(), 7u);
        } else {
            ASSERT_EQ(name, L"Material_1");
            ASSERT_EQ(raw.indicesSize(), 3u);
            // Geometry and texture coordinates come back as stored.
            EXPECT_EQ(raw.positionAt(raw.indexAt(1)).x, 1.0f);
            EXPECT_EQ(raw.positionAt(raw.indexAt(1)).z, 1.0f);
            EXPECT_EQ(raw.textureCoordAt(raw.indexAt(1)).x, 0.3f);
            EXPECT_EQ(raw.textureCoordAt(raw.indexAt(1)).y, 0.2f);
        }
    }
    EXPECT_EQ(back->modelExtents.maxX(), 4.0);
    EXPECT_EQ(back->modelExtents.maxZ(), 1.0);
    EXPECT_EQ(back->octreeWorldExtents.maxY(), 4.0) << "the cube box has equal sides";
}

TEST(Conversion, ToModelOfEmptyTopologyAndDeletedFaces)
{
    EXPECT_FALSE(OpenMeshUtility::ToModel(nullptr));
    Mesh empty;
    const auto model = OpenMeshUtility::ToModel(&empty);
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(std::wstring(model->materials[0].materialName()), L"Material_0");
    ASSERT_EQ(model->nodes.size(), 1u);
    EXPECT_EQ(dynamic_cast<Objects::Node&>(*model->nodes[0]).mesh.indicesSize(), 0u);

    Mesh cube = makeCube();
    cube.delete_face(OpenMesh::FaceHandle(3), false);
    const auto fromCube = OpenMeshUtility::ToModel(&cube);
    EXPECT_EQ(dynamic_cast<Objects::Node&>(*fromCube->nodes[0]).mesh.indicesSize(), 33u);
}

TEST(Conversion, RawMeshFromFacesPacksColoursAndAppends)
{
    EXPECT_EQ(OpenMeshUtility::CreateRawMeshFromFaces(nullptr, {OpenMesh::FaceHandle(0)}), nullptr);
    Mesh mesh = makeCube();
    EXPECT_EQ(OpenMeshUtility::CreateRawMeshFromFaces(&mesh, {}), nullptr);
    mesh.request_vertex_colors();
    for (auto vh : mesh.vertices()) mesh.set_color(vh, OpenMesh::Vec3uc(16, 32, 48));
    std::unique_ptr<Objects::RawMesh> raw(
        OpenMeshUtility::CreateRawMeshFromFaces(&mesh, {OpenMesh::FaceHandle(0), OpenMesh::FaceHandle(1)}));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->positionsSize(), 4u);
    EXPECT_EQ(raw->indicesSize(), 6u);
    EXPECT_EQ(raw->vertexColorAt(0), 0xFF102030u);
    EXPECT_TRUE(OpenMeshUtility::CreateRawMeshFromFaces(&mesh, {OpenMesh::FaceHandle(0)}, raw.get()));
    EXPECT_EQ(raw->positionsSize(), 7u) << "welding only within one call";
    EXPECT_EQ(raw->indexAt(6), 4u);
}

// Two faces that share no topology vertex but whose corners agree in
// position, −0 against +0 among them. Positions are numbered in order of
// first use along the face list and the first vertex of a key wins, whether
// the face list covers the topology or is short beside many other vertices.
TEST(Conversion, RawMeshFromFacesNumbersByFirstUseAndWeldsEqualKeys)
{
    for (const int isolatedVertices : {0, 200}) {
        SCOPED_TRACE(isolatedVertices);
        Mesh mesh;
        const auto b1 = mesh.add_vertex(Mesh::Point(0, -1, 0));
        const auto a1 = mesh.add_vertex(Mesh::Point(0, 1, 0));
        const auto b0 = mesh.add_vertex(Mesh::Point(0, 0, 0));
        const auto a0 = mesh.add_vertex(Mesh::Point(1, 0, 0));
        const auto a2 = mesh.add_vertex(Mesh::Point(-0.0f, 0, 0));
        const auto b2 = mesh.add_vertex(Mesh::Point(1, 0, 0));
        for (int i = 0; i < isolatedVertices; ++i) mesh.add_vertex(Mesh::Point(float(i), 5, 5));
        const auto faceA = mesh.add_face(a0, a1, a2);
        const auto faceB = mesh.add_face(b0, b1, b2);
        ASSERT_TRUE(faceA.is_valid() && faceB.is_valid());

        Objects::RawMesh raw(Objects::UIntIndexType);
        ASSERT_TRUE(OpenMeshUtility::CreateRawMeshFromFaces(&mesh, {faceA, faceB}, &raw));
        ASSERT_EQ(raw.positionsSize(), 4u);
        ASSERT_EQ(raw.indicesSize(), 6u);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(raw.indexAt(k), k) << "first face numbers 0, 1, 2";
        std::vector<OpenMesh::VertexHandle> corners;
        for (auto vh : mesh.fv_range(faceA)) corners.push_back(vh);
        for (auto vh : mesh.fv_range(faceB)) corners.push_back(vh);
        for (std::size_t k = 0; k < 6; ++k) {
            const auto& expected = mesh.point(corners[k]);
            EXPECT_EQ(raw.positionAt(raw.indexAt(k)), Vector3<float>(expected[0], expected[1], expected[2]));
        }
        const std::uint32_t zero = raw.indexAt(std::find(corners.begin(), corners.end(), a2) - corners.begin());
        EXPECT_TRUE(std::signbit(raw.positionAt(zero).x)) << "the first vertex of a key wins";
        std::vector<std::uint32_t> second{raw.indexAt(3), raw.indexAt(4), raw.indexAt(5)};
        std::sort(second.begin(), second.end());
        EXPECT_EQ(second[2], 3u) << "only the bottom corner of the second face is new";
    }
}

} // namespace
} // namespace Morvik::Topology::Testing
