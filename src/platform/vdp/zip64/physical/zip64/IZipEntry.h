#pragma once

#include <cstdint>

namespace norvel::platform::zip64 {

class IZipEntry {
public:
    enum teWriteMode : int { eNone = 0, eAuto = 1, eAppend = 2 };

    virtual ~IZipEntry() = default;
    virtual const char* getName() const = 0;
    virtual std::uint64_t getDataOffset() const = 0;
    virtual std::uint64_t getDataSize() const = 0;
    virtual int getCompressionOption() const = 0;
    virtual int getCompressionMethod() const = 0;
    virtual std::uint64_t getCompressedSize() const = 0;
    virtual std::uint64_t getUncompressedSize() const = 0;
    virtual std::uint32_t getCRC32() const = 0;
};

} // namespace norvel::platform::zip64
