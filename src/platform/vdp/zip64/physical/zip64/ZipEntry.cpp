#include "platform/vdp/zip64/physical/zip64/ZipEntry.h"

#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {

const char* ZipEntry::getName() const { return m_block->getFileName(); }
std::uint64_t ZipEntry::getDataOffset() const { return m_block->getDataStart(); }
std::uint64_t ZipEntry::getDataSize() const { return m_block->getDataSize(); }
int ZipEntry::getCompressionOption() const { return m_block->flags & 0x6; }

int ZipEntry::getCompressionMethod() const
{
    const int method = m_block->compressionMethod;
    if (method != 0 && method != 8 && method != 9)
        VDP_RAISE(Exception, L"Compression method stored in zip local file header is not supported!",
                  "norvel::platform::zip64::ZipEntry::getCompressionMethod", "src/physical/zip64/ZipEntry");
    return method;
}

std::uint64_t ZipEntry::getCompressedSize() const { return m_block->getCompressedSize64(); }
std::uint64_t ZipEntry::getUncompressedSize() const { return m_block->getUncompressedSize64(); }
std::uint32_t ZipEntry::getCRC32() const { return m_block->getCRC32(); }

} // namespace norvel::platform::zip64
