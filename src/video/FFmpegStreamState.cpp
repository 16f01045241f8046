#include "video/FFmpegStreamState.h"

#include "video/VideoBitrate.h"

#include <cstring>
#include <string>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace VXMQST {
namespace {

constexpr int kFrameBufferAlignment = 32;
constexpr int kRgbaBytesPerPixel = 4;

}  // namespace

FFmpegStreamState::~FFmpegStreamState()
{
    releaseAll();
    m_outputFile.discard();
}

bool FFmpegStreamState::open(const char* path, std::int32_t width, std::int32_t height,
                             std::int32_t bitrate, std::int32_t frameRate)
{
    if (m_headerWritten)
        return false;  // the open file must be closed first
    // Leftovers of an earlier failed open that was never closed.
    releaseAll();
    m_outputFile.discard();

    m_openAttempted = true;
    if (path == nullptr || *path == '\0' || width <= 0 || height <= 0 || frameRate <= 0)
        return false;
    const std::int64_t effectiveBitrate = effectiveVideoBitrate(width, height, bitrate);
    if (!createContainer(path) || !addVideoStream(width, height, effectiveBitrate, frameRate)
        || !openOutputFile(path))
        return false;
    m_headerWritten = avformat_write_header(m_container, nullptr) >= 0;
    return m_headerWritten;
}

bool FFmpegStreamState::createContainer(const char* path)
{
    // No format and no format name: FFmpeg picks the container from the file name.
    AVFormatContext* container = nullptr;
    if (avformat_alloc_output_context2(&container, nullptr, nullptr, path) < 0 || container == nullptr)
        return false;
    m_container = container;
    m_outputFormat = container->oformat;
    // Containers that cannot carry Motion JPEG at all (audio-only ones) are
    // refused here rather than producing an unreadable file.
    return avformat_query_codec(m_outputFormat, AV_CODEC_ID_MJPEG, FF_COMPLIANCE_NORMAL) != 0;
}

bool FFmpegStreamState::addVideoStream(std::int32_t width, std::int32_t height, std::int64_t bitrate,
                                       std::int32_t frameRate)
{
    m_encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (m_encoder == nullptr || m_encoder->type != AVMEDIA_TYPE_VIDEO)
        return false;
    m_stream = avformat_new_stream(m_container, nullptr);
    if (m_stream == nullptr)
        return false;
    m_stream->id = static_cast<int>(m_container->nb_streams) - 1;
    return openEncoder(width, height, bitrate, frameRate) && createConverterAndFrame(width, height);
}

bool FFmpegStreamState::openEncoder(std::int32_t width, std::int32_t height, std::int64_t bitrate,
                                    std::int32_t frameRate)
{
    m_codecContext = avcodec_alloc_context3(m_encoder);
    if (m_codecContext == nullptr)
        return false;
    AVCodecContext& codec = *m_codecContext;
    codec.codec_id = AV_CODEC_ID_MJPEG;
    codec.bit_rate = bitrate;
    codec.width = width;
    codec.height = height;
    m_stream->time_base = AVRational{1, frameRate};
    codec.time_base = m_stream->time_base;
    codec.framerate = AVRational{frameRate, 1};
    codec.gop_size = frameRate;
    codec.pix_fmt = m_encoderPixelFormat;
    codec.color_range = AVCOL_RANGE_JPEG;
    // 0 when the machine cannot tell, which leaves the choice to the encoder.
    codec.thread_count = static_cast<int>(std::thread::hardware_concurrency());
    codec.thread_type = FF_THREAD_FRAME;
    codec.slices = 1;
    codec.qmax = 1;
    codec.qmin = 1;
    if (m_outputFormat->flags & AVFMT_GLOBALHEADER)
        codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m_codecContext, m_encoder, nullptr) < 0)
        return false;
    if (avcodec_parameters_from_context(m_stream->codecpar, m_codecContext) < 0)
        return false;
    m_stream->avg_frame_rate = codec.framerate;
    return true;
}

bool FFmpegStreamState::createConverterAndFrame(std::int32_t width, std::int32_t height)
{
    // Same size on both sides: the converter only changes the colour model.
    // Full horizontal chroma input: without it the last chroma column of an
    // odd-width frame is averaged with samples outside the picture.
    m_converter = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, m_encoderPixelFormat,
                                 SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
    if (m_converter == nullptr)
        return false;
    m_frame = av_frame_alloc();
    m_rgbaStaging = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (m_frame == nullptr || m_rgbaStaging == nullptr || m_packet == nullptr)
        return false;
    m_frame->format = m_encoderPixelFormat;
    m_frame->width = width;
    m_frame->height = height;
    m_frame->color_range = AVCOL_RANGE_JPEG;
    m_rgbaStaging->format = AV_PIX_FMT_RGBA;
    m_rgbaStaging->width = width;
    m_rgbaStaging->height = height;
    if (av_frame_get_buffer(m_frame, kFrameBufferAlignment) < 0
        || av_frame_get_buffer(m_rgbaStaging, kFrameBufferAlignment) < 0)
        return false;
    // Defined padding: the vector code reads it, although the results drop it.
    std::memset(m_rgbaStaging->buf[0]->data, 0, m_rgbaStaging->buf[0]->size);
    return true;
}

