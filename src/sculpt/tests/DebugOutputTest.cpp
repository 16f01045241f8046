#include "sculpt/libgeometry/debug/DebugChannel.h"
#include "sculpt/libgeometry/debug/DebugController.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshFileTestUtil.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Collects the debug stream and restores the silent start state after.
class DebugCapture
{
public:
    DebugCapture() { qvt_debug::get_outputter()->use_stream(&m_text); }
    ~DebugCapture()
    {
        qvt_debug::set_all_message_levels(0);
        qvt_debug::set_all_mesh_levels(0);
        qvt_debug::get_outputter()->use_stdout();
        qvt_debug::get_outputter()->set_directory(L".");
    }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
};

} // namespace

TEST(DebugOutput, ChannelsStartSilentAndLevelsGateTheMessages)
{
    DebugCapture capture;
    for (const char* name : {"general", "volumetric", "polycut"}) {
        ASSERT_NE(qvt_debug::get_controller()->find_channel(name), nullptr) << name;
        EXPECT_EQ(qvt_debug::get_message_level(name), 0) << name;
    }
    DebugPrintf("hidden %d\n", 1);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_TRUE(qvt_debug::set_message_level("general", 1));
    DebugPrintf("shown %d", 2);
    DebugPrintf(" and %s\n", "more");
    EXPECT_EQ(capture.Text(), "shown 2 and more\n");
    EXPECT_FALSE(qvt_debug::set_message_level("no-such-channel", 1));
    EXPECT_FALSE(qvt_debug::set_mesh_level("no-such-channel", 1));
    qvt_debug::set_all_mesh_levels(2);
    EXPECT_EQ(qvt_debug::polycut_channel().mesh_level(), 2);
}

TEST(DebugOutput, LongMessagesAreCutAt1023Characters)
{
    DebugCapture capture;
    qvt_debug::set_message_level("general", 1);
    DebugPrintf("%s", std::string(3000, 'x').c_str());
    EXPECT_EQ(capture.Text(), std::string(1023, 'x'));
}

TEST(DebugOutput, OutputSwitchesBetweenAFileAndStandardOutput)
{
    meshfiles::TempFolder folder;
    DebugCapture capture;
    qvt_debug::get_outputter()->use_stdout();
    qvt_debug::set_message_level("general", 1);
    ASSERT_TRUE(qvt_debug::set_debug_output(folder.WidePath("debug.txt")));
    DebugPrintf("into the file\n");
    EXPECT_TRUE(qvt_debug::set_debug_output(L"STDOUT"));
    DebugPrintf("not into the file\n");
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("debug.txt")), "into the file\n");
    // Only the exact word means standard output.
    std::filesystem::current_path(folder.Root());
    EXPECT_TRUE(qvt_debug::set_debug_output(L"stdout"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("stdout")));
    EXPECT_FALSE(qvt_debug::set_debug_output(folder.WidePath("no/such/folder/debug.txt")));
    qvt_debug::set_debug_output(L"STDOUT");
}

TEST(DebugOutput, MeshDumpsAreNumberedAcrossNamesAndStayInTheDebugFolder)
{
    meshfiles::TempFolder folder;
    DebugCapture capture;
    ASSERT_TRUE(qvt_debug::set_debug_directory(folder.WidePath("")));
    std::filesystem::create_directories(folder.Path("sub"));
    gsk::VFTriangleMesh mesh;
    meshfix::Triangle(mesh);
    qvt_debug::debug_outputter& out = *qvt_debug::get_outputter();
    const std::filesystem::path first(platform::win::toOsText(out.dump_path("a")));
    const std::string number = first.stem().string().substr(2);
    const unsigned n = unsigned(std::stoul(number));
    EXPECT_EQ(first.filename().string(), "a_" + std::to_string(n) + ".obj");
    struct Case {
        std::string name, file;
    };
    const Case cases[] = {
        {"b", "b_" + std::to_string(n + 1) + ".obj"},
        {"sub/part.stl", "sub/part_" + std::to_string(n + 2) + ".obj"},
        // A fixed or climbing path still lands below the debug folder.
        {"/tmp/fixed.obj", "tmp/fixed_" + std::to_string(n + 3) + ".obj"},
        {"../../up.obj", "up_" + std::to_string(n + 4) + ".obj"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path(platform::win::toOsText(out.dump_path(c.name)));
        EXPECT_EQ(std::filesystem::relative(path, folder.Root()).string(), c.file) << c.name;
    }
    qvt_debug::general_channel().write_mesh("dump", mesh);
    const std::string written = folder.Path("dump_" + std::to_string(n + 5) + ".obj");
    EXPECT_NE(meshfiles::ReadBytes(written).find("f 1//1 2//2 3//3"), std::string::npos);
    qvt_debug::general_channel().write_submesh("sub/part", mesh, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(std::filesystem::exists(folder.Path("sub/part_" + std::to_string(n + 6) + ".obj")));

    // A dump that cannot be written says so on the stream, without a line end.
    qvt_debug::general_channel().write_mesh("missing/folder/m", mesh);
    EXPECT_EQ(capture.Text(), "DEBUG FAILURE IN MESH WRITE : missing/folder/m");
}

TEST(DebugOutput, TimerSlotsMeasureBetweenStartAndStop)
{
    qvt_debug::DebugTimerStart(3);
    qvt_debug::DebugTimerStop(3);
    const double seconds = qvt_debug::DebugTimerSeconds(3);
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 60.0);
    EXPECT_EQ(qvt_debug::DebugTimerSeconds(99), 0.0);
}
