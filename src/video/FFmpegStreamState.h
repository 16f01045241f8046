#pragma once

#include "platform/win/ReplacementFile.h"

#include <cstdint>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVOutputFormat;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace VXMQST {

// The FFmpeg side of the video writer: one Motion JPEG stream in a container
// chosen from the file name, fed with packed RGBA pictures.
// Not thread-safe: one thread drives it from open to close.
class FFmpegStreamState {
public:
    FFmpegStreamState() = default;
    // Releases everything still held; a file that was not closed is abandoned.
    ~FFmpegStreamState();
    FFmpegStreamState(const FFmpegStreamState&) = delete;
    FFmpegStreamState& operator=(const FFmpegStreamState&) = delete;

    bool open(const char* path, std::int32_t width, std::int32_t height, std::int32_t bitrate,
              std::int32_t frameRate);
    bool isOpen() const { return m_headerWritten; }
    // pixels: width * height RGBA pixels of the opened size, rows packed.
    bool addRgbaFrame(const std::uint8_t* pixels);
    bool close();

    std::uint32_t width() const;
    std::uint32_t height() const;
    std::int64_t nextFrameIndex() const { return m_nextFrameIndex; }

private:
    bool createContainer(const char* path);
    bool addVideoStream(std::int32_t width, std::int32_t height, std::int64_t bitrate,
                        std::int32_t frameRate);
    bool openEncoder(std::int32_t width, std::int32_t height, std::int64_t bitrate,
                     std::int32_t frameRate);
    bool createConverterAndFrame(std::int32_t width, std::int32_t height);
    bool openOutputFile(const char* path);
    bool needsFile() const;

    bool convertToEncoderFrame(const std::uint8_t* pixels);
    bool writePendingPackets(bool flushing);
    bool finishStream();
    bool releaseAll();

    // Borrowed from FFmpeg, never freed.
    const AVOutputFormat* m_outputFormat = nullptr;
    AVFormatContext* m_container = nullptr;
    // Borrowed from FFmpeg, never freed.
    const AVCodec* m_encoder = nullptr;
    AVCodecContext* m_codecContext = nullptr;
    // Belongs to the container.
    AVStream* m_stream = nullptr;
    // Presentation time of the next frame, in units of 1 / frame rate.
    std::int64_t m_nextFrameIndex = 0;
    AVFrame* m_frame = nullptr;
    SwsContext* m_converter = nullptr;
    const AVPixelFormat m_encoderPixelFormat = AV_PIX_FMT_YUVJ420P;

    // Padded copy of the caller's RGBA picture: the converter's vector code
    // reads a little past the end of its source rows.
    AVFrame* m_rgbaStaging = nullptr;
    AVPacket* m_packet = nullptr;
    platform::win::ReplacementFile m_outputFile;
    bool m_openAttempted = false;
    bool m_headerWritten = false;
    // Set once a frame handed to FFmpeg failed to reach the file.
    bool m_frameLost = false;
};

}  // namespace VXMQST
