// Written resource bytes in memory and, past the threshold, in a temporary file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/vdp/package/PackageService.h"
#include "platform/vdp/package/ResourceBuffer.h"

using namespace norvel::platform;
using namespace norvel::platform::package;

namespace {

TEST(ResourceBuffer, SpillsPastItsThresholdAndReadsBackTheSameBytes)
{
    for (const std::size_t threshold : {std::size_t(1) << 30, std::size_t(1000)}) {
        SCOPED_TRACE(threshold);
        auto buffer = std::make_shared<ResourceBuffer>(threshold);
        std::vector<std::uint8_t> data(5000);
        std::iota(data.begin(), data.end(), std::uint8_t(3));
        for (std::size_t at = 0; at < data.size(); at += 700)
            ASSERT_TRUE(buffer->append(data.data() + at, std::min<std::size_t>(700, data.size() - at)));
        EXPECT_EQ(buffer->spilled(), threshold < data.size());
        EXPECT_EQ(buffer->size(), data.size());
        std::unique_ptr<core::IDataReadStream> reader(ResourceBuffer::openReader(buffer));
        std::vector<std::uint8_t> back(6000);
        EXPECT_EQ(reader->read(back.data(), back.size()), data.size());
        back.resize(data.size());
        EXPECT_EQ(back, data);
        EXPECT_EQ(reader->rseek(-10, core::SeekEnd), 4990u);
        EXPECT_FALSE(reader->fill(back.data(), 11));
        EXPECT_TRUE(reader->fill(back.data(), 10));
    }
}

TEST(ResourceBuffer, GroupsAreWrittenFromSeveralThreads)
{
    const auto folder = std::filesystem::path(LUMORA_BINARY_DIR) / "vdp-scratch" / "threads";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SharedPtr<IPackage> package;
    ASSERT_TRUE(services::provider::zip::Broker()->createNewPackage(package, Semantics{eModeNew, {}, 0}));
    std::vector<std::thread> threads;
    for (int level = 2; level < 10; ++level)
        threads.emplace_back([package, level] {
            SharedPtr<IPackage> group = package->createPackage(L"mesh/" + std::to_wstring(level), L"");
            for (int part = 0; part < 4; ++part) {
                SharedPtr<IResource> resource =
                    group->createResource(L"part" + std::to_wstring(part), L"part.bin", L"application/octet-stream", L"", 0, 0);
                core::IDataWriter* writer = nullptr;
                resource->getWriter(writer);
                const std::vector<std::uint8_t> bytes(100000 + level * 10 + part, std::uint8_t(level * 16 + part));
                writer->write(bytes.data(), bytes.size());
                EXPECT_TRUE(writer->closeForWrite());
                delete writer;
            }
        });
    for (auto& thread : threads)
        thread.join();
    std::unique_ptr<ILocator> locator(CreatePackageLocator((folder / "threads.vxm").wstring()));
    ASSERT_TRUE(services::provider::zip::Broker()->getSaveService()->savePackageAs(package, locator.get()));

    SharedPtr<IPackage> reopened;
    ASSERT_TRUE(services::provider::zip::Broker()->getOpenService()->openPackage(reopened, locator.get(), Semantics{}));
    for (int level = 2; level < 10; ++level) {
        SharedPtr<IPackage> group;
        ASSERT_TRUE(reopened->getPackage(L"mesh/" + std::to_wstring(level), group));
        SharedPtr<IResource> resource;
        ASSERT_TRUE(group->getResource(L"part3", resource));
        EXPECT_EQ(resource->getSize(), 100000u + level * 10 + 3);
    }
}

} // namespace
