#include "TopologyFixtures.h"

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "platform/win/TextCodec.h"

#include <filesystem>
#include <fstream>

namespace Morvik::Topology::Testing {
namespace {

namespace fs = std::filesystem;

class MeshFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(LUMORA_BINARY_DIR) / "topology-files" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    std::wstring path(const std::wstring& name) const
    {
        return platform::win::fromOsText((m_dir / platform::win::toOsText(name)).string());
    }
    std::size_t entriesInFolder() const
    {
        return std::size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }
    fs::path m_dir;
};

TEST_F(MeshFiles, EveryFormatRoundTripsTheCube)
{
    for (const wchar_t* name : {L"cube.ply", L"cube.obj", L"cube.off", L"cube.om", L"cube.stl", L"würfel.ply"}) {
        const Mesh cube = makeCube();
        ASSERT_TRUE(OpenMeshUtility::WriteMesh(path(name).c_str(), &cube, true)) << platform::win::toOsText(name);
        std::unique_ptr<Mesh> read(OpenMeshUtility::ReadMesh(path(name).c_str()));
        ASSERT_TRUE(read) << platform::win::toOsText(name);
        validate(*read);
        EXPECT_EQ(read->n_faces(), 12u);
        EXPECT_EQ(OpenMeshUtility::GetMeshPath(read.get()), path(name));
        EXPECT_EQ(triangleSet(*read), triangleSet(cube)) << platform::win::toOsText(name);
    }
    EXPECT_EQ(entriesInFolder(), 6u) << "no temporary file is left behind";
}

TEST_F(MeshFiles, ReadToRawMeshGivesAModelWithThePath)
{
    const Mesh cube = makeCube();
    ASSERT_TRUE(OpenMeshUtility::WriteMesh(path(L"cube.ply").c_str(), &cube, false));
    const auto model = OpenMeshUtility::ReadToRawMesh(path(L"cube.ply").c_str());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getFilePath(), path(L"cube.ply"));
    ASSERT_EQ(model->nodes.size(), 1u);
    const auto& node = dynamic_cast<const Objects::Node&>(*model->nodes[0]);
    EXPECT_EQ(std::wstring(node.name.c_str()), L"Material_0");
    EXPECT_EQ(node.mesh.indicesSize(), 36u);
    EXPECT_EQ(node.lodLevel, 15);
}

TEST_F(MeshFiles, UnreadablePathsGiveNothing)
{
    fs::create_directories(m_dir / "models.old");
    {
        std::ofstream(m_dir / "models.old" / "mesh") << "ply\n";
        std::ofstream(m_dir / "noext") << "ply\n";
        std::ofstream(m_dir / "broken.ply") << "ply\nformat ascii 1.0\nelement vertex 99\n";
    }
    for (const wchar_t* name : {L"missing.ply", L"models.old/mesh", L"noext", L"mesh.xyz", L"broken.ply"}) {
        EXPECT_EQ(OpenMeshUtility::ReadMesh(path(name).c_str()), nullptr) << platform::win::toOsText(name);
        EXPECT_FALSE(OpenMeshUtility::ReadToRawMesh(path(name).c_str())) << platform::win::toOsText(name);
    }
    EXPECT_EQ(OpenMeshUtility::ReadMesh(nullptr), nullptr);
    EXPECT_FALSE(OpenMeshUtility::WriteMesh(nullptr, nullptr, true));
    const Mesh cube = makeCube();
    EXPECT_FALSE(OpenMeshUtility::WriteMesh(path(L"no-such-folder/cube.ply").c_str(), &cube, true));
    EXPECT_FALSE(OpenMeshUtility::WriteMesh(path(L"cube.unknown").c_str(), &cube, true));
    EXPECT_FALSE(fs::exists(m_dir / "cube.unknown"));
}

TEST_F(MeshFiles, WritingRepairsACopyAndReportsTheLoss)
{
    Mesh mesh = makeTwoTrianglesSharingOneVertex();
    const auto lone = addVertex(mesh, 9, 9, 9);
    (void)lone;
    const auto facesBefore = mesh.n_faces();
    const auto verticesBefore = mesh.n_vertices();
    unsigned long long removed = 99;
    ASSERT_TRUE(OpenMeshUtility::WriteMesh(path(L"bowtie.off").c_str(), &mesh, false, &removed));
    EXPECT_EQ(removed, 2u);
    EXPECT_EQ(mesh.n_faces(), facesBefore) << "the caller's topology keeps its faces";
    EXPECT_EQ(mesh.n_vertices(), verticesBefore);
    for (auto fh : mesh.all_faces()) EXPECT_FALSE(mesh.status(fh).deleted());

    std::unique_ptr<Mesh> read(OpenMeshUtility::ReadMesh(path(L"bowtie.off").c_str()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->n_faces(), 0u);
}

TEST_F(MeshFiles, DeletedElementsStayOutOfTheFileAndInTheTopology)
{
    Mesh mesh = makeCube();
    mesh.delete_face(OpenMesh::FaceHandle(0), false);
    addVertex(mesh, 7, 7, 7); // isolated
    ASSERT_TRUE(OpenMeshUtility::WriteMesh(path(L"cube.off").c_str(), &mesh, false));
    EXPECT_TRUE(mesh.status(OpenMesh::FaceHandle(0)).deleted());
    EXPECT_EQ(mesh.n_vertices(), 9u);
    std::unique_ptr<Mesh> read(OpenMeshUtility::ReadMesh(path(L"cube.off").c_str()));
    ASSERT_TRUE(read);
    validate(*read);
    EXPECT_EQ(read->n_faces(), 11u);
    EXPECT_EQ(read->n_vertices(), 8u);
}

TEST_F(MeshFiles, TextureCoordinatesSkipTheRepairAndReachObj)
{
    Mesh mesh = makeTwoTrianglesSharingOneVertex();
    mesh.request_vertex_texcoords2D();
    for (auto vh : mesh.vertices()) mesh.set_texcoord2D(vh, OpenMesh::Vec2f(0.25f, 0.5f));
    unsigned long long removed = 99;
    ASSERT_TRUE(OpenMeshUtility::WriteMesh(path(L"bowtie.obj").c_str(), &mesh, true, &removed));
    EXPECT_EQ(removed, 0u);
    std::ifstream in(m_dir / "bowtie.obj");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("vt 0.25 0.5"), std::string::npos);
    EXPECT_NE(text.find("vn "), std::string::npos);
}

TEST_F(MeshFiles, OptionsFollowTheNameCaseSensitively)
{
    const Mesh cube = makeCube();
    auto startsWithSolid = [&](const std::wstring& name) {
        std::ifstream in(fs::path(platform::win::toOsText(name)), std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        return head == "solid";
    };
    ASSERT_TRUE(OpenMeshUtility::WriteMesh(path(L"a.stl").c_str(), &cube, true));
    EXPECT_FALSE(startsWithSolid(path(L"a.stl"))) << "binary";
    // Without the binary option; with the normals flag OpenMesh's STL writer
    // would refuse the vertex-normal option.
    ASSERT_TRUE(OpenMeshUtility::WriteMesh(path(L"b.STL").c_str(), &cube, false));
    EXPECT_TRUE(startsWithSolid(path(L"b.STL"))) << "upper case does not select binary";
}

} // namespace
} // namespace Morvik::Topology::Testing
