// The plug-in as the point-cloud program sees it: loaded from its module,
// asked for its parser, opening files and handing out points.

#include "PluginTestSupport.h"

#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using namespace PluginTest;
using platform::win::test::ScratchFolder;
using platform::win::test::writeWholeFile;

// A cube of edge `size` starting at `corner`, as OBJ text without materials.
std::string cubeObj(double corner, double size, const std::string& head = "")
{
    std::string text = head;
    for (int i = 0; i < 8; ++i)
        text += "v " + std::to_string(corner + size * (i & 1)) + " " + std::to_string(corner + size * ((i >> 1) & 1)) +
                " " + std::to_string(corner + size * ((i >> 2) & 1)) + "\n";
    text += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
    return text;
}

TEST(VxmImportPlugin, AnswersTheProgramsQuestions)
{
    auto library = loadPlugin();
    IImportPlugin& plugin = library.plugin();

    const auto infos = plugin.getSupportFileInfo();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].extension, L".vxm");
    EXPECT_EQ(infos[0].description, L"Orvanta Mesh");

    IImportPluginFileParser* parser = plugin.getFileParser(L".VXM");
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(plugin.getFileParser(L".vxm"), parser);
    EXPECT_EQ(plugin.getFileParser(L".obj"), nullptr);
    EXPECT_EQ(plugin.getFileParser(L"vxm"), nullptr);

    EXPECT_TRUE(plugin.canImport(L"/data/Model.VxM"));
    EXPECT_FALSE(plugin.canImport(L"/data/model.obj"));
    EXPECT_FALSE(plugin.canImport(L"/data/vxm"));

    int major = 0, minor = 0, revision = 0;
    plugin.getCompatibleVersion(major, minor, revision);
    EXPECT_EQ(major * 100 + minor * 10 + revision, 132);
    EXPECT_TRUE(library.destroyAcceptsNull());
}

TEST(VxmImportPlugin, AnEmptyParserHasNoScans)
{
    auto library = loadPlugin();
    IImportPluginFileParser& parser = *library.plugin().getFileParser(L".vxm");
    EXPECT_EQ(parser.getScanCt(), 0);
    EXPECT_FALSE(parser.beginScan(0));
    EXPECT_EQ(parser.estimatePointNumber(), 0);
    EXPECT_TRUE(parser.getScanMetadata(0).name.empty());
    PointNode point;
    EXPECT_FALSE(parser.readNextPoint(point));
}

TEST(VxmImportPlugin, ReadsTheFileItIsGivenEveryTime)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("near.obj"), cubeObj(0.0, 1.0));
    writeWholeFile(folder.file("far.obj"), cubeObj(1000.0, 1.0));
    auto library = loadPlugin();
    IImportPluginFileParser& parser = *library.plugin().getFileParser(L".vxm");

    // Without a placement model coordinates are millimetres; points are metres.
    const struct {
        const char* file;
        double corner;
    } sequence[] = {{"near.obj", 0.0}, {"far.obj", 1.0}, {"near.obj", 0.0}};
    for (const auto& step : sequence) {
        SCOPED_TRACE(step.file);
        ASSERT_TRUE(parser.openFile(folder.wideFile(step.file)));
        ASSERT_EQ(parser.getScanCt(), 1);
        const auto points = readScan(parser, 0);
        ASSERT_FALSE(points.empty());
        const Bounds bounds = boundsOf(points);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(bounds.min[k], step.corner, 1e-6);
            EXPECT_LE(bounds.max[k], step.corner + 0.001 + 1e-6);
        }
        EXPECT_TRUE(parser.closeFile());
    }

    // The same path written anew is read anew.
    writeWholeFile(folder.file("near.obj"), cubeObj(2000.0, 1.0));
    std::filesystem::last_write_time(folder.file("near.obj"),
                                     std::filesystem::last_write_time(folder.file("near.obj")) + std::chrono::seconds(2));
    ASSERT_TRUE(parser.openFile(folder.wideFile("near.obj")));
    EXPECT_NEAR(boundsOf(readScan(parser, 0)).min[0], 2.0, 1e-6);

    // A file that cannot be read leaves nothing of the one before.
    writeWholeFile(folder.file("damaged.vxm"), "PK\x03\x04 damaged");
    for (const char* unreadable : {"absent.obj", "damaged.vxm"}) {
        SCOPED_TRACE(unreadable);
        ASSERT_TRUE(parser.openFile(folder.wideFile("near.obj")));
        CollectingSink sink;
        parser.setMessageSink(&sink);
        EXPECT_FALSE(parser.openFile(folder.wideFile(unreadable)));
        EXPECT_TRUE(sink.mentions(L"cannot open"));
        EXPECT_EQ(parser.getScanCt(), 0);
        EXPECT_FALSE(parser.beginScan(0));
        parser.setMessageSink(nullptr);
    }
}

