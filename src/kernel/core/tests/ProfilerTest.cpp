#include "kernel/core/IProfilerSource.h"
#include "kernel/core/Profiler.h"

#include "KernelTestSupport.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace Morvik::Core;
using platform::win::test::readWholeFile;
using platform::win::test::ScratchFolder;

namespace {

// A clock in microseconds that moves only when told.
struct ManualClock {
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(1000000);
    Profiler::Clock clock() const
    {
        auto reading = now;
        return Profiler::Clock{[reading] { return *reading; }, [] { return std::int64_t(1000000); }};
    }
    void advance(std::int64_t microseconds) { *now += microseconds; }
};

struct FakeSource : IProfilerSource {
    std::int64_t memory = 0;
    std::int64_t frames = 0;
    std::int64_t MemoryUsage() override { return memory; }
    std::int64_t FrameCount() override { return frames; }
};

class ProfilerFixture : public ::testing::Test {
protected:
    ManualClock time;
    Profiler profiler{time.clock()};
    ScratchFolder folder;

    void SetUp() override { ASSERT_EQ(profiler.Initialize(), VXM_STATUS_SUCCESS); }
    std::string saved()
    {
        const auto path = folder.path() / "waypoints.xml";
        EXPECT_EQ(profiler.SaveToXml(path.wstring().c_str()), VXM_STATUS_SUCCESS);
        return readWholeFile(path);
    }
};

} // namespace

TEST_F(ProfilerFixture, StoppedProfilerRecordsNothingAndWritesOnlyTheDeclaration)
{
    EXPECT_EQ(profiler.AddWaypoint(L"EARLY"), VXM_STATUS_NOT_RUNNING);
    EXPECT_TRUE(profiler.Waypoints().empty());
    EXPECT_EQ(saved(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

TEST_F(ProfilerFixture, MeasuresTimeFramesAndMemorySinceThePreviousWaypoint)
{
    FakeSource source;
    profiler.SetSource(&source);
    source.frames = 10;
    source.memory = 4 * 1048576;
    profiler.Start();

    time.advance(1500); // 1.5 ms: truncated to 1 ms
    source.frames = 12;
    source.memory -= 1572864; // 1.5 MiB released
    EXPECT_EQ(profiler.AddWaypoint(L"BUILDING ROI"), VXM_STATUS_SUCCESS);

    time.advance(153000);
    source.frames += 5000000000LL; // beyond 32 bits
    EXPECT_EQ(profiler.AddWaypoint(L"Fish & \"Chips\""), VXM_STATUS_SUCCESS);

    time.advance(100000);
    profiler.Terminate();
    profiler.Terminate(); // stopped: no second END

    const std::vector<Waypoint> waypoints = profiler.Waypoints();
    ASSERT_EQ(waypoints.size(), 3u);
    EXPECT_EQ(waypoints[0].name, L"BUILDING ROI");
    EXPECT_EQ(waypoints[0].elapsed, 1);
    EXPECT_EQ(waypoints[0].frames, 2);
    EXPECT_EQ(waypoints[0].memory, -1572864);
    EXPECT_EQ(waypoints[1].frames, 5000000000LL);
    EXPECT_EQ(waypoints[2].name, L"END");
    EXPECT_EQ(waypoints[2].elapsed, 100);

    EXPECT_EQ(saved(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Profiler>\n"
                       "  <Waypoints>\n"
                       "    <Waypoint name=\"BUILDING ROI\" frames=\"2\" elapsed=\"0.001\" memory=\"-1572864\"/>\n"
                       "    <Waypoint name=\"Fish &amp; &quot;Chips&quot;\" frames=\"705032704\" elapsed=\"0.153\" "
                       "memory=\"0\"/>\n"
                       "    <Waypoint name=\"END\" frames=\"0\" elapsed=\"0.10000000000000001\" memory=\"0\"/>\n"
                       "  </Waypoints>\n"
                       "</Profiler>\n");
}

TEST_F(ProfilerFixture, WithoutSourceFramesAndMemoryAreZero)
{
    profiler.Start();
    EXPECT_EQ(profiler.AddWaypoint(L"A"), VXM_STATUS_SUCCESS);
    EXPECT_EQ(profiler.Waypoints()[0].frames, 0);
    EXPECT_EQ(profiler.Waypoints()[0].memory, 0);
}

TEST_F(ProfilerFixture, ChangingTheSourceWhileRunningEndsTheRun)
{
    FakeSource first;
    FakeSource second;
    profiler.SetSource(&first);
    profiler.Start();
    EXPECT_EQ(profiler.SetSource(&first), VXM_STATUS_SUCCESS); // same source: nothing happens
    EXPECT_TRUE(profiler.IsRunning());
    EXPECT_TRUE(profiler.Waypoints().empty());

    profiler.SetSource(&second);
    EXPECT_FALSE(profiler.IsRunning());
    ASSERT_EQ(profiler.Waypoints().size(), 1u);
    EXPECT_EQ(profiler.Waypoints()[0].name, L"END");
    EXPECT_EQ(profiler.Source(), &second);
}

TEST_F(ProfilerFixture, WaypointsFromManyThreadsAreAllKept)
{
    profiler.Start();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 2000; ++i)
                profiler.AddWaypoint(L"worker step");
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(profiler.Waypoints().size(), 16000u);
}

TEST_F(ProfilerFixture, UnwritableDocumentThrowsAndLeavesNothingBehind)
{
    profiler.Start();
    profiler.AddWaypoint(L"A");
    const auto path = folder.path() / "missing-folder" / "waypoints.xml";
    EXPECT_THROW(profiler.SaveToXml(path.wstring().c_str()), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ProfilerClock, ZeroFrequencyIsReportedAndNeverDividesByZero)
{
    Profiler profiler(Profiler::Clock{[] { return std::int64_t(5); }, [] { return std::int64_t(0); }});
    EXPECT_EQ(profiler.Initialize(), VXM_STATUS_FAILURE);
    profiler.Start();
    EXPECT_EQ(profiler.AddWaypoint(L"A"), VXM_STATUS_SUCCESS);
    EXPECT_EQ(profiler.Waypoints()[0].elapsed, 0);
}
