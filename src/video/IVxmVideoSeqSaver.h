#pragma once

#include "platform/nvl/common/LMImageT.h"

#include <cstdint>

namespace VXMQST {

// Writes a sequence of equally sized RGBA images into one video file.
// Calling order: Open, any number of AddFrame, Close; a closed writer may be
// opened again. Every failure is reported by a false result only.
class IVxmVideoSeqSaver {
public:
    virtual ~IVxmVideoSeqSaver() = default;

    // path: narrow (UTF-8) file name whose extension selects the container.
    // bitrate: bits per second, negative for width * height * 8.
    virtual bool Open(const char* path, std::int32_t width, std::int32_t height,
                      std::int32_t bitrate, std::int32_t frameRate) = 0;
    // image: packed RGBA pixels of the size given to Open, first row at the top.
    virtual bool AddFrame(
        const Norvel::Esmira::Common::LMImageT<Norvel::Esmira::Common::LMRGBA>* image) = 0;
    // True when the file was completed (or nothing was open).
    virtual bool Close() = 0;
    virtual std::uint32_t getWidth() const = 0;
    virtual std::uint32_t getHeight() const = 0;
};

}  // namespace VXMQST