TEST(VxmImportPlugin, PointsAreHandedOutOnceAndRefilledByANewScan)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("cube.obj"), cubeObj(0.0, 1000.0));
    auto library = loadPlugin();
    IImportPluginFileParser& parser = *library.plugin().getFileParser(L".vxm");
    ASSERT_TRUE(parser.openFile(folder.wideFile("cube.obj")));

    // The estimate refers to scan 0 until another scan begins.
    const std::int64_t estimate = parser.estimatePointNumber();
    const auto first = readScan(parser, 0);
    EXPECT_EQ(parser.estimatePointNumber(), estimate);
    EXPECT_GT(estimate, 100);
    EXPECT_NEAR(double(first.size()), double(estimate), 0.5 * double(estimate));
    PointNode point;
    EXPECT_FALSE(parser.readNextPoint(point));
    const auto second = readScan(parser, 0);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_FALSE(parser.beginScan(1));
    EXPECT_EQ(parser.estimatePointNumber(), 0);
    for (const auto& p : first) {
        const double length = std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz);
        EXPECT_NEAR(length, 1.0, 1e-5);
    }
}

TEST(VxmImportPlugin, AMeshWithoutItsMaterialIsReportedAndKeepsItsPoints)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("bare.obj"), cubeObj(0.0, 1.0));
    auto library = loadPlugin();
    IImportPluginFileParser& parser = *library.plugin().getFileParser(L".vxm");
    CollectingSink sink;
    parser.setMessageSink(&sink);
    ASSERT_TRUE(parser.openFile(folder.wideFile("bare.obj")));
    EXPECT_TRUE(sink.warnings.empty());
    const auto points = readScan(parser, 0);
    EXPECT_FALSE(points.empty());
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_TRUE(sink.mentions(L"scan 0 (" + parser.getScanMetadata(0).name + L"): the model has no material named"));
    parser.setMessageSink(nullptr);
}

TEST(VxmImportPlugin, AnUnreadableTextureIsReported)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("broken.png"), "not an image");
    writeWholeFile(folder.file("skin.mtl"), "newmtl skin\nKd 1 1 1\nmap_Kd broken.png\n");
    writeWholeFile(folder.file("skinned.obj"), cubeObj(0.0, 1.0, "mtllib skin.mtl\nusemtl skin\n"));
    auto library = loadPlugin();
    IImportPluginFileParser& parser = *library.plugin().getFileParser(L".vxm");
    CollectingSink sink;
    parser.setMessageSink(&sink);
    ASSERT_TRUE(parser.openFile(folder.wideFile("skinned.obj")));
    EXPECT_TRUE(sink.mentions(L"of material \"skin\" cannot be read")) << sink.warnings.size();
    EXPECT_FALSE(readScan(parser, 0).empty());
    parser.setMessageSink(nullptr);
}

TEST(VxmImportPlugin, ATextureFoundIsUsedAndLeftInPlace)
{
    const std::string texture = std::string(LUMORA_TESTDATA_DIR) + "/models/cube_texture.png";
    const std::string model = std::string(LUMORA_TESTDATA_DIR) + "/models/textured_cube.obj";
    auto library = loadPlugin();
    IImportPluginFileParser& parser = *library.plugin().getFileParser(L".vxm");
    CollectingSink sink;
    parser.setMessageSink(&sink);
    ASSERT_TRUE(parser.openFile(std::wstring(model.begin(), model.end())));
    EXPECT_FALSE(readScan(parser, 0).empty());
    EXPECT_TRUE(sink.warnings.empty());
    EXPECT_TRUE(std::filesystem::exists(texture));
    parser.setMessageSink(nullptr);
}

TEST(VxmImportPlugin, ScanMetadataNamesTheChunkAndDeliversPlacedPoints)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("cube.obj"), cubeObj(0.0, 1.0));
    auto library = loadPlugin();
    IImportPluginFileParser& parser = *library.plugin().getFileParser(L".vxm");
    ASSERT_TRUE(parser.openFile(folder.wideFile("cube.obj")));
    const auto metadata = parser.getScanMetadata(0);
    EXPECT_EQ(metadata.name.size(), 36u);
    EXPECT_EQ(metadata.registered, 1);
    EXPECT_EQ(metadata.structured, 0);
    EXPECT_EQ(metadata.cartesian, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(metadata.transform[i], i % 5 == 0 ? 1.0 : 0.0);
    for (const int outside : {1, -1}) {
        const auto none = parser.getScanMetadata(outside);
        EXPECT_TRUE(none.name.empty());
        EXPECT_EQ(std::count(std::begin(none.transform), std::end(none.transform), 0.0), 16);
        EXPECT_EQ(none.registered + none.cartesian, 0);
    }
}

} // namespace
