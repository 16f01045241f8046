#include "io/ObjFileLoader.h"

#include "MeshTestSupport.h"
#include "common/objects/Node.h"
#include "io/MeshIOService.h"
#include "io/VxmPackageLoader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using Morvik::IO::MeshStatus;
using Morvik::IO::ObjFileLoader;
using Morvik::Objects::Node;

namespace {

struct Loaded {
    std::shared_ptr<Morvik::Objects::Model> model;
    std::vector<std::shared_ptr<Node>> nodes;
    MeshStatus status = MeshStatus::LoadFailed;
    std::wstring notes;
};

Loaded load(const std::wstring& path)
{
    Loaded result;
    ObjFileLoader loader;
    result.model = loader.LoadStream(path, result.status);
    while (result.model && !loader.EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Node>(loader.ReadGroup());
        EXPECT_TRUE(node);
        if (!node) break;
        EXPECT_TRUE(MeshTest::validate(node->mesh));
        result.nodes.push_back(node);
    }
    result.notes = loader.errorText();
    return result;
}

using Triangle = std::array<std::array<float, 3>, 3>;

std::vector<Triangle> triangles(const Node& node)
{
    std::vector<Triangle> result;
    const auto& mesh = node.mesh;
    for (std::size_t i = 0; i + 2 < mesh.indicesSize(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const auto& p = mesh.positionAt(mesh.indexAt(i + k));
            t[k] = {p.x, p.y, p.z};
        }
        result.push_back(t);
    }
    return result;
}

std::array<float, 3> at(float x) { return {x, 0, 0}; }

} // namespace

TEST(ObjFileLoader, FanKeepsWindingAndIndicesCountBackFromTheFaceLine)
{
    MeshTest::ScratchFolder folder;
    // Positions are x = 1..5; a pentagon, then relative indices, then a face
    // that refers back past further vertex lines.
    const auto path = folder.write("fan.obj", "v 1 0 0\nv 2 0 0\nv 3 0 0\nv 4 0 0\nv 5 0 0\n"
                                              "f 1 2 3 4 5\n"
                                              "f -1 -2 -3\n"
                                              "v 6 0 0\n"
                                              "f -1 -2 -3\n");
    Loaded loaded = load(path);
    ASSERT_TRUE(loaded.model);
    EXPECT_EQ(loaded.status, MeshStatus::StreamOpened);
    ASSERT_EQ(loaded.nodes.size(), 1u);
    EXPECT_TRUE(loaded.nodes[0]->isLast);
    const std::vector<Triangle> expected = {
        {at(3), at(1), at(2)}, {at(4), at(1), at(3)}, {at(5), at(1), at(4)}, // the fan
        {at(3), at(5), at(4)},                                                 // -1 -2 -3 after five lines
        {at(4), at(6), at(5)},                                                 // after the sixth
    };
    EXPECT_EQ(triangles(*loaded.nodes[0]), expected);
    EXPECT_EQ(loaded.nodes[0]->mesh.positionsSize(), 6u);
}

TEST(ObjFileLoader, ReadsVertexDataAcrossContinuationsLongTokensAndOddLines)
{
    MeshTest::ScratchFolder folder;
    const std::string longZeros(300, '0'); // a corner token far longer than any fixed buffer
    const auto path = folder.write("odd.obj", "# comment\r\n"
                                              "v 1 2 \\ continued\n3\r\n"
                                              "v +4e0 5 6 1.0\n"
                                              "v 7 8\n"
                                              "vt 0.25 0.75\n"
                                              "\n   \t\n"
                                              "f " + longZeros + "1 " + longZeros + "2/" + longZeros +
                                                  "1 3\n"
                                                  "f 1 2\n"); // fewer than three corners: no triangle
    Loaded loaded = load(path);
    ASSERT_EQ(loaded.nodes.size(), 1u);
    const auto& mesh = loaded.nodes[0]->mesh;
    ASSERT_EQ(mesh.indicesSize(), 3u);
    const std::vector<Triangle> expected = {{{{7, 8, 0}, {1, 2, 3}, {4, 5, 6}}}};
    EXPECT_EQ(triangles(*loaded.nodes[0]), expected);
    // The unnamed node never carries texture coordinates.
    EXPECT_EQ(mesh.textureCoordsSize(), 0u);
}

