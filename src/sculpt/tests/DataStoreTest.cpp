// Data store and scene archive: the blocks layout, both file forms, versions
// and damaged files.
#include "sculpt/libgeometry/base/DataStore.h"
#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DataStoreFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("datastore_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::wstring Path(const std::string& name) const { return (m_dir / name).wstring(); }
    std::string Bytes(const std::string& name) const
    {
        std::ifstream f(m_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream f(m_dir / name, std::ios::binary);
        f << bytes;
    }

    fs::path m_dir;
};

std::uint32_t U32At(const std::string& s, std::size_t at)
{
    return std::uint8_t(s[at]) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

std::string U32(std::uint32_t n) { return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)}; }

void FillTwoBlocks(gsk::DataStore& store)
{
    gsk::DataStore::Block* a = store.NewBlock();
    a->vData = {1, 2, 3};
    store.NewBlock();
}

} // namespace

TEST(DataStore, BlocksAreNumberedFromOne)
{
    gsk::DataStore store("v");
    EXPECT_EQ(store.GetBlock(1), nullptr);
    EXPECT_EQ(store.NewBlock()->nID, 1u);
    EXPECT_EQ(store.NewBlock()->nID, 2u);
    EXPECT_NE(store.GetBlock(2), nullptr);
    EXPECT_EQ(store.GetBlock(3), nullptr);
}

TEST_F(DataStoreFiles, BlocksFileLayout)
{
    gsk::DataStore empty("v");
    ASSERT_TRUE(empty.StoreToFiles(Path("empty.xml")));
    EXPECT_EQ(Bytes("empty.xml.bin"), U32(4) + U32(0));

    gsk::DataStore two("v");
    FillTwoBlocks(two);
    ASSERT_TRUE(two.StoreToFiles(Path("two.xml")));
    const std::string expected = U32(20) + U32(2) + U32(1) + U32(3) + U32(2) + U32(0) + U32(3) +
                                 std::string("\1\2\3", 3) + U32(0);
    EXPECT_EQ(Bytes("two.xml.bin"), expected);
}

