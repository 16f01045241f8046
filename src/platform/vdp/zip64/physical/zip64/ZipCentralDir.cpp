#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/Zip64EndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/core/Exception.h"

#include <cstring>

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipCentralDir";
}

ZipCentralDir::~ZipCentralDir()
{
    for (ZipCentralFileHeader* header : m_headers)
        delete header;
    for (auto& [name, header] : m_removed)
        delete header;
}

void ZipCentralDir::load()
{
    if (!m_dirty)
        return;
    m_manager->loadZipEndOfCentralDir();
    ZipEndOfCentralDir* end = m_manager->getEndOfCentralDir();
    std::uint64_t offset = end->centralDirOffset;
    std::uint64_t count = end->totalEntries;
    std::uint64_t size = end->centralDirSize;
    std::uint64_t limit = end->getPosition(); // the directory ends before the end records
    if (m_manager->isZip64()) {
        m_manager->loadZip64EndOfCentralDirectoryLocator();
        m_manager->loadZip64EndOfCentralDirectory();
        Zip64EndOfCentralDir* record = m_manager->getZip64EndOfCentralDir();
        offset = record->centralDirOffset;
        count = record->totalEntries;
        size = record->centralDirSize;
        limit = record->getPosition();
    }
    if (offset > limit || size > limit - offset)
        VDP_RAISE_AT(IOException, L"Corrupted central directory: it does not lie before the end records",
                     m_manager->describe(end->getPosition()), "norvel::platform::zip64::ZipCentralDir::load", kSource);
    readCentralFileHeaders(offset, count, size);
}

void ZipCentralDir::readCentralFileHeaders(std::uint64_t offset, std::uint64_t count, std::uint64_t size)
{
    m_manager->setCurrentPosition(offset);
    if (size == 0) {
        m_offset = offset;
        m_size = 0;
        m_dirty = false;
        return;
    }
    // Each header takes at least 47 bytes, so the count is bounded by the
    // size, which the caller bounded by the file.
    if (count > size / 47)
        VDP_RAISE_AT(IOException,
                     L"Corrupted central directory: " + std::to_wstring(count) + L" headers cannot fit in " +
                         std::to_wstring(size) + L" bytes",
                     m_manager->describe(offset), "norvel::platform::zip64::ZipCentralDir::readCentralFileHeaders",
                     kSource);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    m_manager->readExact(bytes.data(), offset, size, "central directory");
    ByteCursor cursor(bytes.data(), bytes.size(), offset, m_manager->sourceName(), "central directory");
    m_headers.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        auto header = std::make_unique<ZipCentralFileHeader>();
        header->parseRecord(*m_manager, cursor);
        adoptHeader(std::move(header));
    }
    m_offset = offset;
    m_size = size;
    m_dirty = false;
}

void ZipCentralDir::adoptHeader(std::unique_ptr<ZipCentralFileHeader> header)
{
    ZipCentralFileHeader* kept = header.release();
    m_headers.push_back(kept);
    m_live.emplace(kept->getFileName(), kept);
}

ZipCentralFileHeader* ZipCentralDir::findCentralFileHeader(const char* name) const
{
    auto found = m_live.find(name);
    return found == m_live.end() ? nullptr : found->second;
}

ZipCentralFileHeader* ZipCentralDir::findRemovedCentralFileHeader(const char* name) const
{
    auto found = m_removed.find(name);
    return found == m_removed.end() ? nullptr : found->second;
}

std::uint32_t ZipCentralDir::removeCentralFileHeader(const char* name)
{
    auto found = m_live.find(name);
    if (found == m_live.end())
        return 0;
    ZipCentralFileHeader* header = found->second;
    m_live.erase(found);
    std::erase(m_headers, header);
    // A later header of the same name, unmapped so far, takes the name.
    for (ZipCentralFileHeader* other : m_headers)
        if (std::strcmp(other->getFileName(), header->getFileName()) == 0) {
            m_live.emplace(other->getFileName(), other);
            break;
        }
    if (auto old = m_removed.find(header->getFileName()); old != m_removed.end()) {
        ZipCentralFileHeader* previous = old->second;
        m_removed.erase(old);
        delete previous;
    }
    m_removed.emplace(header->getFileName(), header);
    const std::uint32_t length = header->getRecordLength();
    m_size -= length;
    m_offset += length;
    m_dirty = true;
    return length;
}

void ZipCentralDir::restoreCentralFileHeader(const char* name)
{
    auto found = m_removed.find(name);
    if (found == m_removed.end())
        return;
    ZipCentralFileHeader* header = found->second;
    m_removed.erase(found);
    m_headers.push_back(header);
    m_live.emplace(header->getFileName(), header);
    m_size += header->getRecordLength();
    m_dirty = true;
}

void ZipCentralDir::addCentralFileHeader(ZipLocalFileBlock& block)
{
    // One live header per name: a header of the same name is replaced.
    if (ZipCentralFileHeader* old = findCentralFileHeader(block.getFileName())) {
        m_live.erase(old->getFileName());
        std::erase(m_headers, old);
        m_size -= old->getRecordLength();
        delete old;
    }
    auto header = std::make_unique<ZipCentralFileHeader>();
    header->updateFromLocalFileBlock(block, *m_manager);
    m_size += header->getRecordLength();
    ZipCentralFileHeader* kept = header.release();
    m_headers.push_back(kept);
    m_live.emplace(kept->getFileName(), kept);
    m_dirty = true;
}

void ZipCentralDir::renameHeader(ZipCentralFileHeader* header, const char* name, std::uint16_t length)
{
    // The map's key is the header's own name buffer: unmap before it changes.
    std::erase_if(m_live, [header](const auto& item) { return item.second == header; });
    const std::int64_t before = header->getRecordLength();
    header->setFileName(name, length);
    m_size = static_cast<std::uint64_t>(static_cast<std::int64_t>(m_size) + header->getRecordLength() - before);
    m_live.emplace(header->getFileName(), header);
    m_dirty = true;
}

void ZipCentralDir::preSaveRefresh()
{
    if (m_offset > 0xFFFFFFFFull && !m_manager->isZip64())
        m_manager->switchToZip64();
    const ZipDataBlockManager::LocalBlockMap blocks = m_manager->localBlocks();
    for (auto& [name, block] : blocks) {
        ZipCentralFileHeader* header = findCentralFileHeader(name);
        if (!header || !header->differsFromLocalFileBlock(*block))
            continue;
        const std::int64_t before = header->getRecordLength();
        header->updateFromLocalFileBlock(*block, *m_manager);
        m_size = static_cast<std::uint64_t>(static_cast<std::int64_t>(m_size) + header->getRecordLength() - before);
        m_dirty = true;
    }
}

void ZipCentralDir::save()
{
    if (!m_dirty)
        return;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(m_size));
    for (ZipCentralFileHeader* header : m_headers)
        header->save(bytes);
    m_size = bytes.size();
    m_manager->setCurrentPosition(m_offset);
    m_manager->writeBytesAt(m_offset, bytes.data(), bytes.size());
    m_manager->flush();
    m_dirty = false;
}

} // namespace norvel::platform::zip64
