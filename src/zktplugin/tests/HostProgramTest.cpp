// Model packages imported by the stand-in point-cloud program through the
// built plug-in, as the real program imports them.

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "io/MeshIOService.h"
#include "platform/win/testing/ProgramRun.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <sstream>

namespace {

using Morvik::Objects::Model;
using Morvik::Objects::Node;
using Morvik::Objects::Vector3;
using Norvel::Esmira::Common::LMUUID;
using platform::win::test::ProgramResult;
using platform::win::test::runProgram;
using platform::win::test::ScratchFolder;

// One scan as the host printed it.
struct HostScan {
    std::string name;
    int cartesian = -1;
    std::size_t points = 0;
    double min[3] = {1e300, 1e300, 1e300};
    double max[3] = {-1e300, -1e300, -1e300};
};

struct HostFile {
    std::string path;
    std::vector<HostScan> scans;
};

std::vector<HostFile> parseHostOutput(const std::string& text)
{
    std::vector<HostFile> files;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "file") {
            files.emplace_back();
            words >> files.back().path;
        } else if (kind == "scan" && !files.empty()) {
            HostScan scan;
            std::string word;
            int index = 0;
            words >> index >> word >> scan.name >> word >> scan.cartesian;
            files.back().scans.push_back(scan);
        } else if (kind == "point" && !files.empty() && !files.back().scans.empty()) {
            HostScan& scan = files.back().scans.back();
            ++scan.points;
            for (int k = 0; k < 3; ++k) {
                std::string word;
                words >> word;
                double value = 0;
                std::from_chars(word.data(), word.data() + word.size(), value);
                scan.min[k] = std::min(scan.min[k], value);
                scan.max[k] = std::max(scan.max[k], value);
            }
        }
    }
    return files;
}

// A cube of edge `size` with its lowest corner at (corner, corner, corner).
std::shared_ptr<Node> cubeNode(const LMUUID& id, std::uint16_t level, float corner, float size, const wchar_t* name)
{
    auto node = std::make_shared<Node>(id, Morvik::Objects::UIntIndexType, level);
    for (int i = 0; i < 8; ++i)
        node->mesh.pushBackPosition(Vector3<float>(corner + size * (i & 1), corner + size * ((i >> 1) & 1),
                                                   corner + size * ((i >> 2) & 1)));
    const std::uint32_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
        for (const std::uint32_t corner : {q[0], q[1], q[2], q[0], q[2], q[3]})
            node->mesh.pushBackIndex(corner);
    node->name = name;
    node->CalculateVertexNormals();
    node->CalculateBoundingBox();
    return node;
}

std::string writePackage(const ScratchFolder& folder, const std::string& name, std::shared_ptr<Model> model)
{
    const std::string path = folder.file(name);
    EXPECT_TRUE(Morvik::IO::MeshIOService::writeMeshSynchronously(std::filesystem::path(path).wstring(), model))
        << path;
    return path;
}

Morvik::Objects::RawMaterial plainMaterial(const wchar_t* name)
{
    Morvik::Objects::RawMaterial material;
    material.materialName(name);
    return material;
}

ProgramResult importWithHost(const std::vector<std::string>& files)
{
    std::vector<std::string> arguments{"--plugin", VXMZKTPLUGIN_PATH, "--points"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return runProgram(POINTCLOUD_HOST_PATH, arguments);
}

TEST(HostProgram, ImportsEachChunkAtItsHighestLevelAndReportsWhatIsMissing)
{
    ScratchFolder folder;
    auto model = std::make_shared<Model>();
    model->materials.push_back(plainMaterial(L"skin"));
    model->materials.back().textureTag(L"skin_texture.jpg"); // never stored in the package
    // Model coordinates in millimetres: 1000 units make a metre.
    const LMUUID shared;
    model->nodes.push_back(cubeNode(shared, 3, 0.0f, 1000.0f, L"skin"));
    model->nodes.push_back(cubeNode(shared, 5, 5000.0f, 1000.0f, L"skin"));  // the one imported
    model->nodes.push_back(cubeNode(shared, 5, 9000.0f, 1000.0f, L"skin"));  // a tie: the first wins
    model->nodes.push_back(cubeNode(shared, 2, 20000.0f, 1000.0f, L"skin"));
    model->nodes.push_back(cubeNode(LMUUID(), 15, -3000.0f, 1000.0f, L"Ghost"));
    const std::string package = writePackage(folder, "chunks.vxm", model);

    const ProgramResult result = importWithHost({package});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("plugin 1.3.2\n"), std::string::npos);
    EXPECT_NE(result.out.find("filetype .vxm Orvanta Mesh\n"), std::string::npos);
    EXPECT_NE(result.err.find("has no material named \"Ghost\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("the texture \"skin_texture.jpg\" of material \"skin\" cannot be read"),
              std::string::npos)
        << result.err;

    const auto files = parseHostOutput(result.out);
    ASSERT_EQ(files.size(), 1u);
    ASSERT_EQ(files[0].scans.size(), 2u);
    bool sawShared = false;
    for (const HostScan& scan : files[0].scans) {
        EXPECT_GT(scan.points, 0u);
        EXPECT_EQ(scan.cartesian, 1);
        const double low = scan.name == shared.getString() ? 5.0 : -3.0;
        sawShared = sawShared || scan.name == shared.getString();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(scan.min[k], low, 1e-3) << scan.name;
            EXPECT_NEAR(scan.max[k], low + 1.0, 1e-3) << scan.name;
        }
    }
    EXPECT_TRUE(sawShared);
}