TEST_F(DataStoreFiles, OneFileFormStartsWithTheDocumentLength)
{
    gsk::DataStore store("my version");
    FillTwoBlocks(store);
    ASSERT_TRUE(store.StoreToFile(Path("scene.mix")));
    const std::string bytes = Bytes("scene.mix");
    const std::uint32_t length = U32At(bytes, 0);
    const std::string document = bytes.substr(4, length);
    EXPECT_EQ(document.rfind("<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_NE(document.find("<Version>my version</Version>"), std::string::npos);
    EXPECT_EQ(bytes.substr(4 + length, 8), U32(20) + U32(2));
}

TEST_F(DataStoreFiles, BothFormsRoundTrip)
{
    for (bool bOneFile : {true, false}) {
        SCOPED_TRACE(bOneFile ? "one file" : "two files");
        const std::wstring path = Path(bOneFile ? "a.mix" : "a.xml");
        {
            px::SceneArchive archive;
            FillTwoBlocks(archive);
            gsk::SerializerRecord* r = archive.GetSerializer().AddRecord("SceneObjects", "SceneObjects");
            r->SetValue("WorldUnits", std::string("mm"));
            ASSERT_TRUE(bOneFile ? archive.StoreToFile(path) : archive.StoreToFiles(path));
        }
        px::SceneArchive back;
        back.SetVersion("other 9");
        ASSERT_TRUE(bOneFile ? back.RestoreFromFile(path) : back.RestoreFromFiles(path));
        EXPECT_EQ(back.GetVersion(), "plexar 3");
        EXPECT_EQ(back.GetVersionNumber(), 3u);
        ASSERT_NE(back.GetBlock(1), nullptr);
        EXPECT_EQ(back.GetBlock(1)->vData, (std::vector<std::uint8_t>{1, 2, 3}));
        ASSERT_NE(back.GetBlock(2), nullptr);
        EXPECT_TRUE(back.GetBlock(2)->vData.empty());
        const gsk::SerializerRecord* r = back.GetSerializer().FindRecordByName("SceneObjects");
        ASSERT_NE(r, nullptr);
        std::string units;
        EXPECT_TRUE(r->GetValue("WorldUnits", units));
        EXPECT_EQ(units, "mm");
    }
}

TEST_F(DataStoreFiles, VersionRestore)
{
    const struct {
        const char* name;
        std::string document;
        std::string version;
        std::uint32_t number;
        bool reported;
    } cases[] = {
        {"no version record", "<Other/>", "DefaultVersion", 55, false},
        {"number follows the word", "<DataStoreVersion><Values><Version>plexar 7</Version></Values></DataStoreVersion>",
         "plexar 7", 7, false},
        {"word alone", "<DataStoreVersion><Values><Version>plexar</Version></Values></DataStoreVersion>", "plexar",
         0, false},
        {"record without the value", "<DataStoreVersion><Values/></DataStoreVersion>", "DefaultVersion", 55, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("v.mix", U32(std::uint32_t(c.document.size())) + c.document + U32(4) + U32(0));
        px::SceneArchive archive;
        archive.SetVersion("before 55");
        AssertCapture capture;
        ASSERT_TRUE(archive.RestoreFromFile(Path("v.mix")));
        EXPECT_EQ(archive.GetVersion(), c.version);
        EXPECT_EQ(archive.GetVersionNumber(), c.number);
        EXPECT_EQ(capture.contains("[Src/libgeometry/base/DataStore:187] - false"), c.reported);
    }
}

TEST_F(DataStoreFiles, DamagedBlocksFailTheRestore)
{
    const std::string doc = "<A/>";
    const std::string head = U32(std::uint32_t(doc.size())) + doc;
    const struct {
        const char* name;
        std::string blocks;
        bool firstBlockEntered;
    } cases[] = {
        {"second length disagrees with the table",
         U32(20) + U32(2) + U32(1) + U32(1) + U32(2) + U32(2) + U32(1) + "x" + U32(3) + "abc", true},
        {"last block cut short", U32(20) + U32(2) + U32(1) + U32(1) + U32(2) + U32(3) + U32(1) + "x" + U32(3) + "ab",
         true},
        {"table shorter than its count", U32(12) + U32(2) + U32(1) + U32(1) + U32(1) + "x", true},
        {"table without a count", U32(2) + "ab", false},
        {"table longer than the file", U32(0xFFFFFFF0u) + U32(1), false},
        {"huge block length", U32(12) + U32(1) + U32(1) + U32(0xFFFFFFFFu) + U32(0xFFFFFFFFu), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("d.mix", head + c.blocks);
        gsk::DataStore store("v");
        EXPECT_FALSE(store.RestoreFromFile(Path("d.mix")));
        EXPECT_EQ(store.GetBlock(1) != nullptr, c.firstBlockEntered);
    }
}

TEST_F(DataStoreFiles, EveryTruncationOfAnArchiveFailsCleanly)
{
    {
        px::SceneArchive archive;
        FillTwoBlocks(archive);
        archive.GetSerializer().AddRecord("R", "R")->SetValue("k", 1.5f);
        ASSERT_TRUE(archive.StoreToFile(Path("full.mix")));
    }
    const std::string bytes = Bytes("full.mix");
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Write("cut.mix", bytes.substr(0, n));
        px::SceneArchive archive;
        EXPECT_FALSE(archive.RestoreFromFile(Path("cut.mix"))) << "cut at " << n;
    }
}

TEST_F(DataStoreFiles, MissingFilesAndFoldersAreFailures)
{
    gsk::DataStore store("v");
    EXPECT_FALSE(store.RestoreFromFile(Path("absent.mix")));
    EXPECT_FALSE(store.RestoreFromFiles(Path("absent.xml")));
    EXPECT_FALSE(store.StoreToFile(Path("no/such/folder/x.mix")));
    EXPECT_FALSE(store.StoreToFiles(Path("no/such/folder/x.xml")));

    // The document is there but its blocks file is not.
    Write("only.xml", "<A/>");
    EXPECT_FALSE(store.RestoreFromFiles(Path("only.xml")));
}

TEST_F(DataStoreFiles, ABlocksFileThatCannotBeWrittenIsAFailure)
{
    // A folder in the way of the blocks file: the document is written, the
    // store reports failure.
    fs::create_directory(m_dir / "keep.xml.bin");
    px::SceneArchive archive;
    EXPECT_FALSE(archive.StoreToFiles(Path("keep.xml")));
    EXPECT_TRUE(fs::is_regular_file(m_dir / "keep.xml"));
    EXPECT_TRUE(fs::is_directory(m_dir / "keep.xml.bin"));
}

TEST_F(DataStoreFiles, WidePathsWithNonAsciiNamesKeepBothFilesSideBySide)
{
    gsk::DataStore store("v");
    FillTwoBlocks(store);
    const std::wstring path = (m_dir / "").wstring() + L"sc\u00e8ne.xml";
    ASSERT_TRUE(store.StoreToFiles(path));
    EXPECT_TRUE(fs::exists(m_dir / u8"sc\u00e8ne.xml"));
    EXPECT_TRUE(fs::exists(m_dir / u8"sc\u00e8ne.xml.bin"));
    gsk::DataStore back("x");
    EXPECT_TRUE(back.RestoreFromFiles(path));
}
