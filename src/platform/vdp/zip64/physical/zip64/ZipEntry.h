#pragma once

#include "platform/vdp/zip64/physical/zip64/IZipEntry.h"

namespace norvel::platform::zip64 {

class ZipArchive;
class ZipLocalFileBlock;

// The handle of one entry that the archive hands out; owns nothing.
class ZipEntry final : public IZipEntry {
public:
    ZipEntry(ZipArchive* archive, ZipLocalFileBlock* block) : m_archive(archive), m_block(block) {}

    const char* getName() const override;
    std::uint64_t getDataOffset() const override;
    std::uint64_t getDataSize() const override;
    int getCompressionOption() const override;
    int getCompressionMethod() const override;
    std::uint64_t getCompressedSize() const override;
    std::uint64_t getUncompressedSize() const override;
    std::uint32_t getCRC32() const override;

    ZipLocalFileBlock* getBlock() const { return m_block; }
    ZipArchive* getArchive() const { return m_archive; }

private:
    ZipArchive* m_archive;
    ZipLocalFileBlock* m_block;
};

} // namespace norvel::platform::zip64