TEST(ObjFileLoader, MaterialsMakeNodesWithTextureCoordinatesAndFlippedV)
{
    MeshTest::ScratchFolder folder;
    folder.write("lib.mtl", "newmtl Red\nKd 1 0 0\nKa 0.1 0.2 0.3\nd 0.3\nNs 10\nmap_Kd tex/red.png\n"
                            "newmtl unused\nTr 0.3\n"
                            "newmtl Blue\nKd 0 0 1\nKs 1 1\n");
    const auto path = folder.write("m.obj", "mtllib lib.mtl\n"
                                            "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                            "vt 0.25 0.75\nvt 1 0\nvt 0 1\n"
                                            "vn 0 0 1\n"
                                            "f 1 2 3\n"             // before any material: unnamed node
                                            "usemtl red\n"          // names match in any letter case
                                            "f 1/1 2/2 3/3 4/1\n"   // textured quad
                                            "usemtl nosuch\n"       // unknown: Red stays in use
                                            "f 2/2/1 4/1/1 3/3/1\n" // position, texture, normal
                                            "usemtl Blue\n"
                                            "f 1//1 2//1 3//1\n");
    Loaded loaded = load(path);
    ASSERT_TRUE(loaded.model);
    // Unnamed, Red, unused and Blue were made; unused stays empty.
    EXPECT_EQ(loaded.model->numberOfNodes, 4u);
    ASSERT_EQ(loaded.model->materials.size(), 3u);
    const auto& red = *loaded.model->materials.begin();
    EXPECT_STREQ(red.materialName(), L"Red");
    EXPECT_FLOAT_EQ(red.diffuse.red, 1.0f);
    EXPECT_FLOAT_EQ(red.ambient.blue, 0.3f);
    EXPECT_FLOAT_EQ(red.opacity, 0.3f);
    EXPECT_FLOAT_EQ(red.shininess, 10.0f);
    EXPECT_EQ(std::wstring(red.textureTag()), (folder.path() / "tex/red.png").wstring());
    const auto& blue = *(loaded.model->materials.begin() + 2);
    EXPECT_FLOAT_EQ(blue.specular.red, 0.0f) << "a colour with a missing component stays unchanged";

    ASSERT_EQ(loaded.nodes.size(), 3u);
    std::shared_ptr<Node> redNode;
    for (const auto& node : loaded.nodes)
        if (std::wstring(node->name.c_str()) == L"Red") redNode = node;
    ASSERT_TRUE(redNode);
    EXPECT_EQ(loaded.nodes[0], redNode) << "largest node first";
    EXPECT_EQ(redNode->mesh.indicesSize(), 9u);
    ASSERT_EQ(redNode->mesh.textureCoordsSize(), redNode->mesh.positionsSize());
    bool sawFlipped = false;
    for (std::size_t i = 0; i < redNode->mesh.positionsSize(); ++i) {
        const auto& uv = redNode->mesh.textureCoordAt(i);
        sawFlipped |= uv.x == 0.25f && uv.y == 0.25f;
    }
    EXPECT_TRUE(sawFlipped);
    EXPECT_TRUE(loaded.nodes.back()->isLast);
    EXPECT_FALSE(loaded.nodes.front()->isLast);
}

TEST(ObjFileLoader, NamesFromTheFileStayInsideItsFolder)
{
    MeshTest::ScratchFolder outside;
    outside.write("evil.mtl", "newmtl Evil\n");
    MeshTest::ScratchFolder folder;
    folder.write("m/good.mtl", "newmtl Good\nmap_Kd ../../secret.png\n");
    const std::string evil = (outside.path() / "evil.mtl").string();
    const auto path = folder.write("m/m.obj", "mtllib " + evil + "\nmtllib ../m/good.mtl\nmtllib good.mtl\n"
                                              "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Good\nf 1 2 3\n");
    Loaded loaded = load(path);
    ASSERT_TRUE(loaded.model);
    // The absolute name and the ".." name are taken by their file name beside
    // the model: evil.mtl is not there, good.mtl is (read twice).
    for (const auto& material : loaded.model->materials) {
        EXPECT_STRNE(material.materialName(), L"Evil");
        EXPECT_EQ(std::wstring(material.textureTag()), (folder.path() / "m/secret.png").wstring());
    }
    EXPECT_NE(loaded.notes.find(L"outside"), std::wstring::npos);
}

TEST(ObjFileLoader, FacesNamingMissingVerticesAreLeftOutAndCounted)
{
    MeshTest::ScratchFolder folder;
    // One good face; then faces naming vertex 7, vertex -9, vertex 0 and a
    // word; then a face that names a vertex given only later in the file.
    Loaded loaded = load(folder.write("beyond.obj", "v 1 1 1\nv 2 0 0\nv 0 2 0\n"
                                                    "f 1 2 3\nf 1 7 2\nf 1 2 -9\nf 0 1 2\nf x 1 2\n"
                                                    "f 2 3 4\nv 0 0 5\n"));
    ASSERT_TRUE(loaded.model);
    ASSERT_EQ(loaded.nodes.size(), 1u);
    const std::vector<Triangle> expected = {{{{0, 2, 0}, {1, 1, 1}, {2, 0, 0}}}, {{{0, 0, 5}, {2, 0, 0}, {0, 2, 0}}}};
    EXPECT_EQ(triangles(*loaded.nodes[0]), expected) << "no corner made up at (0, 0, 0)";
    EXPECT_NE(loaded.notes.find(L"4 of 6 faces"), std::wstring::npos)
        << std::string(loaded.notes.begin(), loaded.notes.end());

    Loaded none = load(folder.write("allbeyond.obj", "v 1 1 1\nf 1 7 -9\nf 1 1 2\n"));
    EXPECT_FALSE(none.model);
    EXPECT_EQ(none.status, MeshStatus::LoadFailed);
    EXPECT_NE(none.notes.find(L"none of its 2 faces"), std::wstring::npos);
}

