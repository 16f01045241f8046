#include "video/VxmFFmpegStream.h"

#include "video/FFmpegStreamState.h"

namespace VXMQST {

using Norvel::Esmira::Common::LMImageT;
using Norvel::Esmira::Common::LMRGBA;

VxmFFmpegStream::VxmFFmpegStream() : m_state(std::make_unique<FFmpegStreamState>()) {}

VxmFFmpegStream::~VxmFFmpegStream() = default;

bool VxmFFmpegStream::Open(const char* path, std::int32_t width, std::int32_t height,
                           std::int32_t bitrate, std::int32_t frameRate)
{
    return m_state->open(path, width, height, bitrate, frameRate);
}

bool VxmFFmpegStream::AddFrame(const LMImageT<LMRGBA>* image)
{
    if (!m_state->isOpen() || image == nullptr)
        return false;
    // The converter reads width * height pixels: a smaller image would be
    // read past its end, so a frame of another size is refused.
    const std::uint64_t width = m_state->width();
    const std::uint64_t height = m_state->height();
    if (image->GetWidth() != width || image->GetHeight() != height
        || image->GetDataSize() < width * height * sizeof(LMRGBA))
        return false;
    return m_state->addRgbaFrame(reinterpret_cast<const std::uint8_t*>(image->GetPixels()));
}

bool VxmFFmpegStream::Close()
{
    return m_state->close();
}

std::uint32_t VxmFFmpegStream::getWidth() const
{
    return m_state->width();
}

std::uint32_t VxmFFmpegStream::getHeight() const
{
    return m_state->height();
}

}  // namespace VXMQST
