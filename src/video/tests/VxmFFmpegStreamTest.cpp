#include "video/VxmFFmpegStream.h"

#include "TestFrames.h"
#include "VideoFileProbe.h"

#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using VXMQST::VxmFFmpegStream;
using namespace testframes;

constexpr int kGradientTolerance = 10;
constexpr int kSolidTolerance = 4;

class VideoWriterTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_scratch.file(name); }

    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_scratch.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes one frame per colour and closes; returns Close's result.
    static bool writeSolidVideo(const std::string& target, const std::vector<Rgb>& colours)
    {
        VxmFFmpegStream writer;
        if (!writer.Open(target.c_str(), 32, 16, -1, 60))
            return false;
        for (const Rgb& colour : colours) {
            const Image frame = solidFrame(32, 16, colour);
            writer.AddFrame(&frame);
        }
        return writer.Close();
    }

    static void expectSolidVideo(const std::string& target, const std::vector<Rgb>& colours)
    {
        const DecodedVideo video = decodeVideo(target, 60);
        ASSERT_TRUE(video.readable) << target;
        ASSERT_EQ(video.frameCount(), colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (const auto& [x, y] : {std::pair{0, 0}, {31, 15}, {16, 8}})
                EXPECT_LE(largestChannelError(sample(video.rgbaFrames[i], 32, x, y), colours[i]), kSolidTolerance)
                    << "frame " << i << " at " << x << "," << y;
    }

    platform::win::test::ScratchFolder m_scratch;
};

struct ContainerCase {
    const char* fileName;
    const char* containerPrefix;
    int width;
    int height;
    int frameRate;
    int frames;
};

// The machine's thread count drives frame threading, so the encoder holds
// frames back: cases with fewer frames than threads lose everything unless
// Close drains the encoder.
TEST_F(VideoWriterTest, MovingGradientRoundTripsThroughEachContainer)
{
    const ContainerCase cases[] = {
        {"turntable.avi", "avi", 64, 48, 60, 30},
        {"turntable.mkv", "matroska", 64, 48, 60, 3},
        {"keyframes.mov", "mov", 80, 64, 25, 12},
        {"odd.mkv", "matroska", 33, 17, 30, 4},
        {"even.mov", "mov", 34, 18, 60, 20},
        {"single.avi", "avi", 16, 16, 60, 1},
        {"tiny.avi", "avi", 1, 1, 60, 3},
    };
    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        const std::string target = path(c.fileName);
        VxmFFmpegStream writer;
        ASSERT_TRUE(writer.Open(target.c_str(), c.width, c.height, -1, c.frameRate));
        EXPECT_EQ(writer.getWidth(), std::uint32_t(c.width));
        EXPECT_EQ(writer.getHeight(), std::uint32_t(c.height));
        for (int i = 0; i < c.frames; ++i) {
            const Image frame = gradientFrame(c.width, c.height, i);
            EXPECT_TRUE(writer.AddFrame(&frame)) << "frame " << i;
        }
        ASSERT_TRUE(writer.Close());

        const DecodedVideo video = decodeVideo(target, c.frameRate);
        ASSERT_TRUE(video.readable);
        EXPECT_EQ(video.containerName.rfind(c.containerPrefix, 0), 0u) << video.containerName;
        EXPECT_EQ(video.videoStreams, 1);
        EXPECT_EQ(video.codecName, "mjpeg");
        EXPECT_EQ(video.pixelFormatName, "yuvj420p");
        EXPECT_EQ(video.width, c.width);
        EXPECT_EQ(video.height, c.height);
        if (c.frames > 1) {
            EXPECT_NEAR(video.frameRate, c.frameRate, 0.01);
        }
        ASSERT_EQ(video.frameCount(), std::size_t(c.frames));
        for (int i = 0; i < c.frames; ++i) {
            EXPECT_EQ(video.frameIndices[i], i);
            const int right = c.width - 1;
            const int bottom = c.height - 1;
            for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, bottom / 2}})
                EXPECT_LE(largestChannelError(sample(video.rgbaFrames[i], c.width, x, y),
                                              gradientColour(x, y, i, c.width, c.height)),
                          kGradientTolerance)
                    << "frame " << i << " at " << x << "," << y;
        }
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{c.fileName}) << "no temporary file is left";
        fs::remove(target);
    }
}