TEST(HostProgram, EachFileOfASessionYieldsItsOwnPoints)
{
    ScratchFolder folder;
    std::vector<std::string> packages;
    for (const float corner : {0.0f, 4000.0f}) {
        auto model = std::make_shared<Model>();
        model->materials.push_back(plainMaterial(L"skin"));
        model->nodes.push_back(cubeNode(LMUUID(), 15, corner, 1000.0f, L"skin"));
        packages.push_back(writePackage(folder, "at" + std::to_string(int(corner)) + ".vxm", model));
    }
    packages.push_back(packages.front());

    const ProgramResult result = importWithHost(packages);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.err.empty()) << result.err;
    const auto files = parseHostOutput(result.out);
    ASSERT_EQ(files.size(), 3u);
    const double expectedLow[] = {0.0, 4.0, 0.0};
    for (std::size_t f = 0; f < files.size(); ++f) {
        ASSERT_EQ(files[f].scans.size(), 1u);
        EXPECT_NEAR(files[f].scans[0].min[0], expectedLow[f], 1e-3) << files[f].path;
    }
}

TEST(HostProgram, ConvertedModelsArriveInMetresOrInTheTargetSystem)
{
    ScratchFolder folder;
    const std::string model = std::string(LUMORA_TESTDATA_DIR) + "/models/textured_cube.obj";
    const std::string local = folder.file("local.vxm");
    const std::string placed = folder.file("placed.vxm");
    ASSERT_EQ(runProgram(VXMCONVERTER_PATH, {"--input", model, "--output", local, "--units", "cm"}).exitCode, 0);
    ASSERT_EQ(runProgram(VXMCONVERTER_PATH, {"--input", model, "--output", placed, "--targetcoordinatesystem",
                                             "UTM84-32N", "--originintargetcoordinatesystem", "500000", "4649776",
                                             "100"})
                  .exitCode,
              0);

    const std::string geographic = folder.file("geographic.vxm");
    ASSERT_EQ(runProgram(VXMCONVERTER_PATH, {"--input", model, "--output", geographic, "--targetcoordinatesystem",
                                             "LL84", "--originintargetcoordinatesystem", "10", "45", "0"})
                  .exitCode,
              0);

    const ProgramResult result = importWithHost({local, placed, geographic});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.err.empty()) << result.err;
    // Directions have no components in longitude and latitude: zero normals, never NaN.
    EXPECT_EQ(result.out.find("nan"), std::string::npos);
    const auto files = parseHostOutput(result.out);
    ASSERT_EQ(files.size(), 3u);
    ASSERT_EQ(files[0].scans.size(), 1u);
    ASSERT_EQ(files[1].scans.size(), 1u);

    // The unit cube in centimetres spans one centimetre.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(files[0].scans[0].min[k], 0.0, 1e-6);
        EXPECT_NEAR(files[0].scans[0].max[k], 0.01, 1e-6);
    }
    // In metres, one metre east, north and up of the origin in the zone.
    const HostScan& utm = files[1].scans[0];
    EXPECT_EQ(utm.cartesian, 1);
    const double origin[3] = {500000.0, 4649776.0, 100.0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(utm.min[k], origin[k], 0.01) << k;
        EXPECT_NEAR(utm.max[k], origin[k] + 1.0, 0.01) << k;
    }
    // Degrees of longitude and latitude a metre or so from the origin.
    ASSERT_EQ(files[2].scans.size(), 1u);
    const HostScan& degrees = files[2].scans[0];
    EXPECT_EQ(degrees.cartesian, 0);
    EXPECT_NEAR(degrees.min[0], 10.0, 1e-7);
    EXPECT_NEAR(degrees.max[0], 10.0 + 1.0 / 78847.0, 1e-6);
    EXPECT_NEAR(degrees.min[1], 45.0, 1e-7);
    EXPECT_NEAR(degrees.max[1], 45.0 + 1.0 / 111132.0, 1e-6);
    EXPECT_NEAR(degrees.min[2], 0.0, 0.01);
    EXPECT_NEAR(degrees.max[2], 1.0, 0.01);
}

} // namespace
