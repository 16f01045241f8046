#include "io/PlyFileLoader.h"

#include "MeshTestSupport.h"
#include "common/objects/Node.h"
#include "io/MeshIOService.h"

#include <gtest/gtest.h>

using Morvik::IO::MeshStatus;
using Morvik::IO::PlyFileLoader;

TEST(PlyFileLoader, HandsOutTheTopologyNodesAndKeepsTheModelEmpty)
{
    PlyFileLoader loader;
    MeshStatus status = MeshStatus::NotFound;
    const std::string path = MeshTest::testdata("models/cube.ply");
    auto model = loader.LoadStream(std::wstring(path.begin(), path.end()), status);
    ASSERT_TRUE(model);
    EXPECT_EQ(status, MeshStatus::StreamOpened);
    EXPECT_TRUE(model->nodes.empty());
    std::size_t triangles = 0, groups = 0;
    std::shared_ptr<Morvik::Objects::Group> last;
    while (!loader.EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Morvik::Objects::Node>(loader.ReadGroup());
        ASSERT_TRUE(node);
        EXPECT_TRUE(MeshTest::validate(node->mesh));
        triangles += node->mesh.indicesSize() / 3;
        ++groups;
        last = node;
    }
    EXPECT_EQ(triangles, 12u);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isLast);
    EXPECT_EQ(groups, std::size_t(model->numberOfNodes));
}

TEST(PlyFileLoader, UnreadableFilesFailWithLoadFailed)
{
    MeshTest::ScratchFolder folder;
    for (const std::string& name : {std::string("broken.ply"), std::string("missing.ply")}) {
        if (name == "broken.ply") folder.write(name, "ply\nformat ascii 1.0\nelement vertex 3\n");
        PlyFileLoader loader;
        MeshStatus status = MeshStatus::NotFound;
        EXPECT_FALSE(loader.LoadStream(folder.wide(name), status));
        EXPECT_EQ(status, MeshStatus::LoadFailed);
        EXPECT_TRUE(loader.EndOfStream());
    }
    const std::string path = MeshTest::testdata("models/cube.ply");
    EXPECT_TRUE(Morvik::IO::MeshIOService::loadMeshSynchronously(std::wstring(path.begin(), path.end())));
}

TEST(PlyFileLoader, DamagedFilesNeverReachTheReader)
{
    MeshTest::ScratchFolder folder;
    const std::string header = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
                               "property float y\nproperty float z\nelement face 1\n"
                               "property list uchar int vertex_indices\nend_header\n";
    const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::string vertices(reinterpret_cast<const char*>(corners), sizeof(corners));
    auto face = [](std::uint8_t count, std::int32_t a, std::int32_t b, std::int32_t c) {
        std::string bytes(1, char(count));
        for (std::int32_t i : {a, b, c}) bytes.append(reinterpret_cast<const char*>(&i), 4);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const wchar_t* complaint; // empty: loads
    };
    const Case cases[] = {
        {"good", header + vertices + face(3, 0, 1, 2), L""},
        {"index beyond the vertices", header + vertices + face(3, 0, 1, 3), L"vertex index 3 outside"},
        {"negative index", header + vertices + face(3, 0, -1, 2), L"vertex index -1 outside"},
        {"list longer than the file", header + vertices + face(200, 0, 1, 2), L"runs past the end"},
        {"truncated vertices", header + vertices.substr(0, 20), L"value missing at byte"},
        {"huge element count", "ply\nformat ascii 1.0\nelement vertex 99999999999\nproperty float x\nend_header\n",
         L"header line 3"},
        {"no end of header", "ply\nformat ascii 1.0\nelement vertex 0\n", L"end_header"},
        {"ascii text in a number", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nend_header\n1x\n",
         L"value missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlyFileLoader loader;
        MeshStatus status = MeshStatus::NotFound;
        const bool loaded = bool(loader.LoadStream(folder.write("case.ply", c.bytes), status));
        EXPECT_EQ(loaded, std::wstring(c.complaint).empty());
        if (!loaded) {
            EXPECT_EQ(status, MeshStatus::LoadFailed);
            EXPECT_NE(loader.errorText().find(c.complaint), std::wstring::npos)
                << std::string(loader.errorText().begin(), loader.errorText().end());
        }
    }
}

TEST(PlyFileLoader, HeaderLinesWithoutKeywordAreCommentsAndFacelessFilesAreRefused)
{
    MeshTest::ScratchFolder folder;
    const std::string vertices = "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n";
    const std::string face = "element face 1\nproperty list uchar int vertex_indices\n";
    const std::string body = "0 0 0\n1 0 0\n0 1 0\n";
    struct Case {
        const char* name;
        std::string text;
        std::size_t triangles; // 0: refused as a file without faces
    };
    const Case cases[] = {
        {"free text after ply", "ply\nmade by a scanner, v2\nformat ascii 1.0\n" + vertices + face + "end_header\n" +
                                    body + "3 0 1 2\n", 1},
        {"comment before the format", "ply\ncomment first\nformat ascii 1.0\n" + vertices + face + "end_header\n" +
                                          body + "3 0 1 2\n", 1},
        {"empty header line", "ply\nformat ascii 1.0\n\n" + vertices + face + "end_header\n" + body + "3 0 1 2\n", 1},
        // The mesh reader would take these words for keywords: a property
        // before any element, or three more vertices.
        {"obj_info naming a property", "ply\nformat ascii 1.0\nobj_info property\n" + vertices + face + "end_header\n" +
                                           body + "3 0 1 2\n", 1},
        {"obj_info naming an element", "ply\nformat ascii 1.0\nobj_info element vertex 3\n" + vertices + face +
                                           "end_header\n" + body + "3 0 1 2\n", 1},
        {"obj_info with free text", "ply\nformat ascii 1.0\nobj_info scanner 2\n" + vertices + face + "end_header\n" +
                                        body + "3 0 1 2\n", 1},
        {"no face element", "ply\nformat ascii 1.0\n" + vertices + "end_header\n" + body, 0},
        {"no faces", "ply\nformat ascii 1.0\n" + vertices + "element face 0\n"
                     "property list uchar int vertex_indices\nend_header\n" + body, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlyFileLoader loader;
        MeshStatus status = MeshStatus::NotFound;
        const auto model = loader.LoadStream(folder.write("case.ply", c.text), status);
        const std::string error(loader.errorText().begin(), loader.errorText().end());
        if (c.triangles == 0) {
            EXPECT_FALSE(model);
            EXPECT_EQ(status, MeshStatus::LoadFailed);
            EXPECT_NE(error.find("holds no faces"), std::string::npos) << error;
            EXPECT_TRUE(loader.EndOfStream());
            continue;
        }
        ASSERT_TRUE(model) << error;
        std::size_t triangles = 0;
        while (!loader.EndOfStream()) {
            auto node = std::dynamic_pointer_cast<Morvik::Objects::Node>(loader.ReadGroup());
            ASSERT_TRUE(node);
            EXPECT_TRUE(MeshTest::validate(node->mesh));
            triangles += node->mesh.indicesSize() / 3;
        }
        EXPECT_EQ(triangles, c.triangles);
    }
}
