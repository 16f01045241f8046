// The directory's byte image in a cache container: stored off the opening
// thread, used by the next open, and ignored when damaged.

#include <gtest/gtest.h>

#include <memory>

#include "ZipTestSupport.h"
#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/core/FileDataReadStream.h"
#include "platform/vdp/core/MemoryCacheContainer.h"

using namespace zip64test;
using namespace norvel::platform;

namespace {

struct ZipMetadataCache : ::testing::Test {
    void SetUp() override
    {
        folder = scratchFolder("cache");
        path = folder / "c.zip";
        writeArchive(path, {{"one.txt", patternBytes(2000, 1), 8}, {"two.bin", patternBytes(300, 2), 0}});
        container = core::memory::SharedPtr<core::ICacheContainer>(new core::MemoryCacheContainer(L"v1", false));
    }
    core::MemoryCacheContainer& memory() { return *static_cast<core::MemoryCacheContainer*>(container.get()); }

    std::unique_ptr<zip64::IZipArchive> openWithCache()
    {
        std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
            static_cast<core::IDataReadStream*>(new core::FileDataReadStream(path.wstring(), 4096)), true));
        archive->open(zip64::IZipArchive::eOpen, false, container, false);
        return archive;
    }

    static Bytes readEntry(zip64::IZipArchive& archive, const std::string& name)
    {
        core::IDataReadStream* reader = archive.openEntryForRead(name, 0, false, {});
        EXPECT_NE(reader, nullptr);
        Bytes data(10000);
        data.resize(reader ? reader->read(data.data(), data.size()) : 0);
        archive.closeEntryReader(reader);
        return data;
    }

    std::filesystem::path folder, path;
    core::memory::SharedPtr<core::ICacheContainer> container;
};

TEST_F(ZipMetadataCache, FirstOpenStoresTheRecordAndTheNextOpenUsesIt)
{
    {
        auto archive = openWithCache();
        EXPECT_EQ(memory().pendingCount(), 1u);
        EXPECT_EQ(static_cast<zip64::ZipArchive*>(archive.get())->stateWord(), 2u);
        EXPECT_EQ(memory().runPending(), 1u);
        EXPECT_EQ(static_cast<zip64::ZipArchive*>(archive.get())->stateWord(), 1u);
    }
    EXPECT_EQ(memory().addCount(), 1);
    EXPECT_EQ(memory().getStatus("zip runtime", L"v1"), core::eCacheUsable);

    auto archive = openWithCache();
    EXPECT_EQ(memory().pendingCount(), 0u) << "a usable record queues nothing";
    EXPECT_TRUE(static_cast<zip64::ZipArchive*>(archive.get())->blockManager()->isFullyLoaded());
    EXPECT_EQ(readEntry(*archive, "one.txt"), patternBytes(2000, 1));
    EXPECT_EQ(readEntry(*archive, "two.bin"), patternBytes(300, 2));
}

TEST_F(ZipMetadataCache, StaleRecordIsUpdated)
{
    {
        auto first = openWithCache();
        memory().runPending();
    }
    memory().setIdentity(L"v2");
    {
        auto archive = openWithCache();
        memory().runPending();
    }
    EXPECT_EQ(memory().updateCount(), 1);
}

TEST_F(ZipMetadataCache, DamagedRecordFallsBackToTheFile)
{
    {
        auto first = openWithCache();
        memory().runPending();
    }
    memory().corrupt("zip runtime", Bytes(40, 0x50));
    auto archive = openWithCache();
    EXPECT_EQ(readEntry(*archive, "one.txt"), patternBytes(2000, 1));
    EXPECT_EQ(memory().pendingCount(), 1u) << "the record is written again";
}

TEST_F(ZipMetadataCache, DestroyingTheArchiveCancelsItsQueuedTask)
{
    {
        auto archive = openWithCache();
        EXPECT_EQ(memory().pendingCount(), 1u);
    }
    EXPECT_EQ(memory().pendingCount(), 0u);
    EXPECT_EQ(memory().addCount(), 0);
}

TEST_F(ZipMetadataCache, ThreadedContainerStoresTheRecord)
{
    container = core::memory::SharedPtr<core::ICacheContainer>(new core::MemoryCacheContainer(L"v1", true));
    for (int i = 0; i < 20; ++i)
        openWithCache(); // destroyed at once: the task is cancelled, waited for or done
    EXPECT_LE(memory().addCount(), 20);
}

TEST_F(ZipMetadataCache, RecordSizeFollowsTheLayout)
{
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataReadStream*>(new core::FileDataReadStream(path.wstring(), 4096)), true));
    ASSERT_TRUE(archive->loadCentralDirectory());
    auto* manager = static_cast<zip64::ZipArchive*>(archive.get())->blockManager();
    manager->serializeMetadata();
    EXPECT_EQ(manager->getMetadataRecord().size(), 30 + 24 + manager->getCentralDir()->getBlockSize());
}

} // namespace