TEST(ObjFileLoader, FilesWithoutFacesAreRefusedAsSuch)
{
    MeshTest::ScratchFolder folder;
    std::string utf16;
    for (char c : std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")) utf16 += std::string{c, '\0'};
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"points", "v 1 2 3\nv 4 5 6\np 1 2\n# no faces\n"},
        {"lines", "v 0 0 0\nv 1 0 0\nl 1 2\n"},
        {"two-corner faces", "v 0 0 0\nv 1 0 0\nf 1 2\n"},
        {"UTF-16 text", "\xFF\xFE" + utf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded = load(folder.write("nofaces.obj", c.text));
        EXPECT_FALSE(loaded.model);
        EXPECT_EQ(loaded.status, MeshStatus::LoadFailed);
        EXPECT_NE(loaded.notes.find(L"holds no faces"), std::wstring::npos)
            << std::string(loaded.notes.begin(), loaded.notes.end());
    }

    Loaded missing = load(folder.wide("missing.obj"));
    EXPECT_FALSE(missing.model);
    EXPECT_EQ(missing.status, MeshStatus::NotFound);
}

TEST(ObjFileLoader, MaterialLinesHaveNoContinuationAndBackslashesSeparateFolders)
{
    MeshTest::ScratchFolder folder;
    // A texture name ending a line in a backslash, or holding backslashes,
    // must neither swallow the next line nor lose its folders.
    folder.write("lib.mtl", "newmtl A\nmap_Kd .\\tex\\a.png\n\n"
                            "newmtl B\nmap_Kd sub\\b.png\\\n"
                            "newmtl C\nKd 0 1 0\n");
    const auto path = folder.write("m.obj", "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                            "usemtl A\nf 1 2 3\nusemtl B\nf 2 4 3\nusemtl C\nf 1 2 4\n");
    Loaded loaded = load(path);
    ASSERT_TRUE(loaded.model);
    std::vector<std::wstring> names, tags;
    for (const auto& material : loaded.model->materials) {
        names.emplace_back(material.materialName());
        tags.emplace_back(material.textureTag());
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], (folder.path() / "tex/a.png").wstring());
    EXPECT_EQ(tags[1], (folder.path() / "sub/b.png").wstring());
    EXPECT_EQ(loaded.model->materials[2].diffuse.green, 1.0f) << "the line after a backslash stays its own";
    EXPECT_EQ(loaded.nodes.size(), 3u) << "each material keeps its own face";

    // The package made from it holds the textures it names.
    const std::string png = MeshTest::readFile(MeshTest::testdata("models/cube_texture.png"));
    folder.write("tex/a.png", png);
    folder.write("sub/b.png", png);
    const auto model = Morvik::IO::MeshIOService::loadMeshSynchronously(path);
    ASSERT_TRUE(model);
    const std::wstring package = folder.wide("m.vxm");
    ASSERT_TRUE(Morvik::IO::MeshIOService::writeMeshSynchronously(package, model));
    EXPECT_FALSE(Morvik::IO::VxmPackageLoader::isCorrupted(package));
}

TEST(ObjFileLoader, ChunkedParsingMatchesTheFileOrder)
{
    // Enough lines for many parallel chunks, with relative indices and
    // material switches crossing chunk borders.
    MeshTest::ScratchFolder folder;
    folder.write("two.mtl", "newmtl A\nnewmtl B\n");
    std::string text = "mtllib two.mtl\n";
    const int quads = 60000;
    for (int i = 0; i < quads; ++i) {
        text += "v " + std::to_string(i) + " 0 0\nv " + std::to_string(i) + " 1 0\n";
        if (i > 0) {
            text += (i % 1000 == 0) ? (i % 2000 == 0 ? "usemtl A\n" : "usemtl B\n") : "";
            text += "f -4 -3 -1 -2\n";
        }
    }
    Loaded loaded = load(folder.write("big.obj", text));
    ASSERT_TRUE(loaded.model);
    std::size_t triangleCount = 0;
    for (const auto& node : loaded.nodes) {
        for (const Triangle& t : triangles(*node)) {
            // Each quad spans x = i-1 .. i: corners (-1, -4, -2) of the fan.
            EXPECT_EQ(t[1][0] + 1, t[0][0]);
            EXPECT_EQ(t[1][1], 0.0f);
            ++triangleCount;
        }
    }
    EXPECT_EQ(triangleCount, std::size_t(quads - 1) * 2);
}
