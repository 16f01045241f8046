#include "platform/win/ProcessInfo.h"
#include "platform/win/VersionResource.h"

#include <gtest/gtest.h>

namespace platform::win {
namespace {

TEST(ProcessInfo, ExecutablePathNamesThisTestProgram)
{
    const std::string path = executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.find_last_of('/') + 1), "mrv_platform_win_tests");
}

TEST(VersionResource, AbsentFromAProgramThatDefinesNone)
{
    // This test program carries no version record; the common library's
    // tests cover a program that does.
    EXPECT_EQ(findProgramVersionResource(), nullptr);
}

} // namespace
} // namespace platform::win
