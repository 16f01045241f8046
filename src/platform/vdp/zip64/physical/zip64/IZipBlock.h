#pragma once

#include <cstdint>

namespace norvel::platform::zip64 {

// Block signatures (and the raw block's kind tag, never written).
enum : std::uint32_t {
    kLocalFileHeaderSignature = 0x04034B50,
    kCentralFileHeaderSignature = 0x02014B50,
    kEndOfCentralDirSignature = 0x06054B50,
    kZip64EndOfCentralDirSignature = 0x06064B50,
    kZip64LocatorSignature = 0x07064B50,
    kDataDescriptorSignature = 0x08074B50,
    kRawBlockTag = 0x02014C48,
};

// One run of bytes of an archive file, as the block manager lists it.
class IZipBlock {
public:
    virtual void shiftPosition(std::uint64_t delta) = 0;
    virtual void save() = 0;
    virtual void load() = 0;
    virtual void preSaveRefresh() = 0;
    virtual std::uint64_t getPosition() const = 0;
    virtual std::uint64_t getBlockSize() const = 0;
    // A block not loaded yet reports true; load does nothing unless it does.
    virtual bool isDirty() const = 0;
    virtual void setDirty() = 0;
    virtual std::uint32_t getSignature() const = 0;
    virtual ~IZipBlock() = default;
};

} // namespace norvel::platform::zip64