TEST_F(VideoWriterTest, SolidColoursKeepTheirColour)
{
    const std::vector<Rgb> colours = {{255, 0, 0},   {0, 255, 0},     {0, 0, 255},     {255, 255, 255},
                                      {0, 0, 0},     {128, 128, 128}, {255, 255, 0},   {40, 90, 200}};
    const std::string target = path("colours.mkv");
    ASSERT_TRUE(writeSolidVideo(target, colours));
    expectSolidVideo(target, colours);
}

struct OpenFailureCase {
    const char* label;
    const char* fileName;  // inside the test folder unless absolute; null for a null path
    int width;
    int height;
    int frameRate;
};

TEST_F(VideoWriterTest, BadArgumentsFailOpenAndLeaveNothingBehind)
{
    const OpenFailureCase cases[] = {
        {"unknown extension", "clip.xyz", 64, 48, 60},
        {"no extension", "clip", 64, 48, 60},
        {"audio-only container", "clip.wav", 64, 48, 60},
        {"missing folder", "no/such/folder/clip.avi", 64, 48, 60},
        {"folder nobody may write", "/proc/clip.avi", 64, 48, 60},
        {"empty name", "", 64, 48, 60},
        {"null path", nullptr, 64, 48, 60},
        {"zero width", "clip.avi", 0, 48, 60},
        {"zero height", "clip.avi", 64, 0, 60},
        {"negative width", "clip.avi", -64, 48, 60},
        {"wider than JPEG allows", "clip.avi", 65536, 8, 60},
        {"zero frame rate", "clip.avi", 64, 48, 0},
        {"negative frame rate", "clip.avi", 64, 48, -60},
    };
    for (const OpenFailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string target;
        if (c.fileName != nullptr)
            target = c.fileName[0] == '/' ? std::string(c.fileName) : path(c.fileName);
        VxmFFmpegStream writer;
        EXPECT_FALSE(writer.Open(c.fileName != nullptr ? target.c_str() : nullptr, c.width, c.height, -1,
                                 c.frameRate));
        // The one caller keeps feeding frames after a failed Open.
        const Image frame = solidFrame(64, 48, {10, 20, 30});
        EXPECT_FALSE(writer.AddFrame(&frame));
        EXPECT_FALSE(writer.Close()) << "no file was completed";
        EXPECT_TRUE(writer.Close()) << "a second Close has nothing to do";
        EXPECT_EQ(writer.getWidth(), 0u);
        EXPECT_TRUE(filesInFolder().empty());
    }
}

TEST_F(VideoWriterTest, RefusedFramesDoNotAdvanceTheTimestamps)
{
    const std::string target = path("refused.avi");
    VxmFFmpegStream writer;
    ASSERT_TRUE(writer.Open(target.c_str(), 32, 16, -1, 60));
    const Image frame0 = gradientFrame(32, 16, 0);
    const Image frame1 = gradientFrame(32, 16, 1);
    const Image frame2 = gradientFrame(32, 16, 2);
    const Image tooWide = gradientFrame(33, 16, 5);
    const Image tooShort = gradientFrame(32, 15, 5);
    const Image empty(0, 0);

    EXPECT_TRUE(writer.AddFrame(&frame0));
    EXPECT_FALSE(writer.AddFrame(nullptr));
    EXPECT_FALSE(writer.AddFrame(&tooWide));
    EXPECT_FALSE(writer.AddFrame(&tooShort));
    EXPECT_FALSE(writer.AddFrame(&empty));
    EXPECT_TRUE(writer.AddFrame(&frame1));
    EXPECT_TRUE(writer.AddFrame(&frame2));
    ASSERT_TRUE(writer.Close());

    const DecodedVideo video = decodeVideo(target, 60);
    ASSERT_EQ(video.frameCount(), 3u);
    EXPECT_EQ(video.frameIndices, (std::vector<std::int64_t>{0, 1, 2}));
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(largestChannelError(sample(video.rgbaFrames[i], 32, 16, 8), gradientColour(16, 8, i, 32, 16)),
                  kGradientTolerance);
}

