#pragma once

#include "video/IVxmVideoSeqSaver.h"

#include <memory>

namespace VXMQST {

class FFmpegStreamState;

// Encodes RGBA frames as Motion JPEG (full-range YUV 4:2:0, quantizer 1) into
// a container chosen from the file name. The file is written under a
// temporary name beside the target and moved into place by a successful Close.
class VxmFFmpegStream : public IVxmVideoSeqSaver {
public:
    VxmFFmpegStream();
    // Releases what is still held; a file that was not closed is abandoned
    // and any earlier file at its path is left untouched.
    ~VxmFFmpegStream() override;
    VxmFFmpegStream(const VxmFFmpegStream&) = delete;
    VxmFFmpegStream& operator=(const VxmFFmpegStream&) = delete;

    // False when already open or when any step fails; Close releases what a
    // failed Open left behind.
    bool Open(const char* path, std::int32_t width, std::int32_t height, std::int32_t bitrate,
              std::int32_t frameRate) override;
    // True when the encoder took the frame and every packet it gave back was
    // written. False, without touching the encoder, when not open, for a null
    // image or for an image whose size differs from the one given to Open.
    bool AddFrame(
        const Norvel::Esmira::Common::LMImageT<Norvel::Esmira::Common::LMRGBA>* image) override;
    // Drains the encoder, writes the trailer and moves the file into place.
    // True when that completed with no frame lost, or when nothing was open.
    bool Close() override;
    std::uint32_t getWidth() const override;
    std::uint32_t getHeight() const override;

private:
    std::unique_ptr<FFmpegStreamState> m_state;
};

}  // namespace VXMQST
