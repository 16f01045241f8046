// Conversions that must be refused leave nothing behind and say why.

#include "platform/converter_algo/VxmConverterUtil.h"

#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

// Cases name only the fields that differ from a sound call.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using platform::win::test::ScratchFolder;
using platform::win::test::writeWholeFile;

class ErrorCapture {
public:
    ErrorCapture() : m_previous(std::cerr.rdbuf(m_text.rdbuf())) {}
    ~ErrorCapture() { std::cerr.rdbuf(m_previous); }
    std::string text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_previous;
};

const std::string Cube = std::string(LUMORA_TESTDATA_DIR) + "/models/textured_cube.obj";

struct Call {
    std::wstring format = L"vxm";
    std::wstring input;
    std::wstring cameras;
    std::wstring output;
    float scale = 1000.0f;
    std::array<float, 3> up{0, 0, 1};
    std::wstring targetCS;
};

TEST(CreateMeshFormat, RefusesBadRequestsWithAReasonAndWritesNothing)
{
    ScratchFolder folder;
    const std::wstring cube(Cube.begin(), Cube.end());
    const std::wstring out = folder.wideFile("out.vxm");
    writeWholeFile(folder.file("notxml.xml"), "this is no XML");
    writeWholeFile(folder.file("other.xml"), "<?xml version=\"1.0\"?><Other/>");
    writeWholeFile(folder.file("model.xyz"), "1 2 3\n");
    writeWholeFile(folder.file("empty.obj"), "");

    struct Case {
        const char* what;
        Call call;
        const char* reason;
    };
    const Case cases[] = {
        {"no format", {.format = L"", .input = cube, .output = folder.wideFile("out")}, "output format is unknown"},
        {"zero scale", {.input = cube, .output = out, .scale = 0.0f}, "scale must be a positive"},
        {"zero up vector", {.input = cube, .output = out, .up = {0, 0, 0}}, "up vector must have a direction"},
        {"unknown system", {.input = cube, .output = out, .targetCS = L"NoSuchSystem-99"},
         "unknown target coordinate system \"NoSuchSystem-99\""},
        {"missing input", {.input = folder.wideFile("absent.obj"), .output = out}, "does not exist"},
        {"unknown input format", {.input = folder.wideFile("model.xyz"), .output = out}, "no reader for this file format"},
        {"format and extension differ", {.input = cube, .output = folder.wideFile("out.obj")}, "does not end in .vxm"},
        {"missing camera file", {.input = cube, .cameras = folder.wideFile("absent.xml"), .output = out}, "camera file"},
        {"camera file not XML", {.input = cube, .cameras = folder.wideFile("notxml.xml"), .output = out}, "is not valid"},
        {"camera file without scene", {.input = cube, .cameras = folder.wideFile("other.xml"), .output = out}, "holds no scene project"},
        {"output over input", {.format = L"obj", .input = cube, .output = cube}, "output would replace the input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring output = c.call.output;
        ErrorCapture errors;
        EXPECT_FALSE(VxmConverterUtil::createMeshFormat(c.call.format, c.call.input, c.call.cameras, output,
                                                        Norvel::Esmira::Common::UNIT_METER, c.call.scale, c.call.up,
                                                        {0, 0, 0}, c.call.targetCS, false));
        EXPECT_NE(errors.text().find(c.reason), std::string::npos) << errors.text();
        EXPECT_EQ(output, c.call.output);
        EXPECT_EQ(folder.listing(), "empty.obj model.xyz notxml.xml other.xml");
    }
}

} // namespace
