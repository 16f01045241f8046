#include "fbx/scene/core/FbxTime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace didido {
namespace {

constexpr int64_t kSecond = FbxTime::kTicksPerSecond;

std::string Text(const FbxTime& time, int info, int mode, int protocol)
{
    char buffer[100];
    return time.GetTimeString(buffer, sizeof buffer, info, mode, protocol);
}

TEST(FbxTime, SecondsRoundHalfAwayFromZero)
{
    const struct {
        double seconds;
        int64_t ticks;
    } cases[] = {{1.0, kSecond}, {-1.0, -kSecond}, {1e-12, 0}, {0.5, kSecond / 2}};
    for (const auto& c : cases) {
        FbxTime time;
        time.SetSecondDouble(c.seconds);
        EXPECT_EQ(time.Get(), c.ticks) << c.seconds;
    }
}

TEST(FbxTime, ComposesEveryModeFamily)
{
    const struct {
        int mode;
        int frames;
        int64_t ticks;
    } cases[] = {
        {FbxTime::eFrames24, 4, (3600 + 120 + 3) * kSecond + 4 * 1924423250LL},
        {FbxTime::eFrames96, 3, (3600 + 120 + 3) * kSecond + 3 * 481105812LL + 1},
        {FbxTime::eFrames72, 3, (3600 + 120 + 3) * kSecond + 3 * 641474416LL + 2},
        {FbxTime::eFrames120, 4, (3600 + 120 + 3) * kSecond + 4 * 384884650LL},
    };
    for (const auto& c : cases) {
        FbxTime time;
        time.SetTime(1, 2, 3, c.frames, 0, c.mode);
        EXPECT_EQ(time.Get(), c.ticks) << "mode " << c.mode;
    }
    FbxTime unchanged(42);
    unchanged.SetTime(1, 2, 3, 4, 0, FbxTime::eFrames30Drop);
    EXPECT_EQ(unchanged.Get(), 42);
    int h, m, s, f, d, r;
    EXPECT_FALSE(unchanged.GetTime(h, m, s, f, d, r, FbxTime::eFrames30Drop));
}

TEST(FbxTime, DecomposesAndRecomposesInEveryMode)
{
    const int modes[] = {FbxTime::eFrames120, FbxTime::eFrames60,      FbxTime::eFrames30,
                         FbxTime::eNTSCDropFrame, FbxTime::eNTSCFullFrame, FbxTime::ePAL,
                         FbxTime::eFrames24, FbxTime::eFilmFullFrame,   FbxTime::eFrames59dot94};
    for (int mode : modes) {
        FbxTime time;
        time.SetTime(1, 17, 33, 11, 0, mode);
        int h, m, s, f, d, r;
        ASSERT_TRUE(time.GetTime(h, m, s, f, d, r, mode)) << mode;
        EXPECT_EQ(h, 1) << mode;
        EXPECT_EQ(m, 17) << mode;
        EXPECT_EQ(s, 33) << mode;
        EXPECT_EQ(f, 11) << mode;
        EXPECT_EQ(r, 0) << mode;
    }
}

TEST(FbxTime, NegativeTimesFloorTheHours)
{
    FbxTime time(-FbxTime::GetOneFrameValue(FbxTime::eFrames30) - 0);
    time = FbxTime(-1539538600LL);
    int h, m, s, f, d, r;
    ASSERT_TRUE(time.GetTime(h, m, s, f, d, r, FbxTime::eFrames30));
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, 59);
    EXPECT_EQ(s, 59);
    EXPECT_EQ(f, 29);
    EXPECT_EQ(Text(time, FbxTime::eFrames, FbxTime::eFrames30, FbxTime::eSMPTE), "-01:59:59:29");
}

TEST(FbxTime, TextForms)
{
    FbxTime time;
    time.SetTime(1, 2, 3, 4, 0, FbxTime::eFrames30);
    const FbxTime halfFrame(769769300LL);
    const FbxTime withHalf = time + halfFrame;
    FbxTime drop;
    drop.SetTime(0, 0, 1, 2, 0, FbxTime::eNTSCDropFrame);
    FbxTime quarter;
    quarter.SetTime(0, 0, 0, 5, 0, FbxTime::eFrames30);
    quarter += FbxTime(1539538600LL / 4);
    const struct {
        const char* what;
        FbxTime time;
        int info, mode, protocol;
        const char* expected;
    } cases[] = {
        {"smpte frames", time, FbxTime::eFrames, FbxTime::eFrames30, FbxTime::eSMPTE, "001:02:03:04"},
        {"smpte residual", withHalf, FbxTime::eResidual, FbxTime::eFrames30, FbxTime::eSMPTE, "001:02:03:04 (50)"},
        {"smpte mark", withHalf, FbxTime::eField, FbxTime::eFrames30, FbxTime::eSMPTE, "001:02:03:04*"},
        {"drop separator", drop, FbxTime::eFrames, FbxTime::eNTSCDropFrame, FbxTime::eSMPTE, "000:00:01;02"},
        {"frame count residual", quarter, FbxTime::eResidual, FbxTime::eFrames30, FbxTime::eFrameCount, "5 (25)"},
        {"plus infinity", FbxTime(FbxTime::kInfinite), FbxTime::eResidual, FbxTime::eFrames30, FbxTime::eFrameCount,
         "  --- (--)"},
        {"minus infinity", FbxTime(FbxTime::kMinusInfinite), FbxTime::eField, FbxTime::eFrames30,
         FbxTime::eFrameCount, "- ---"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.time, c.info, c.mode, c.protocol), c.expected) << c.what;
}