TEST_F(VideoWriterTest, LifecycleOfOneWriter)
{
    VxmFFmpegStream writer;
    const Image frame = solidFrame(32, 16, {200, 100, 50});
    EXPECT_FALSE(writer.AddFrame(&frame)) << "not open yet";
    EXPECT_TRUE(writer.Close()) << "closing an unopened writer does nothing";
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(writer.getWidth(), 0u);
    EXPECT_EQ(writer.getHeight(), 0u);

    const std::string first = path("first.avi");
    ASSERT_TRUE(writer.Open(first.c_str(), 32, 16, -1, 60));
    EXPECT_FALSE(writer.Open(path("second.avi").c_str(), 32, 16, -1, 60)) << "already open";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(writer.AddFrame(&frame));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(writer.getWidth(), 0u);
    EXPECT_EQ(writer.getHeight(), 0u);
    EXPECT_EQ(decodeVideo(first, 60).frameCount(), 3u);

    // A closed writer opens again, with timestamps from 0.
    const std::string second = path("second.mkv");
    ASSERT_TRUE(writer.Open(second.c_str(), 32, 16, 0, 60));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(writer.AddFrame(&frame));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(decodeVideo(second, 60).frameIndices, (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"first.avi", "second.mkv"}));
}

TEST_F(VideoWriterTest, TheTargetChangesOnlyWhenCloseCompletesTheFile)
{
    const std::string target = path("export.avi");
    const std::vector<Rgb> good = {{255, 0, 0}, {250, 0, 0}};
    ASSERT_TRUE(writeSolidVideo(target, good));

    VxmFFmpegStream writer;
    ASSERT_TRUE(writer.Open(target.c_str(), 32, 16, -1, 60));
    const Image blue = solidFrame(32, 16, {0, 0, 255});
    for (int i = 0; i < 5; ++i)
        writer.AddFrame(&blue);
    expectSolidVideo(target, good);  // still the earlier file while writing
    ASSERT_TRUE(writer.Close());
    expectSolidVideo(target, std::vector<Rgb>(5, {0, 0, 255}));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"export.avi"});
}

TEST_F(VideoWriterTest, AnAbandonedWriterLeavesTheEarlierFile)
{
    const std::string target = path("export.mkv");
    const std::vector<Rgb> good = {{0, 255, 0}};
    ASSERT_TRUE(writeSolidVideo(target, good));
    {
        VxmFFmpegStream writer;
        ASSERT_TRUE(writer.Open(target.c_str(), 32, 16, -1, 60));
        const Image frame = solidFrame(32, 16, {0, 0, 0});
        writer.AddFrame(&frame);
    }  // destroyed without Close
    expectSolidVideo(target, good);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"export.mkv"});
}

// Caps the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

TEST_F(VideoWriterTest, AFailedWriteIsReportedAndKeepsTheEarlierFile)
{
    const std::string target = path("export.mov");
    const std::vector<Rgb> good = {{0, 0, 255}, {0, 0, 250}};
    ASSERT_TRUE(writeSolidVideo(target, good));

    VxmFFmpegStream writer;
    bool closed = true;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(writer.Open(target.c_str(), 64, 48, -1, 60));
        for (int i = 0; i < 20; ++i) {
            const Image frame = gradientFrame(64, 48, i);
            writer.AddFrame(&frame);
        }
        closed = writer.Close();
    }
    EXPECT_FALSE(closed);
    expectSolidVideo(target, good);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"export.mov"});
}

TEST_F(VideoWriterTest, ATargetThatIsAFolderFailsAtClose)
{
    const std::string target = path("taken.avi");
    fs::create_directory(target);
    fs::create_directory(path("taken.avi/inside"));
    VxmFFmpegStream writer;
    ASSERT_TRUE(writer.Open(target.c_str(), 32, 16, -1, 60));
    const Image frame = solidFrame(32, 16, {1, 2, 3});
    EXPECT_TRUE(writer.AddFrame(&frame));
    EXPECT_FALSE(writer.Close());
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"taken.avi"});
}

}  // namespace
