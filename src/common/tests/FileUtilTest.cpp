#include "common/util/FileUtil.h"

#include "platform/win/testing/ChildProcess.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace Morvik::Objects {
namespace {

namespace fs = std::filesystem;
namespace test = platform::win::test;

void printWide(const std::wstring& text, std::ostream* os)
{
    for (wchar_t c : text) *os << static_cast<char>(c);
}

struct PathParts {
    std::wstring path;
    std::wstring extension;
    std::wstring fileName;
    std::wstring withoutExtension;
    std::wstring directory;
};

void PrintTo(const PathParts& t, std::ostream* os) { printWide(t.path, os); }

class FileUtilPathParts : public ::testing::TestWithParam<PathParts> {};

TEST_P(FileUtilPathParts, TakesThePathApart)
{
    const PathParts& t = GetParam();
    EXPECT_EQ(FileUtil::GetFileExtension(t.path), t.extension);
    EXPECT_EQ(FileUtil::GetFileNameFromFilePath(t.path), t.fileName);
    EXPECT_EQ(FileUtil::GetFileNameWithoutExtension(t.path), t.withoutExtension);
    EXPECT_EQ(FileUtil::GetDirectoryPathFromFilePath(t.path), t.directory);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileUtilPathParts,
    ::testing::Values(
        PathParts{L"", L"", L"", L"", L""},
        PathParts{L"archive.tar.gz", L"gz", L"archive.tar.gz", L"archive.tar", L""},
        PathParts{L"C:\\models\\mesh.OBJ", L"OBJ", L"mesh.OBJ", L"C:\\models\\mesh", L"C:\\models"},
        PathParts{L"C:\\mesh.obj", L"obj", L"mesh.obj", L"C:\\mesh", L"C:\\"},
        PathParts{L"C:mesh.obj", L"obj", L"mesh.obj", L"C:mesh", L"C:"},
        PathParts{L"C:", L"", L"C:", L"C:", L""},
        PathParts{L"C:\\models\\", L"", L".", L"C:\\models\\", L"C:\\models"},
        PathParts{L".hidden", L"hidden", L".hidden", L"", L""},
        PathParts{L"name.", L"", L"name.", L"name", L""},
        PathParts{L"dir.d\\file", L"", L"file", L"dir.d\\file", L"dir.d"},
        PathParts{L"C:\\a.b\\c", L"", L"c", L"C:\\a.b\\c", L"C:\\a.b"},
        PathParts{L"models/..", L"", L"..", L"models/..", L"models"},
        PathParts{L"/home/user/scan.vxm", L"vxm", L"scan.vxm", L"/home/user/scan", L"/home/user"},
        PathParts{L"/scan.vxm", L"vxm", L"scan.vxm", L"/scan", L"/"},
        PathParts{L"/", L"", L"/", L"/", L""},
        PathParts{L"relative//twice/x.ply", L"ply", L"x.ply", L"relative//twice/x", L"relative//twice"},
        PathParts{L"\\\\server\\share\\m.obj", L"obj", L"m.obj", L"\\\\server\\share\\m", L"\\\\server\\share"}));

struct PathEdit {
    std::wstring path;
    std::wstring argument;
    std::wstring result;
};

void PrintTo(const PathEdit& t, std::ostream* os) { printWide(t.path + L" | " + t.argument, os); }

class FileUtilReplaceExtension : public ::testing::TestWithParam<PathEdit> {};

TEST_P(FileUtilReplaceExtension, EditsInPlaceAndReturnsThePath)
{
    std::wstring path = GetParam().path;
    std::wstring& returned = FileUtil::ReplaceExtension(path, GetParam().argument);
    EXPECT_EQ(&returned, &path);
    EXPECT_EQ(path, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Edits, FileUtilReplaceExtension,
                         ::testing::Values(PathEdit{L"C:\\m\\a.obj", L"vxm", L"C:\\m\\a.vxm"},
                                           PathEdit{L"C:\\m\\a.obj", L".vxm", L"C:\\m\\a.vxm"},
                                           PathEdit{L"C:\\m\\a", L"vxm", L"C:\\m\\a.vxm"},
                                           PathEdit{L"/m/a.tar.gz", L"", L"/m/a.tar"},
                                           PathEdit{L"/m/a", L"", L"/m/a"}));

class FileUtilAppendToFileName : public ::testing::TestWithParam<PathEdit> {};

TEST_P(FileUtilAppendToFileName, PutsTheSuffixBeforeTheExtension)
{
    std::wstring path = GetParam().path;
    EXPECT_EQ(&FileUtil::AppendToFileName(path, GetParam().argument), &path);
    EXPECT_EQ(path, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Edits, FileUtilAppendToFileName,
                         ::testing::Values(PathEdit{L"C:\\m\\a.obj", L"_1", L"C:\\m\\a_1.obj"},
                                           PathEdit{L"C:\\m\\a", L"_1", L"C:\\m\\a_1"},
                                           PathEdit{L"/d.x/a.b.c", L"-lod", L"/d.x/a.b-lod.c"}));

class FileUtilCombine : public ::testing::TestWithParam<PathEdit> {};

TEST_P(FileUtilCombine, JoinsWithOneSeparator)
{
    const PathEdit& t = GetParam();
    EXPECT_EQ(FileUtil::Combine(t.path, t.argument), t.result);
    // The narrow form joins UTF-8 paths the same way.
    auto narrow = [](const std::wstring& w) { return std::string(w.begin(), w.end()); };
    EXPECT_EQ(FileUtil::Combine(narrow(t.path), narrow(t.argument)), narrow(t.result));
}

INSTANTIATE_TEST_SUITE_P(Joins, FileUtilCombine,
                         ::testing::Values(PathEdit{L"/data/m", L"a.obj", L"/data/m/a.obj"},
                                           PathEdit{L"C:\\m\\", L"a.obj", L"C:\\m\\a.obj"},
                                           PathEdit{L"/data/", L"a.obj", L"/data/a.obj"},
                                           PathEdit{L"C:", L"a.obj", L"C:a.obj"},
                                           PathEdit{L"", L"a.obj", L"a.obj"},
                                           PathEdit{L"m", L"\\a.obj", L"m\\a.obj"},
                                           PathEdit{L"m", L"/abs", L"m/abs"},
                                           PathEdit{L"/data/m", L"", L"/data/m"}));

TEST(FileUtilCombine, NarrowFormKeepsUtf8Bytes)
{
    EXPECT_EQ(FileUtil::Combine(std::string("/mod\xC3\xA8les"), std::string("\xE2\x82\xAC.obj")),
              "/mod\xC3\xA8les/\xE2\x82\xAC.obj");
}

TEST(FileUtilExtension, ModelExtensionInAnyCase)
{
    EXPECT_TRUE(FileUtil::hasVXMExtension(L"model.VXM"));
    EXPECT_TRUE(FileUtil::hasVXMExtension(L"/a/model.vXm"));
    EXPECT_TRUE(FileUtil::hasVXMExtension(L".vxm"));
    EXPECT_FALSE(FileUtil::hasVXMExtension(L"model.vxm.bak"));
    EXPECT_FALSE(FileUtil::hasVXMExtension(L"vxm"));
    EXPECT_FALSE(FileUtil::hasVXMExtension(L"model.vxmx"));
    EXPECT_FALSE(FileUtil::hasVXMExtension(L""));
}

class FileUtilFileTests : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeWholeFile(scratch.file("model.obj"), "v 0 0 0\n");
        test::writeWholeFile(scratch.file("mod\xC3\xA8le.obj"), "v 0 0 0\n");
        fs::create_directory(scratch.file("folder"));
    }

    test::ScratchFolder scratch;
};

TEST_F(FileUtilFileTests, ExistingFilesAndFolders)
{
    EXPECT_TRUE(FileUtil::FileExists(scratch.wideFile("model.obj")));
    EXPECT_TRUE(FileUtil::FileIsReadable(scratch.wideFile("model.obj")));
    EXPECT_TRUE(FileUtil::FileIsWritable(scratch.wideFile("model.obj")));

    const std::wstring accented = scratch.path().wstring() + L"/mod\u00E8le.obj";
    EXPECT_TRUE(FileUtil::FileExists(accented)) << "wide paths reach the file system as UTF-8";
    EXPECT_TRUE(FileUtil::FileIsReadable(accented));

    EXPECT_TRUE(FileUtil::FileExists(scratch.wideFile("folder")));
    EXPECT_FALSE(FileUtil::FileIsReadable(scratch.wideFile("folder")));
    EXPECT_FALSE(FileUtil::FileIsWritable(scratch.wideFile("folder")));
    EXPECT_EQ(test::readWholeFile(scratch.file("model.obj")), "v 0 0 0\n") << "the tests change no file";
}

TEST_F(FileUtilFileTests, MissingFiles)
{
    EXPECT_FALSE(FileUtil::FileExists(L""));
    EXPECT_FALSE(FileUtil::FileExists(scratch.wideFile("missing.obj")));
    EXPECT_FALSE(FileUtil::FileIsReadable(scratch.wideFile("missing.obj")));
    EXPECT_FALSE(FileUtil::FileExists(scratch.wideFile("model.obj/inside")));

    // A missing file is writable when it can be created where it is named.
    EXPECT_TRUE(FileUtil::FileIsWritable(scratch.wideFile("missing.obj")));
    EXPECT_FALSE(FileUtil::FileIsWritable(scratch.wideFile("no-folder/missing.obj")));
    EXPECT_FALSE(FileUtil::FileIsWritable(scratch.wideFile("model.obj/inside")));
    EXPECT_FALSE(FileUtil::FileIsWritable(L""));
    EXPECT_FALSE(fs::exists(scratch.file("missing.obj")));
}

TEST_F(FileUtilFileTests, DeniedAccessAnswersWithoutThrowing)
{
    const std::string locked = scratch.file("locked");
    fs::create_directory(locked);
    test::writeWholeFile(locked + "/inside.obj", "x");
    fs::permissions(locked, fs::perms::none);
    test::writeWholeFile(scratch.file("read-only.obj"), "x");
    fs::permissions(scratch.file("read-only.obj"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::wstring inside = scratch.wideFile("locked/inside.obj");
    const std::wstring readOnly = scratch.wideFile("read-only.obj");

    const test::ChildResult child = test::runInChild(
        [&] {
            try {
                if (FileUtil::FileExists(inside)) return 1;
                if (FileUtil::FileIsReadable(inside)) return 2;
                if (FileUtil::FileIsWritable(inside)) return 3;
                if (FileUtil::FileIsWritable(scratch.wideFile("locked/new.obj"))) return 4;
                if (!FileUtil::FileIsReadable(readOnly)) return 5;
                if (FileUtil::FileIsWritable(readOnly)) return 6;
            } catch (...) {
                return 50;
            }
            return 0;
        },
        {.unprivileged = true});
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0) << "first failed check in the child (50: an exception)";
}

} // namespace
} // namespace Morvik::Objects
