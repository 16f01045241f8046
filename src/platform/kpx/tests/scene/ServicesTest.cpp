#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/Services.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/TextureCache.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <gtest/gtest.h>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Objects;

namespace {

class CountingQuery : public Win32MemoryQuery {
public:
    explicit CountingQuery(int& deletes) : mDeletes(deletes) {}
    void Delete() override
    {
        ++mDeletes;
        delete this;
    }

private:
    int& mDeletes;
};

TEST(SysServicesTest, MemoryQueryHandlerIsOwnedAndReplaced)
{
    int deletes = 0;
    auto* first = new CountingQuery(deletes);
    Sys::MemoryQueryHandler(first);
    Sys::MemoryQueryHandler(first); // the same one again is kept
    EXPECT_EQ(deletes, 0);
    Sys::MemoryQueryHandler(new CountingQuery(deletes));
    EXPECT_EQ(deletes, 1);
    Sys::MemoryQueryHandler(nullptr);
    EXPECT_EQ(deletes, 2);
    EXPECT_EQ(Sys::MemoryQueryHandler(), nullptr);
}

TEST(SysServicesTest, MemoryFiguresAndLimits)
{
    Win32MemoryQuery query;
    Win32MemoryQuery::SetDeviceMemory(0);
    query.UpdateMemoryState();
    EXPECT_EQ(query.DeviceMemorySize(0), Win32MemoryQuery::kDefaultDeviceBytes);
    EXPECT_EQ(query.DeviceMemorySize(1), 0);
    EXPECT_GT(query.SysMemorySize(), std::int64_t(1) << 20);
    EXPECT_LE(query.State().systemAvailableBytes, query.State().systemBytes);
    Win32MemoryQuery::SetDeviceMemory(std::int64_t(3) << 30);
    query.UpdateMemoryState();
    EXPECT_EQ(query.DeviceMemorySize(0), std::int64_t(3) << 30);
    Win32MemoryQuery::SetDeviceMemory(0);

    for (double bad : {0.0, -0.5, 1.5}) {
        Sys::GPUMemoryLimitPercent(0.95);
        Sys::GPUMemoryLimitPercent(bad);
        EXPECT_EQ(Sys::GPUMemoryLimitPercent(), 0.95) << bad;
    }
    Sys::GPUMemoryLimitPercent(0.5);
    EXPECT_EQ(Sys::GPUMemoryLimitPercent(), 0.5);
    Sys::GPUMemoryLimitPercent(0.95);
    EXPECT_DOUBLE_EQ(Sys::Stats().TicksToMSec(2500000), 2.5);
    Sys::FileHandler().FragmentLibraryPath(L"/opt/lib/KpxFragmentsLibrary-16.kpxf");
    EXPECT_EQ(Sys::FileHandler().FragmentLibraryPath(), L"/opt/lib/KpxFragmentsLibrary-16.kpxf");
}

TEST(TextureCacheTest, PixelsByNameAndByteOrder)
{
    TextureCache cache;
    const std::uint8_t bgra[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    ImageDescription d;
    d.width = 2;
    d.height = 1;
    d.format = eFormatBGRA;
    TextureInstance* t = nullptr;
    ASSERT_EQ(cache.Acquire(Intern(L"tex"), 0, d, bgra, t), TextureCache::eOK);
    ASSERT_NE(t, nullptr);
    const std::uint8_t* p = t->Pixels();
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3], p[4]}), (std::vector<int>{30, 20, 10, 40, 70}));
    TextureInstance* again = nullptr;
    EXPECT_EQ(cache.Acquire(Intern(L"tex"), again), TextureCache::eOK);
    EXPECT_EQ(again, t);
    EXPECT_EQ(cache.Acquire(Intern(L"other"), again), TextureCache::eUnknownName);

    TextureInstance* unnamed = nullptr;
    d.format = eFormatRGBA;
    ASSERT_EQ(cache.Acquire(0, d, bgra, unnamed), TextureCache::eOK);
    AutoPtr<TextureInstance> hold(unnamed); // not kept by the cache
    EXPECT_EQ(unnamed->Pixels()[0], 10);
    EXPECT_EQ(cache.Count(), 1);

    d.format = eFormatDepth;
    EXPECT_EQ(cache.Acquire(0, d, bgra, unnamed), TextureCache::eBadImage);
    d.format = eFormatRGBA;
    d.width = 0;
    EXPECT_EQ(cache.Acquire(0, d, bgra, unnamed), TextureCache::eBadImage);
    EXPECT_EQ(cache.Acquire(0, d, nullptr, unnamed), TextureCache::eBadImage);
    cache.Release(Intern(L"tex"));
    EXPECT_EQ(cache.Count(), 0);
}

TEST(TextureCacheTest, FilesNeedAnImageHandler)
{
    if (Sys::ImageHandler()) GTEST_SKIP() << "an image handler is installed";
    TextureCache cache;
    TextureInstance* t = nullptr;
    EXPECT_EQ(cache.Acquire(L"/no/such/file.png", -1, -1, 46, t), TextureCache::eNoImageHandler);
    EXPECT_EQ(cache.Acquire(static_cast<const wchar_t*>(nullptr), -1, -1, 46, t), TextureCache::eUnreadable);
}

} // namespace