bool FFmpegStreamState::needsFile() const
{
    return m_outputFormat != nullptr && !(m_outputFormat->flags & AVFMT_NOFILE);
}

bool FFmpegStreamState::openOutputFile(const char* path)
{
    if (!needsFile())
        return true;
    if (!m_outputFile.create(path))
        return false;
    // The explicit protocol keeps a name such as "a:b.avi" a local file.
    const std::string url = "file:" + m_outputFile.writePath();
    return avio_open(&m_container->pb, url.c_str(), AVIO_FLAG_WRITE) >= 0;
}

bool FFmpegStreamState::addRgbaFrame(const std::uint8_t* pixels)
{
    if (!m_headerWritten || pixels == nullptr)
        return false;
    if (av_frame_make_writable(m_frame) < 0) {
        m_frameLost = true;
        return false;
    }
    const bool converted = convertToEncoderFrame(pixels);
    // The index advances whether or not a packet follows, so timestamps stay
    // in step with the frames handed over.
    m_frame->pts = m_nextFrameIndex++;
    if (!converted || avcodec_send_frame(m_codecContext, m_frame) < 0 || !writePendingPackets(false)) {
        m_frameLost = true;
        return false;
    }
    return true;
}

bool FFmpegStreamState::convertToEncoderFrame(const std::uint8_t* pixels)
{
    const int width = m_codecContext->width;
    const int height = m_codecContext->height;
    av_image_copy_plane(m_rgbaStaging->data[0], m_rgbaStaging->linesize[0], pixels, width * kRgbaBytesPerPixel,
                        width * kRgbaBytesPerPixel, height);
    const int rowsWritten = sws_scale(m_converter, m_rgbaStaging->data, m_rgbaStaging->linesize, 0, height,
                                      m_frame->data, m_frame->linesize);
    return rowsWritten == height;
}

bool FFmpegStreamState::writePendingPackets(bool flushing)
{
    for (;;) {
        const int received = avcodec_receive_packet(m_codecContext, m_packet);
        if (received == AVERROR(EAGAIN))
            return !flushing;  // the encoder holds the rest back for now
        if (received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        if (m_packet->duration == 0)
            m_packet->duration = 1;  // one frame, so the last frame keeps its length
        // The muxer may have changed the stream time base when it wrote the header.
        av_packet_rescale_ts(m_packet, m_codecContext->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        const int written = av_interleaved_write_frame(m_container, m_packet);
        av_packet_unref(m_packet);
        if (written < 0 || (m_container->pb != nullptr && m_container->pb->error < 0))
            return false;
    }
}

bool FFmpegStreamState::finishStream()
{
    bool complete = !m_frameLost;
    // Drain what frame threading still holds: those frames belong in the file.
    if (avcodec_send_frame(m_codecContext, nullptr) < 0 || !writePendingPackets(true))
        complete = false;
    if (av_write_trailer(m_container) < 0)
        complete = false;
    if (m_container->pb != nullptr && m_container->pb->error < 0)
        complete = false;
    return complete;
}

bool FFmpegStreamState::close()
{
    if (!m_openAttempted)
        return true;  // never opened, or already closed
    bool complete = m_headerWritten && finishStream();
    complete = releaseAll() && complete;
    if (m_outputFile.isActive()) {
        if (complete)
            complete = m_outputFile.commit();
        else
            m_outputFile.discard();
    }
    return complete;
}

bool FFmpegStreamState::releaseAll()
{
    bool closedCleanly = true;
    avcodec_free_context(&m_codecContext);
    av_frame_free(&m_frame);
    av_frame_free(&m_rgbaStaging);
    av_packet_free(&m_packet);
    sws_freeContext(m_converter);
    m_converter = nullptr;
    if (m_container != nullptr && needsFile() && m_container->pb != nullptr)
        closedCleanly = avio_closep(&m_container->pb) >= 0;
    avformat_free_context(m_container);
    m_container = nullptr;
    m_outputFormat = nullptr;
    m_encoder = nullptr;
    m_stream = nullptr;
    m_nextFrameIndex = 0;
    m_openAttempted = false;
    m_headerWritten = false;
    m_frameLost = false;
    return closedCleanly;
}

std::uint32_t FFmpegStreamState::width() const
{
    return m_codecContext != nullptr ? static_cast<std::uint32_t>(m_codecContext->width) : 0;
}

std::uint32_t FFmpegStreamState::height() const
{
    return m_codecContext != nullptr ? static_cast<std::uint32_t>(m_codecContext->height) : 0;
}

}  // namespace VXMQST
