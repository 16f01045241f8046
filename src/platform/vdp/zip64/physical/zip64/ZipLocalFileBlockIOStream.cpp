#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"

#include <limits>

#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipLocalFileBlockIOStream";
}

ZipLocalFileBlockIOStream::ZipLocalFileBlockIOStream(ZipLocalFileBlock* block, ZipDataBlockManager* manager)
    : m_initialDataStart(block->getDataStart()), m_initialDataSize(block->getDataSize()),
      m_dataStart(block->getDataStart()), m_dataSize(block->getDataSize()), m_crc32(block->getCRC32()),
      m_compressedSize(block->getCompressedSize64()), m_uncompressedSize(block->getUncompressedSize64()),
      m_manager(manager), m_block(block)
{
    if (ZipCentralDir* directory = manager->getCentralDir())
        if (ZipCentralFileHeader* header = directory->findCentralFileHeader(block->getFileName()))
            header->getDeflateIndex(m_deflateIndex);
}

void ZipLocalFileBlockIOStream::clearDeflateIndex()
{
    if (!m_deflateIndex.empty())
        m_indexChanged = true;
    m_deflateIndex.clear();
}

void ZipLocalFileBlockIOStream::checkBounds(const void* buffer, std::uint64_t offset, std::uint64_t count,
                                            const wchar_t* overflow, const char* method) const
{
    if (!buffer)
        VDP_RAISE(Exception, L"Argument pBuffer can't be null!", method, kSource);
    if (count / 2 + offset / 2 > std::uint64_t(std::numeric_limits<std::int64_t>::max()) / 2)
        VDP_RAISE(Exception, overflow, method, kSource);
}

std::uint64_t ZipLocalFileBlockIOStream::read(void* buffer, std::uint64_t filePosition, std::uint64_t count)
{
    if (count == 0)
        return 0;
    checkBounds(buffer, filePosition, count, L"number of bytes to read will go beyond stream bondary!",
                "norvel::platform::zip64::ZipLocalFileBlockIOStream::read");
    const std::uint64_t got = m_manager->readAt(buffer, filePosition, count);
    m_position = filePosition + got;
    return got;
}

std::uint64_t ZipLocalFileBlockIOStream::rseek(std::uint64_t position)
{
    m_manager->readSeek(position);
    return m_position = position;
}

std::uint64_t ZipLocalFileBlockIOStream::wseek(std::uint64_t position)
{
    m_manager->writeSeek(position);
    return m_position = position;
}

void ZipLocalFileBlockIOStream::setWriteMode(int mode)
{
    if (mode != 1 && mode != 2)
        VDP_RAISE(Exception, L"edit mode is not supported!",
                  "norvel::platform::zip64::ZipLocalFileBlockIOStream::setWriteMode", kSource);
    m_writeMode = mode;
}

std::uint64_t ZipLocalFileBlockIOStream::write(const void* buffer, std::uint64_t dataOffset, std::uint64_t count)
{
    if (count == 0)
        return 0;
    checkBounds(buffer, dataOffset, count, L"number of bytes to write will go beyond stream bondary!",
                "norvel::platform::zip64::ZipLocalFileBlockIOStream::write");
    if (m_writeMode == 0)
        VDP_RAISE(Exception, L"Not implemented", "norvel::platform::zip64::ZipLocalFileBlockIOStream::write",
                  kSource);
    if (m_writeMode == 1 && !m_placementDecided)
        decidePlacement();
    if (m_writeMode == 2)
        writeAppend(buffer, dataOffset, count);
    else
        writeInPlace(buffer, dataOffset, count);
    m_modified = true;
    return count;
}

void ZipLocalFileBlockIOStream::writeAppend(const void* buffer, std::uint64_t dataOffset, std::uint64_t count)
{
    m_manager->moveLocalBlockToEnd(m_block);
    m_dataStart = m_block->getPosition() + m_block->headerLength();
    m_manager->writeBytesAt(m_dataStart + dataOffset, buffer, count);
    m_manager->flush();
    const std::uint64_t descriptor = m_block->hasDescriptor() ? m_block->getDescriptor()->length : 0;
    const std::uint64_t end = m_block->getPosition() + m_block->headerLength() + dataOffset + count + descriptor;
    m_block->setDataEnd(end - descriptor - 1);
    m_manager->getCentralDir()->setPosition(end);
    m_block->setBlockSize(end - m_block->getPosition());
    m_position += count;
}

void ZipLocalFileBlockIOStream::writeInPlace(const void* buffer, std::uint64_t dataOffset, std::uint64_t count)
{
    m_dataStart = m_block->getPosition() + m_block->headerLength();
    m_manager->writeBytesAt(m_dataStart + dataOffset, buffer, count);
    m_manager->flush();
    const std::uint64_t descriptor = m_block->hasDescriptor() ? m_block->getDescriptor()->length : 0;
    m_block->setBlockSize(m_block->headerLength() + dataOffset + count + descriptor);
    m_block->setDataEnd(m_block->getPosition() + m_block->headerLength() + dataOffset + count - 1);
    m_position += count;
}

void ZipLocalFileBlockIOStream::decidePlacement()
{
    const std::uint64_t u = m_uncompressedSize;
    const std::uint64_t h = m_block->headerLength();
    const std::uint64_t worst = u + 5 * (u / 16384) + (u % 16384 ? 11 : 6);
    m_placementDecided = true;
    if (m_block->getBlockSize() >= h && m_block->getBlockSize() - h >= worst)
        return; // fits where it is
    const std::uint64_t blockEnd = m_block->getPosition() + m_block->getBlockSize();
    const std::uint64_t needed = h + worst;
    const ZipDataBlockManager::FreeRangeMap ranges = m_manager->collectFreeRanges();
    std::uint64_t bestStart = 0, bestSpare = 0;
    bool found = false;
    for (const auto& [start, last] : ranges) {
        const std::uint64_t length = last - start + 1;
        if (start == blockEnd && m_block->getBlockSize() + length >= needed) {
            const std::uint64_t lastNeeded = m_block->getPosition() + needed - 1;
            if (last == lastNeeded)
                m_manager->claimFreeRange(start);
            else
                m_manager->shrinkFreeRange(start, lastNeeded + 1);
            return; // grows into the free bytes behind it
        }
        if (length >= needed && (!found || length - needed >= bestSpare)) {
            found = true;
            bestStart = start;
            bestSpare = length - needed;
        }
    }
    if (!found) {
        m_writeMode = 2;
        return;
    }
    m_block->setPositionDirty(bestStart);
    m_dataStart = bestStart + h;
    if (bestSpare == 0)
        m_manager->claimFreeRange(bestStart);
    else
        m_manager->shrinkFreeRange(bestStart, bestStart + needed);
}

} // namespace norvel::platform::zip64
