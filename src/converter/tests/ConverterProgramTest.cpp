// The converter program run as a user runs it: its exit codes and texts, and
// the model packages it writes, read back through the package loader.

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "io/MeshIOService.h"
#include "io/VxmPackageLoader.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "platform/win/testing/ProgramRun.h"
#include "platform/win/TextCodec.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using platform::win::test::ProgramResult;
using platform::win::test::runProgram;
using platform::win::test::ScratchFolder;
using platform::win::test::writeWholeFile;

const std::string Converter = VXMCONVERTER_PATH;
const std::string Models = std::string(LUMORA_TESTDATA_DIR) + "/models/";
constexpr int Failed = 255; // -1 as the shell sees it

std::wstring wide(const std::string& text)
{
    return platform::win::fromOsText(text);
}

// Sets one environment variable for the programs this test starts.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value, 1);
    }
    ~EnvironmentSetting()
    {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

std::shared_ptr<Morvik::Objects::Model> loadBack(const std::string& path)
{
    return Morvik::IO::MeshIOService::loadMeshSynchronously(wide(path));
}

// The triangles of a model as sorted corner positions, independent of node
// order, vertex order and welding.
std::vector<std::array<float, 9>> trianglesOf(const Morvik::Objects::Model& model)
{
    std::vector<std::array<float, 9>> triangles;
    for (const auto& group : model.nodes) {
        const auto* node = dynamic_cast<const Morvik::Objects::Node*>(group.get());
        if (node == nullptr || node->mesh.isEmpty()) continue;
        for (std::size_t t = 0; t + 2 < node->mesh.indicesSize(); t += 3) {
            std::array<std::array<float, 3>, 3> corners;
            for (int c = 0; c < 3; ++c) {
                const auto& p = node->mesh.positionAtPolygonIndex(t + c);
                corners[c] = {p.x, p.y, p.z};
            }
            // Rotate the corners so that the smallest comes first; keeps the winding.
            const auto first = std::min_element(corners.begin(), corners.end()) - corners.begin();
            std::array<float, 9> triangle;
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) triangle[c * 3 + k] = corners[(first + c) % 3][k];
            triangles.push_back(triangle);
        }
    }
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

// A zip archive holding one empty stored entry of the given name.
std::string zipWithEmptyEntry(const std::string& name)
{
    auto u16 = [](std::string& b, std::size_t v) {
        b.push_back(char(v & 0xFF));
        b.push_back(char((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::string& b, std::size_t v) {
        u16(b, v & 0xFFFF);
        u16(b, v >> 16);
    };
    std::string local, central, end;
    u32(local, 0x04034b50);
    for (std::size_t field : {20, 0, 0, 0, 0}) u16(local, field); // versions, flags, method, time, date
    for (int i = 0; i < 3; ++i) u32(local, 0);                     // crc, sizes
    u16(local, name.size());
    u16(local, 0);
    local += name;
    u32(central, 0x02014b50);
    for (std::size_t field : {20, 20, 0, 0, 0, 0}) u16(central, field);
    for (int i = 0; i < 3; ++i) u32(central, 0);
    for (std::size_t field : {name.size(), std::size_t(0), std::size_t(0), std::size_t(0), std::size_t(0)})
        u16(central, field);
    u32(central, 0); // external attributes
    u32(central, 0); // offset of the local header
    central += name;
    u32(end, 0x06054b50);
    for (std::size_t field : {0, 0, 1, 1}) u16(end, field);
    u32(end, central.size());
    u32(end, local.size());
    u16(end, 0);
    return local + central + end;
}

std::string commandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const auto& argument : arguments) line += argument + " ";
    return line;
}

TEST(ConverterProgram, AnswersQuestionsAndRefusesBadCommandLines)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("text.vxm"), "not a package");
    const std::string package = folder.file("cube.vxm");
    ASSERT_EQ(runProgram(Converter, {"--input", Models + "cube.stl", "--output", package}).exitCode, 0);

    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string out; // the whole standard output; "*" for anything
        std::string errPart;
    };
    const Case cases[] = {
        {{"--version"}, 0, "VxmConverter version: 3.9\n", ""},
        {{"--help", "--version"}, 0, "*", ""},
        {{"--fileversion"}, Failed, "", "the option '--input' is required but missing"},
        {{"--fileversion", "--input", package}, 0, "Vxm file version: 1.9\n", ""},
        {{"--geographiccs", "--input", package}, 0, "\n", ""},
        {{"--fileversion", "--input", folder.file("text.vxm")}, Failed, "", "is not a model package"},
        {{"--geographiccs", "--input", folder.file("text.vxm")}, Failed, "", "is not a model package"},
        {{"--fileversion", "--input", folder.file("absent.vxm")}, Failed, "", "cannot be read"},
        {{"--geographiccs", "--input", Models + "cube.stl"}, Failed, "", "is not a model package"},
        {{"--input", Models + "cube.stl", "--units", "furlong", "--output", folder.file("x.vxm")}, Failed, "",
         "for option '--units' is invalid"},
        {{"--input", Models + "cube.stl", "--scale", "large", "--output", folder.file("x.vxm")}, Failed, "",
         "for option '--scale' is invalid"},
        {{"--input", Models + "cube.stl", "--colour", "red", "--output", folder.file("x.vxm")}, Failed, "",
         "Unknown error!"},
        {{"--input", Models + "cube.stl", "--output", folder.file("noextension")}, Failed, "*",
         "output format is unknown"},
        {{"--input", folder.file("absent.obj"), "--output", folder.file("x.vxm")}, Failed, "*", "does not exist"},
        {{"--input", Models + "cube.stl", "--output", folder.file("x.xyz")}, Failed, "*",
         "no writer for this file format"},
        {{"--input", Models + "cube.stl", "--output", folder.file("missing/x.vxm")}, Failed, "*",
         "its folder does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(commandLine(c.arguments));
        const ProgramResult result = runProgram(Converter, c.arguments);
        EXPECT_EQ(result.exitCode, c.code);
        if (c.out != "*") EXPECT_EQ(result.out, c.out);
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
    }
    EXPECT_EQ(folder.listing(), "cube.vxm text.vxm");

    const ProgramResult help = runProgram(Converter, {"--help"});
    for (const char* option : {"--help", "--version", "--fileversion", "--geographiccs", "--input", "--output",
                               "--units", "--scale", "--targetcoordinatesystem", "--originintargetcoordinatesystem",
                               "--upvector", "--cameras", "--cloudrecon"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(help.out.find("VxmConverter version"), std::string::npos);
}

TEST(ConverterProgram, PlacementOptionsReachThePackage)
{
    ScratchFolder folder;
    using V = Morvik::Objects::Vector3<float>;
    struct Case {
        std::vector<std::string> options;
        std::uint32_t units;
        V unitX; // where the input's (1, 0, 0) lands in millimetres
        V unitY;
        std::uint32_t source;
    };
    const Case cases[] = {
        {{}, 1, V(1000, 0, 0), V(0, 1000, 0), 3},
        {{"--units", "mm"}, 19, V(1, 0, 0), V(0, 1, 0), 3},
        {{"--units", "ft-in"}, 102, V(304.8f, 0, 0), V(0, 304.8f, 0), 3},
        {{"--units", "cm", "--scale", "2"}, 7, V(2, 0, 0), V(0, 2, 0), 3},
        {{"--units", "mm", "--upvector", "0", "1", "0"}, 19, V(1, 0, 0), V(0, 0, 1), 3},
        {{"--units", "mm", "--upvector", "0", "1"}, 19, V(1, 0, 0), V(0, 1, 0), 3},
        {{"--units", "mm", "--upvector", "0", "0", "-1"}, 19, V(1, 0, 0), V(0, -1, 0), 3},
        {{"--units", "mm", "--cloudrecon"}, 19, V(1, 0, 0), V(0, 1, 0), 1},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(commandLine(c.options));
        const std::string output = folder.file("placed" + std::to_string(index++) + ".vxm");
        std::vector<std::string> arguments{"--input", Models + "textured_cube.obj", "--output", output};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramResult result = runProgram(Converter, arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out.rfind("Total Time used: ", 0), 0u) << result.out;
        const auto model = loadBack(output);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->units, c.units);
        EXPECT_EQ(model->source, c.source);
        for (const auto& [input, expected] : {std::pair{V(1, 0, 0), c.unitX}, std::pair{V(0, 1, 0), c.unitY}}) {
            const V actual = model->worldMatrix.TransformVector(input);
            EXPECT_NEAR(actual.x, expected.x, 1e-3f);
            EXPECT_NEAR(actual.y, expected.y, 1e-3f);
            EXPECT_NEAR(actual.z, expected.z, 1e-3f);
        }
    }
}

TEST(ConverterProgram, TargetSystemAndOriginAreRecordedAndReported)
{
    ScratchFolder folder;
    const std::string output = folder.file("placed.vxm");
    const ProgramResult result =
        runProgram(Converter, {"--input", Models + "cube.ply", "--output", output, "--targetcoordinatesystem",
                               "UTM84-32N", "--originintargetcoordinatesystem", "500000.5", "4649776.25", "-12"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto model = loadBack(output);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->geographicCS, L"UTM84-32N");
    EXPECT_EQ(model->originInGeographicCS.x, 500000.5);
    EXPECT_EQ(model->originInGeographicCS.y, 4649776.25);
    EXPECT_EQ(model->originInGeographicCS.z, -12.0);
    EXPECT_EQ(model->source, 5u);

    const ProgramResult question = runProgram(Converter, {"--geographiccs", "--input", output});
    EXPECT_EQ(question.exitCode, 0);
    EXPECT_EQ(question.out, "UTM84-32N\n");

    // An origin needs all three coordinates; fewer leave it at 0 0 0.
    const std::string partial = folder.file("partial.vxm");
    ASSERT_EQ(runProgram(Converter, {"--input", Models + "cube.ply", "--output", partial, "--targetcoordinatesystem",
                                     "UTM84-32N", "--originintargetcoordinatesystem", "500000.5", "4649776.25"})
                  .exitCode,
              0);
    const auto partialModel = loadBack(partial);
    ASSERT_TRUE(partialModel);
    EXPECT_EQ(partialModel->originInGeographicCS.x, 0.0);
    EXPECT_EQ(partialModel->originInGeographicCS.y, 0.0);

    const ProgramResult unknown = runProgram(
        Converter, {"--input", Models + "cube.ply", "--output", folder.file("x.vxm"), "--target", "NoSuchSystem"});
    EXPECT_EQ(unknown.exitCode, Failed);
    EXPECT_NE(unknown.err.find("unknown target coordinate system"), std::string::npos);
}

TEST(ConverterProgram, ReconvertingAPackageKeepsItsSize)
{
    ScratchFolder folder;
    const std::string first = folder.file("first.vxm");
    const std::string second = folder.file("second.vxm");
    ASSERT_EQ(runProgram(Converter, {"--input", Models + "cube.stl", "--output", first, "--units", "cm"}).exitCode, 0);
    // The default unit (metres) describes mesh files, not packages.
    const ProgramResult result =
        runProgram(Converter, {"--input", first, "--output", second, "--targetcoordinatesystem", "LL84"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto before = loadBack(first);
    const auto after = loadBack(second);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->units, 7u);
    EXPECT_EQ(after->worldMatrix, before->worldMatrix);
    EXPECT_EQ(after->geographicCS, L"LL84");
    EXPECT_EQ(trianglesOf(*after), trianglesOf(*before));
}

TEST(ConverterProgram, TheCameraDocumentIsStoredWithThePackage)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("cameras.xml"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VEXL><SHOT i=\"3\" w=\"640\" h=\"480\"/></VEXL>\n");
    const std::string output = folder.file("shot.vxm");
    const ProgramResult result =
        runProgram(Converter, {"--input", Models + "cube.stl", "--output", output, "--cameras", folder.file("cameras.xml")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto model = loadBack(output);
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->camerasDocument);
    EXPECT_NE(model->camerasDocument->FindShot(3), nullptr);
}

TEST(ConverterProgram, WithoutOutputThePackageGoesBesideTheInput)
{
    ScratchFolder folder;
    std::filesystem::copy_file(Models + "cube.stl", folder.file("part.stl"));
    const ProgramResult result = runProgram(Converter, {"--input", folder.file("part.stl")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(folder.listing(), "part.stl part.vxm");
}

TEST(ConverterProgram, ObjStlAndPlyKeepTheirGeometryInThePackage)
{
    ScratchFolder folder;
    for (const char* name : {"textured_cube.obj", "cube.stl", "cube.ply"}) {
        SCOPED_TRACE(name);
        const std::string input = Models + name;
        const std::string output = folder.file(std::string(name) + ".vxm");
        const ProgramResult result = runProgram(Converter, {"--input", input, "--output", output, "--units", "mm"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto original = loadBack(input);
        const auto packaged = loadBack(output);
        ASSERT_TRUE(original);
        ASSERT_TRUE(packaged);
        const auto expected = trianglesOf(*original);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(trianglesOf(*packaged), expected);
        EXPECT_EQ(packaged->materials.size(), original->materials.size());
    }
}

TEST(ConverterProgram, NonAsciiFolderModelTextureAndCameraNamesInAnyLocale)
{
    ScratchFolder folder;
    const std::string place = folder.file("m\xC3\xB8" "bler");        // møbler
    const std::string model = place + "/b\xC3\xB8x.obj";               // bøx.obj
    const std::string texture = "t\xC3\xABxtur\xE2\x82\xAC.png";      // tëxtur€.png
    std::filesystem::create_directory(place);
    std::filesystem::copy_file(Models + "cube_texture.png", place + "/" + texture);
    writeWholeFile(place + "/b\xC3\xB8x.mtl", "newmtl checker\nmap_Kd " + texture + "\n");
    writeWholeFile(model, "mtllib b\xC3\xB8x.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                          "usemtl checker\nf 1/1 2/2 3/3\n");
    const std::string cameras = place + "/k\xC3\xA4meras.xml"; // kämeras.xml
    writeWholeFile(cameras, "<?xml version=\"1.0\"?><VEXL><SHOT i=\"3\" w=\"4\" h=\"3\"/></VEXL>");

    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        const EnvironmentSetting setting("LC_ALL", locale);
        const std::string output = place + "/b\xC3\xB8x-" + locale + ".vxm";
        const ProgramResult result = runProgram(Converter, {"--input", model, "--output", output, "--cameras", cameras});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_FALSE(Morvik::IO::VxmPackageLoader::isCorrupted(wide(output))) << "the texture is in the package";
        const auto back = loadBack(output);
        ASSERT_TRUE(back);
        EXPECT_EQ(trianglesOf(*back).size(), 1u);
        ASSERT_TRUE(back->camerasDocument);

        // The package beside the input by default, and the input itself refused as output.
        const ProgramResult beside = runProgram(Converter, {"--input", model});
        EXPECT_EQ(beside.exitCode, 0) << beside.err;
        const ProgramResult over = runProgram(Converter, {"--input", output, "--output", output});
        EXPECT_EQ(over.exitCode, Failed);
        EXPECT_NE(over.err.find("output would replace the input"), std::string::npos) << over.err;
    }
    EXPECT_TRUE(std::filesystem::exists(place + "/b\xC3\xB8x.vxm"));

    // A name in another encoding is a file that cannot be found, not a crash.
    const ProgramResult latin1 = runProgram(Converter, {"--input", folder.file("b\xF8x.obj")});
    EXPECT_EQ(latin1.exitCode, Failed);
    EXPECT_NE(latin1.err.find("does not exist"), std::string::npos) << latin1.err;
}

TEST(ConverterProgram, TheReadersAndWritersReasonsArePassedOn)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("escape.vxm"), zipWithEmptyEntry("../escape"));
    writeWholeFile(folder.file("holes.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 7\n");
    std::filesystem::create_directory(folder.file("folder.vxm"));
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string errPart;
    };
    const Case cases[] = {
        {{"--input", folder.file("escape.vxm"), "--output", folder.file("x.vxm")}, Failed, "Unsafe entry name"},
        {{"--input", Models + "cube.stl", "--output", folder.file("folder.vxm")}, Failed, "the target is a folder"},
        {{"--input", folder.file("holes.obj"), "--output", folder.file("holes.vxm")}, 0, "1 of 2 faces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(commandLine(c.arguments));
        const ProgramResult result = runProgram(Converter, c.arguments);
        EXPECT_EQ(result.exitCode, c.code);
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.vxm")));
}

} // namespace
