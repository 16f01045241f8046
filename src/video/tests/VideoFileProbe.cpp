#include "VideoFileProbe.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace {

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

std::uint8_t clampToByte(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Full-range BT.601, the colour model of JPEG, computed here rather than with
// swscale so that the check does not share the writer's converter.
std::vector<std::uint8_t> toRgba(const AVFrame& frame)
{
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    if (format == nullptr || format->nb_components < 3 || (format->flags & AV_PIX_FMT_FLAG_RGB)
        || !(format->flags & AV_PIX_FMT_FLAG_PLANAR))
        return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frame.width) * frame.height * 4);
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* luma = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
        const int chromaRow = y >> format->log2_chroma_h;
        const std::uint8_t* cb = frame.data[1] + static_cast<std::ptrdiff_t>(chromaRow) * frame.linesize[1];
        const std::uint8_t* cr = frame.data[2] + static_cast<std::ptrdiff_t>(chromaRow) * frame.linesize[2];
        for (int x = 0; x < frame.width; ++x) {
            const double l = luma[x];
            const double u = cb[x >> format->log2_chroma_w] - 128.0;
            const double v = cr[x >> format->log2_chroma_w] - 128.0;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
            out[0] = clampToByte(l + 1.402 * v);
            out[1] = clampToByte(l - 0.344136 * u - 0.714136 * v);
            out[2] = clampToByte(l + 1.772 * u);
            out[3] = 255;
        }
    }
    return rgba;
}

void collectFrames(AVCodecContext& decoder, AVFrame& frame, const AVStream& stream, int frameRate,
                   DecodedVideo& video)
{
    while (avcodec_receive_frame(&decoder, &frame) >= 0) {
        video.frameIndices.push_back(
            av_rescale_q(frame.best_effort_timestamp, stream.time_base, AVRational{1, frameRate}));
        video.rgbaFrames.push_back(toRgba(frame));
        av_frame_unref(&frame);
    }
}

}  // namespace

DecodedVideo decodeVideo(const std::string& path, int expectedFrameRate)
{
    DecodedVideo video;
    AVFormatContext* rawInput = nullptr;
    if (avformat_open_input(&rawInput, path.c_str(), nullptr, nullptr) < 0)
        return video;
    std::unique_ptr<AVFormatContext, InputCloser> input(rawInput);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return video;
    video.containerName = input->iformat->name;
    for (unsigned i = 0; i < input->nb_streams; ++i)
        video.videoStreams += input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    const int streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return video;
    AVStream& stream = *input->streams[streamIndex];
    const AVCodecParameters& parameters = *stream.codecpar;
    video.codecName = avcodec_get_name(parameters.codec_id);
    const char* pixelFormat = av_get_pix_fmt_name(static_cast<AVPixelFormat>(parameters.format));
    video.pixelFormatName = pixelFormat != nullptr ? pixelFormat : "";
    video.fullRange = parameters.color_range == AVCOL_RANGE_JPEG;
    video.width = parameters.width;
    video.height = parameters.height;
    video.frameRate = av_q2d(av_guess_frame_rate(input.get(), &stream, nullptr));

    const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (codec == nullptr || !decoder || avcodec_parameters_to_context(decoder.get(), &parameters) < 0
        || avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return video;
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            collectFrames(*decoder, *frame, stream, expectedFrameRate, video);
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(decoder.get(), nullptr);
    collectFrames(*decoder, *frame, stream, expectedFrameRate, video);
    video.readable = true;
    return video;
}