TEST(FbxTime, TextFormsRoundTrip)
{
    const struct {
        const char* text;
        int protocol;
        int frames;
    } cases[] = {{"01:02:03;04", FbxTime::eSMPTE, 4}, {"000:00:10:15", FbxTime::eSMPTE, 15}, {"17", FbxTime::eFrameCount, 17}};
    for (const auto& c : cases) {
        FbxTime time;
        ASSERT_TRUE(time.SetTimeString(c.text, FbxTime::eFrames30, c.protocol)) << c.text;
        char buffer[100];
        FbxTime again;
        ASSERT_TRUE(again.SetTimeString(time.GetTimeString(buffer, sizeof buffer, FbxTime::eFrames, FbxTime::eFrames30,
                                                           c.protocol),
                                        FbxTime::eFrames30, c.protocol))
            << buffer;
        EXPECT_EQ(again, time) << c.text;
    }
    FbxTime half;
    ASSERT_TRUE(half.SetTimeString("01:02:03:04.5", FbxTime::eFrames30, FbxTime::eSMPTE));
    FbxTime whole;
    whole.SetTime(1, 2, 3, 4, 0, FbxTime::eFrames30);
    EXPECT_EQ((half - whole).Get(), 769769300LL);
}

TEST(FbxTime, MalformedTextLeavesTheTime)
{
    FbxTime time(5);
    for (const char* text : {"", "1/2", "0123456789012345678", "a:b"}) {
        EXPECT_FALSE(time.SetTimeString(text, FbxTime::eFrames30, FbxTime::eSMPTE)) << text;
        EXPECT_EQ(time.Get(), 5) << text;
    }
    EXPECT_FALSE(time.SetTimeString(nullptr));
}

TEST(FbxTime, BoundedBuffersStayTerminated)
{
    FbxTime time;
    time.SetTime(1, 2, 3, 4, 0, FbxTime::eFrames30);
    char buffer[6];
    std::memset(buffer, 'x', sizeof buffer);
    time.GetTimeString(buffer, sizeof buffer, FbxTime::eResidual, FbxTime::eFrames30, FbxTime::eSMPTE);
    EXPECT_EQ(std::strlen(buffer), 5u);
    char list[10];
    FbxTime::GetTimeModeNameList(list, sizeof list, FbxTime::eSMPTE);
    EXPECT_LT(std::strlen(list), sizeof list);
}

TEST(FbxTime, ModeTable)
{
    EXPECT_EQ(FbxTime::GetTimeModeFromName("NTSC Drop"), FbxTime::eNTSCDropFrame);
    EXPECT_EQ(FbxTime::GetTimeModeFromName("29.97 drop"), FbxTime::eNTSCDropFrame);
    EXPECT_EQ(FbxTime::GetTimeModeFromName("17"), FbxTime::eCustom);
    EXPECT_NE(FbxTime::GetTimeModeRate(FbxTime::eCustom), 17.0);
    EXPECT_EQ(FbxTime::GetTimeModeFromName("40"), FbxTime::eCustom);
    EXPECT_EQ(FbxTime::GetTimeModeRate(FbxTime::eCustom), 40.0);
    EXPECT_STREQ(FbxTime::GetTimeModeName(FbxTime::eCustom), "40");
    EXPECT_EQ(FbxTime::GetTimeModeFromFileNumber(1), FbxTime::eFrames24);
    EXPECT_EQ(FbxTime::GetTimeModeFromFileNumber(12), FbxTime::eFrames30);
    EXPECT_EQ(FbxTime::ConvertFrameRateToTimeMode(29.97, 0.01), FbxTime::eNTSCDropFrame);
    EXPECT_EQ(FbxTime::GetOneFrameValue(FbxTime::eFrames30Drop), 0);
    FbxTime time(1000);
    EXPECT_EQ(time.GetFrameCount(FbxTime::eFrames30Drop), 0);  // no division by a zero frame
}

TEST(FbxTimeSpan, InsideIntersectAndUnion)
{
    const FbxTimeSpan forward(FbxTime(10), FbxTime(20));
    EXPECT_TRUE(forward.IsInside(FbxTime(10)));
    EXPECT_FALSE(forward.IsInside(FbxTime(20)));
    const FbxTimeSpan backward(FbxTime(20), FbxTime(10));
    EXPECT_TRUE(backward.IsInside(FbxTime(10)));
    EXPECT_EQ(forward.Intersect(FbxTimeSpan(FbxTime(15), FbxTime(30))), FbxTimeSpan(FbxTime(15), FbxTime(20)));
    EXPECT_EQ(forward.Intersect(backward), FbxTimeSpan());
    EXPECT_EQ(forward.Intersect(FbxTimeSpan(FbxTime(25), FbxTime(30))), FbxTimeSpan());
    FbxTimeSpan merged = forward;
    merged.UnionAssign(FbxTimeSpan(FbxTime(5), FbxTime(12)));
    EXPECT_EQ(merged, FbxTimeSpan(FbxTime(5), FbxTime(20)));
}

} // namespace
} // namespace didido
