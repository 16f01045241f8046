#include "platform/win/ReplacementFile.h"

#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::win {
namespace {

using test::readWholeFile;
using test::ScratchFolder;
using test::writeWholeFile;
namespace fs = std::filesystem;

TEST(ReplacementFileTest, ReplacedFileKeepsItsPermissionsAndNothingIsLeftBeside)
{
    ScratchFolder scratch;
    const std::string target = scratch.file("survey.xml");
    writeWholeFile(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(replaceFileContent(target, "new content"));

    EXPECT_EQ(readWholeFile(target), "new content");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(scratch.listing(), "survey.xml");
}

TEST(ReplacementFileTest, AbandonedWriteLeavesTheTargetAsItWas)
{
    ScratchFolder scratch;
    const std::string target = scratch.file("video.avi");
    writeWholeFile(target, "good");
    {
        ReplacementFile file;
        ASSERT_TRUE(file.create(target));
        writeWholeFile(file.writePath(), "half");
        EXPECT_EQ(fs::path(file.writePath()).parent_path(), scratch.path()) << "written beside the target";
    }
    EXPECT_EQ(readWholeFile(target), "good");
    EXPECT_EQ(scratch.listing(), "video.avi");
}

TEST(ReplacementFileTest, MissingFolderIsRefused)
{
    ScratchFolder scratch;
    ReplacementFile file;
    EXPECT_FALSE(file.create(scratch.file("missing/model.xml")));
    EXPECT_FALSE(file.isActive());
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(replaceFileContent(scratch.file("missing/model.xml"), "text"));
    EXPECT_EQ(scratch.listing(), "");
}

} // namespace
} // namespace platform::win
