#include "platform/win/FileStatus.h"

#include "platform/win/testing/ChildProcess.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::win {
namespace {

using test::ScratchFolder;
namespace fs = std::filesystem;

class FileStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeWholeFile(scratch.file("model.obj"), "v 0 0 0\n");
        fs::create_directory(scratch.file("folder"));
    }

    ScratchFolder scratch;
};

TEST_F(FileStatusTest, KindOfEachPath)
{
    EXPECT_EQ(queryPathKind(scratch.file("model.obj")), PathKind::RegularFile);
    EXPECT_EQ(queryPathKind(scratch.file("folder")), PathKind::Directory);
    EXPECT_EQ(queryPathKind("/dev/null"), PathKind::Other);
    EXPECT_EQ(queryPathKind(scratch.file("missing.obj")), PathKind::Missing);
    EXPECT_EQ(queryPathKind(scratch.file("model.obj/inside")), PathKind::Missing);
    EXPECT_EQ(queryPathKind(""), PathKind::Missing);
}

TEST_F(FileStatusTest, OpenTestsRefuseFoldersAndMissingFiles)
{
    EXPECT_TRUE(canOpenForReading(scratch.file("model.obj")));
    EXPECT_TRUE(canOpenForReadWrite(scratch.file("model.obj")));
    EXPECT_FALSE(canOpenForReading(scratch.file("folder")));
    EXPECT_FALSE(canOpenForReadWrite(scratch.file("folder")));
    EXPECT_FALSE(canOpenForReading(scratch.file("missing.obj")));
    EXPECT_FALSE(canOpenForReadWrite(scratch.file("missing.obj")));
    EXPECT_FALSE(fs::exists(scratch.file("missing.obj"))) << "the read-write test must not create the file";
}

TEST_F(FileStatusTest, ReadWriteTestDoesNotTruncate)
{
    ASSERT_TRUE(canOpenForReadWrite(scratch.file("model.obj")));
    EXPECT_EQ(test::readWholeFile(scratch.file("model.obj")), "v 0 0 0\n");
}

TEST_F(FileStatusTest, CreateInNeedsAnExistingFolder)
{
    EXPECT_TRUE(canCreateFilesIn(scratch.path().string()));
    EXPECT_FALSE(canCreateFilesIn(scratch.file("no-such-folder")));
    EXPECT_FALSE(canCreateFilesIn(scratch.file("model.obj")));
}

TEST_F(FileStatusTest, DeniedAccessIsAnsweredNotRaised)
{
    const std::string locked = scratch.file("locked");
    fs::create_directory(locked);
    test::writeWholeFile(locked + "/inside.obj", "x");
    fs::permissions(locked, fs::perms::none); // denied to every user but root
    const std::string readOnly = scratch.file("read-only.obj");
    test::writeWholeFile(readOnly, "x");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const test::ChildResult child = test::runInChild([&] {
        if (queryPathKind(locked + "/inside.obj") != PathKind::Inaccessible) return 1;
        if (canOpenForReading(locked + "/inside.obj")) return 2;
        if (canCreateFilesIn(locked)) return 3;
        if (canOpenForReadWrite(readOnly)) return 4;
        if (!canOpenForReading(readOnly)) return 5;
        return 0;
    }, {.unprivileged = true});
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0) << "first failed check in the child";
}

TEST_F(FileStatusTest, FileSystemNameOfAbsolutePathsOnly)
{
    EXPECT_FALSE(fileSystemName(scratch.path().string()).empty());
    EXPECT_EQ(fileSystemName(scratch.file("missing/deeper/file.vxm")), fileSystemName(scratch.path().string()));
    EXPECT_EQ(fileSystemName("data/model.vxm"), "");
    EXPECT_EQ(fileSystemName(""), "");
}

} // namespace
} // namespace platform::win
