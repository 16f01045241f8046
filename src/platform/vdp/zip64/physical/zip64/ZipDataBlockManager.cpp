#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <set>
#include <thread>

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/Zip64EOCLocator.h"
#include "platform/vdp/zip64/physical/zip64/Zip64EndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipEndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"
#include "platform/vdp/zip64/physical/zip64/ZipRawBlock.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipDataBlockManager";
#define MANAGER_METHOD(name) "norvel::platform::zip64::ZipDataBlockManager::" name

void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
} // namespace

ZipDataBlockManager::ZipDataBlockManager(ZipArchiveIOStreamAdapter* adapter) : m_adapter(adapter) {}

ZipDataBlockManager::~ZipDataBlockManager()
{
    for (auto& [name, block] : m_localBlocks)
        delete block;
    m_localBlocks.clear();
    m_blockList.clear();
}

// Spin lock: bit 0 of the lock word; back-off doubles up to 16 pauses, then yields.
void ZipDataBlockManager::lock()
{
    // Re-entrant for its holder: loading a block on demand reads the file
    // under the same lock.
    if (m_lockOwner.load() == std::this_thread::get_id()) {
        ++m_lockDepth;
        return;
    }
    unsigned backoff = 1;
    while (m_lockWord.fetch_or(1) & 1) {
        if (backoff <= 16) {
            for (unsigned i = 0; i < backoff; ++i)
                pause();
            backoff *= 2;
        } else {
            std::this_thread::yield();
        }
    }
    m_lockOwner.store(std::this_thread::get_id());
}

void ZipDataBlockManager::unlock()
{
    if (m_lockDepth > 0) {
        --m_lockDepth;
        return;
    }
    m_lockOwner.store(std::thread::id());
    m_lockWord.fetch_and(~std::uint64_t(1));
}

std::wstring ZipDataBlockManager::describe(std::uint64_t offset) const
{
    return describeOffset(m_adapter->describeSource(), offset);
}

// Block list.

std::list<IZipBlock*>::iterator ZipDataBlockManager::fromEnd(std::size_t k)
{
    auto it = m_blockList.end();
    for (std::size_t i = 0; i < k && it != m_blockList.begin(); ++i)
        --it;
    return it;
}

void ZipDataBlockManager::updateBlockList(IZipBlock* block)
{
    switch (block->getSignature()) {
    case kLocalFileHeaderSignature: m_blockList.push_front(block); break;
    case kCentralFileHeaderSignature: m_blockList.insert(fromEnd(m_zip64 ? 3 : 1), block); break;
    case kEndOfCentralDirSignature: m_blockList.push_back(block); break;
    case kZip64EndOfCentralDirSignature: m_blockList.insert(fromEnd(2), block); break;
    case kZip64LocatorSignature: m_blockList.insert(fromEnd(1), block); break;
    default:
        VDP_RAISE(Exception, L"Can't update block list : unidentified alien block found!",
                  MANAGER_METHOD("updateBlockList"), kSource);
    }
}

void ZipDataBlockManager::appendBlock(IZipBlock* block)
{
    auto directory = std::find(m_blockList.begin(), m_blockList.end(), m_centralDir.get());
    if (!m_centralDir || directory == m_blockList.end()) {
        // A new archive's metadata blocks are appended in file order.
        if (block->getSignature() == kCentralFileHeaderSignature || block->getSignature() == kEndOfCentralDirSignature ||
            block->getSignature() == kZip64EndOfCentralDirSignature || block->getSignature() == kZip64LocatorSignature) {
            m_blockList.push_back(block);
            return;
        }
        VDP_RAISE(Exception, L"Can't append block before inexistence central directory block!",
                  MANAGER_METHOD("appendBlock"), kSource);
    }
    if (block->getSignature() == kZip64EndOfCentralDirSignature || block->getSignature() == kZip64LocatorSignature ||
        block->getSignature() == kEndOfCentralDirSignature)
        m_blockList.push_back(block);
    else
        m_blockList.insert(directory, block);
}

void ZipDataBlockManager::killBlock(IZipBlock* block)
{
    auto found = std::find(m_blockList.begin(), m_blockList.end(), block);
    if (found == m_blockList.end())
        VDP_RAISE(Exception, L"Can't kill block because the block to be killed can't be identified.",
                  MANAGER_METHOD("killBlock"), kSource);
    auto raw = std::make_unique<ZipRawBlock>(this, *block);
    *found = raw.get();
    m_rawBlocks.push_back(std::move(raw));
}

// Creation.

void ZipDataBlockManager::createZipMetadataBlocks(bool zip64)
{
    if (m_centralDir)
        VDP_RAISE(Exception, L"can't create new zip central directory since it already exists!",
                  MANAGER_METHOD("createZipMetadataBlocks"), kSource);
    m_centralDir = std::make_unique<ZipCentralDir>(this);
    m_blockList.push_back(m_centralDir.get());
    if (zip64) {
        if (m_zip64EndOfCentralDir)
            VDP_RAISE(Exception, L"can't create new zip64 end of central directory since it already exists!",
                      MANAGER_METHOD("createZipMetadataBlocks"), kSource);
        m_zip64EndOfCentralDir = std::make_unique<Zip64EndOfCentralDir>(this);
        m_blockList.push_back(m_zip64EndOfCentralDir.get());
        if (m_zip64Locator)
            VDP_RAISE(Exception, L"can't create new zip64 end of central directory locator since it already exists!",
                      MANAGER_METHOD("createZipMetadataBlocks"), kSource);
        m_zip64Locator = std::make_unique<Zip64EOCLocator>(this);
        m_blockList.push_back(m_zip64Locator.get());
    }
    if (m_endOfCentralDir)
        VDP_RAISE(Exception, L"can't create new zip end of central directory since it already exists!",
                  MANAGER_METHOD("createZipMetadataBlocks"), kSource);
    m_endOfCentralDir = std::make_unique<ZipEndOfCentralDir>(this);
    m_blockList.push_back(m_endOfCentralDir.get());
    m_fullyLoaded = true; // a new archive has no entry to load
    m_centralDir->clearDirty();
    m_centralDir->setDirty();
}

void ZipDataBlockManager::createZipEndOfCentralDir()
{
    if (m_endOfCentralDir)
        VDP_RAISE(Exception, L"can't create new zip end of central directory since it already exists!",
                  MANAGER_METHOD("createZipEndOfCentralDir"), kSource);
    m_endOfCentralDir = std::make_unique<ZipEndOfCentralDir>(this);
    m_blockList.push_back(m_endOfCentralDir.get());
}

void ZipDataBlockManager::createZipCentralDirectory()
{
    if (m_centralDir)
        VDP_RAISE(Exception, L"can't create new zip central directory since it already exists!",
                  MANAGER_METHOD("createZipCentralDirectory"), kSource);
    m_centralDir = std::make_unique<ZipCentralDir>(this);
}

void ZipDataBlockManager::createZip64EndOfCentralDirectory()
{
    if (m_zip64EndOfCentralDir)
        VDP_RAISE(Exception, L"can't create new zip64 end of central directory since it already exists!",
                  MANAGER_METHOD("createZip64EndOfCentralDirectory"), kSource);
    m_zip64EndOfCentralDir = std::make_unique<Zip64EndOfCentralDir>(this);
    m_blockList.insert(fromEnd(2), m_zip64EndOfCentralDir.get());
}

void ZipDataBlockManager::createZip64EndOfCentralDirectoryLocator()
{
    if (m_zip64Locator)
        VDP_RAISE(Exception, L"can't create new zip64 end of central directory locator since it already exists!",
                  MANAGER_METHOD("createZip64EndOfCentralDirectoryLocator"), kSource);
    m_zip64Locator = std::make_unique<Zip64EOCLocator>(this);
    m_blockList.insert(fromEnd(1), m_zip64Locator.get());
}

void ZipDataBlockManager::switchToZip64()
{
    m_zip64 = true;
    if (!m_zip64Locator)
        createZip64EndOfCentralDirectoryLocator();
    if (!m_zip64EndOfCentralDir)
        createZip64EndOfCentralDirectory();
    if (m_endOfCentralDir)
        m_endOfCentralDir->setDirty();
    if (m_centralDir)
        m_centralDir->setDirty();
}

// Loading.

void ZipDataBlockManager::loadZipEndOfCentralDir()
{
    if (!m_endOfCentralDir)
        m_endOfCentralDir = std::make_unique<ZipEndOfCentralDir>(this);
    if (!m_endOfCentralDir->isDirty())
        return;
    m_endOfCentralDir->load();
    if (std::find(m_blockList.begin(), m_blockList.end(), m_endOfCentralDir.get()) == m_blockList.end())
        updateBlockList(m_endOfCentralDir.get());
    if (m_endOfCentralDir->isZip64Required())
        m_zip64 = true;
}

void ZipDataBlockManager::loadZip64EndOfCentralDirectoryLocator()
{
    if (!m_zip64Locator)
        m_zip64Locator = std::make_unique<Zip64EOCLocator>(this);
    if (!m_zip64Locator->isDirty())
        return;
    m_zip64Locator->load();
    if (std::find(m_blockList.begin(), m_blockList.end(), m_zip64Locator.get()) == m_blockList.end())
        updateBlockList(m_zip64Locator.get());
}

void ZipDataBlockManager::loadZip64EndOfCentralDirectory()
{
    if (!m_zip64EndOfCentralDir)
        m_zip64EndOfCentralDir = std::make_unique<Zip64EndOfCentralDir>(this);
    if (!m_zip64EndOfCentralDir->isDirty())
        return;
    m_zip64EndOfCentralDir->load();
    if (m_zip64EndOfCentralDir->getPosition() + m_zip64EndOfCentralDir->getBlockSize() > m_zip64Locator->getPosition())
        VDP_RAISE_AT(IOException, L"Corrupted zip64 end of central directory record: it overlaps its locator",
                     describe(m_zip64EndOfCentralDir->getPosition()), MANAGER_METHOD("loadZip64EndOfCentralDirectory"),
                     kSource);
    if (std::find(m_blockList.begin(), m_blockList.end(), m_zip64EndOfCentralDir.get()) == m_blockList.end())
        updateBlockList(m_zip64EndOfCentralDir.get());
}

void ZipDataBlockManager::loadZipCentralDirectory()
{
    if (!m_centralDir)
        m_centralDir = std::make_unique<ZipCentralDir>(this);
    m_centralDir->load();
    if (std::find(m_blockList.begin(), m_blockList.end(), m_centralDir.get()) == m_blockList.end())
        updateBlockList(m_centralDir.get());
}

ZipLocalFileBlock* ZipDataBlockManager::mapLocalBlock(std::unique_ptr<ZipLocalFileBlock> block)
{
    auto [it, inserted] = m_localBlocks.emplace(block->getFileName(), block.get());
    if (!inserted)
        return nullptr; // the name keeps its block; the new one is dropped by the caller
    return block.release();
}

void ZipDataBlockManager::loadZipLocalFileBlock(const char* name)
{
    if (m_localBlocks.count(name))
        return;
    auto block = std::make_unique<ZipLocalFileBlock>(this, name);
    block->load();
    ZipLocalFileBlock* kept = mapLocalBlock(std::move(block));
    if (kept)
        updateBlockList(kept);
}

void ZipDataBlockManager::loadAllZipLocalFileBlocks()
{
    if (!m_centralDir)
        loadZipCentralDirectory();
    for (ZipCentralFileHeader* header : m_centralDir->getCentralFileHeaders()) {
        if (m_localBlocks.count(header->getFileName()))
            continue;
        auto block = std::make_unique<ZipLocalFileBlock>(this, header->getFileName());
        block->seekableLoad(header->getLFHOffset(), header->getCompressedSize(), header->getUncompressedSize(),
                            header->crc32);
        if (ZipLocalFileBlock* kept = mapLocalBlock(std::move(block)))
            updateBlockList(kept);
    }
    m_fullyLoaded = true;
}

void ZipDataBlockManager::createLocalBlocksFromCentralHeaders()
{
    for (ZipCentralFileHeader* header : m_centralDir->getCentralFileHeaders()) {
        if (m_localBlocks.count(header->getFileName()))
            continue;
        const std::uint64_t offset = header->getLFHOffset();
        const std::uint64_t length = header->compressionMethod == 0 ? header->getUncompressedSize()
                                                                    : header->getCompressedSize();
        const std::uint64_t limit = m_centralDir->getPosition();
        if (offset > limit || 30 + std::uint64_t(header->fileNameLength) + length > limit - offset)
            VDP_RAISE_AT(IOException, L"Truncated entry: its data runs past the central directory", describe(offset),
                         MANAGER_METHOD("createLocalBlocksFromCentralHeaders"), kSource);
        auto block = std::make_unique<ZipLocalFileBlock>(this, header->getFileName());
        block->fillFromCentralHeader(header->versionNeeded, header->flags, header->compressionMethod,
                                     header->lastModTime, header->lastModDate, header->crc32, header->compressedSize,
                                     header->uncompressedSize, header->getCompressedSize(),
                                     header->getUncompressedSize(), offset);
        if (ZipLocalFileBlock* kept = mapLocalBlock(std::move(block)))
            updateBlockList(kept);
    }
    m_fullyLoaded = true;
}

// Entries.

ZipLocalFileBlock* ZipDataBlockManager::getZipLocalFileBlock(const char* name)
{
    lock();
    struct Unlock {
        ZipDataBlockManager* manager;
        ~Unlock() { manager->unlock(); }
    } unlockOnExit{this};
    if (auto found = m_localBlocks.find(name); found != m_localBlocks.end())
        return found->second;
    if (m_fullyLoaded)
        VDP_RAISE(Exception, L"Can't get an inexistence zip local file block from block manager!",
                  MANAGER_METHOD("getZipLocalFileBlock"), kSource);
    if (!m_centralDir)
        loadZipCentralDirectory();
    if (!m_centralDir->hasEntry(name) && !m_centralDir->isRemovedEntry(name))
        VDP_RAISE(Exception, L"Can't get an inexistence zip local file block from block manager!",
                  MANAGER_METHOD("getZipLocalFileBlock"), kSource);
    loadZipLocalFileBlock(name);
    return m_localBlocks.at(name);
}

ZipLocalFileBlock* ZipDataBlockManager::createZipLocalFileBlock(const char* name, int method, int level)
{
    auto block = std::make_unique<ZipLocalFileBlock>(this, name);
    block->shiftPosition(m_centralDir->getPosition());
    block->populateZipLocalBlockElements(method, level, m_seekable);
    m_centralDir->shiftPosition(block->getBlockSize());
    m_blockList.push_front(block.get());
    m_centralDir->addCentralFileHeader(*block);
    if (auto old = m_localBlocks.find(name); old != m_localBlocks.end()) {
        ZipLocalFileBlock* previous = old->second;
        m_blockList.remove(previous);
        m_localBlocks.erase(old);
        delete previous;
        m_freeRangesValid = false;
    }
    ZipLocalFileBlock* kept = block.release();
    m_localBlocks.emplace(kept->getFileName(), kept);
    return kept;
}

void ZipDataBlockManager::removeZipLocalFileBlock(const char* name)
{
    auto found = m_localBlocks.find(name);
    if (found == m_localBlocks.end())
        return;
    ZipLocalFileBlock* block = found->second;
    killBlock(block);
    m_localBlocks.erase(found);
    if (block->getBlockSize() > 0)
        m_freeRanges.emplace(block->getPosition(), block->getPosition() + block->getBlockSize() - 1);
    delete block;
}

ZipLocalFileBlock* ZipDataBlockManager::tryReincarnateLocalFileBlock(const char* name)
{
    if (!m_fullyLoaded)
        loadAllZipLocalFileBlocks();
    const std::size_t nameLength = std::strlen(name);
    if (nameLength > 65535)
        VDP_RAISE(Exception, L"local block name is illegal : length of the name should be no bigger than 64K",
                  MANAGER_METHOD("tryReincarnateLocalFileBlock"), kSource);
    if (m_localBlocks.count(name))
        VDP_RAISE(Exception, L"can't reincarnate local file block since it already lives.",
                  MANAGER_METHOD("tryReincarnateLocalFileBlock"), kSource);
    const FreeRangeMap ranges = collectFreeRanges();
    auto candidate = std::make_unique<ZipLocalFileBlock>(this, name);
    const std::uint64_t need = 30 + nameLength;
    bool found = false;
    // A free range can be as large as the entries once stored there: it is
    // read a window at a time, windows overlapping by a header's length so
    // that no header is cut in two.
    constexpr std::uint64_t kWindow = std::uint64_t(1) << 20;
    std::vector<std::uint8_t> window;
    for (const auto& [start, last] : ranges) {
        for (std::uint64_t from = start; !found && from <= last && last - from + 1 > need; from += kWindow) {
            const std::uint64_t length = std::min(kWindow + need, last - from + 1);
            window.resize(static_cast<std::size_t>(length));
            m_currentPosition = from;
            if (readAt(window.data(), from, length) != length)
                break;
            for (std::uint64_t i = 0; i < kWindow && i + need < length && !found; ++i) {
                if (getU32(&window[i]) != kLocalFileHeaderSignature || getU16(&window[i + 26]) != nameLength ||
                    std::memcmp(&window[i + 30], name, nameLength) != 0)
                    continue;
                found = candidate->tryLoadAt(from + i, last);
            }
        }
        if (found)
            break;
    }
    if (!found)
        VDP_RAISE(Exception, L"can't locate the clay of the block. Reincarnation aborted.",
                  MANAGER_METHOD("tryReincarnateLocalFileBlock"), kSource);
    ZipLocalFileBlock* kept = candidate.release();
    m_localBlocks.emplace(kept->getFileName(), kept);
    updateBlockList(kept);
    m_freeRangesValid = false;
    return kept;
}

// Moving.

void ZipDataBlockManager::moveLocalBlockToEnd(ZipLocalFileBlock* block)
{
    if (!block)
        VDP_RAISE(Exception, L"Argument local block can't be NULL!", MANAGER_METHOD("moveLocalBlockToEnd"), kSource);
    const std::uint64_t directory = m_centralDir->getPosition();
    if (block->getPosition() + block->getBlockSize() == directory)
        return;
    reincarnateBlock(block, directory);
    const std::uint64_t header = block->headerLength();
    block->setBlockSize(header);
    block->setDataEnd(block->getPosition() + header - 1);
    m_centralDir->shiftPosition(header);
    m_freeRangesValid = false;
}

void ZipDataBlockManager::reincarnateBlock(IZipBlock* block, std::uint64_t to)
{
    if (!block)
        VDP_RAISE(Exception, L"Argument pBlock can't be NULL!", MANAGER_METHOD("reincarnateBlock"), kSource);
    const std::uint64_t from = block->getPosition();
    if (to == from)
        return;
    if (to < from)
        VDP_RAISE(Exception, L"Not implemented backward moving yet!", MANAGER_METHOD("reincarnateBlock"), kSource);
    block->shiftPosition(to - from);
}

void ZipDataBlockManager::moveData(std::uint64_t from, std::uint64_t to, std::uint64_t count)
{
    if (count == 0 || from == to)
        return;
    const std::uint64_t chunk = std::min<std::uint64_t>(count, 1048576);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(chunk));
    std::uint64_t done = 0;
    while (done < count) {
        const std::uint64_t length = std::min(chunk, count - done);
        const std::uint64_t relative = to < from ? done : count - done - length;
        readExact(buffer.data(), from + relative, length, "entry data being moved");
        writeBytesAt(to + relative, buffer.data(), length);
        done += length;
    }
}

// Free space.

const ZipDataBlockManager::FreeRangeMap& ZipDataBlockManager::collectFreeRanges()
{
    if (m_freeRangesValid)
        return m_freeRanges;
    if (!m_fullyLoaded)
        loadAllZipLocalFileBlocks();
    m_freeRanges.clear();
    const std::uint64_t directory = m_centralDir ? m_centralDir->getPosition() : 0;
    std::set<std::uint64_t> starts, ends;
    for (auto& [name, block] : m_localBlocks) {
        if (block->getBlockSize() == 0)
            continue;
        starts.insert(block->getPosition());
        ends.insert(block->getPosition() + block->getBlockSize() - 1);
    }
    std::vector<std::uint64_t> freeStarts, freeEnds;
    for (auto& [name, block] : m_localBlocks) {
        const std::uint64_t o = block->getPosition(), s = block->getBlockSize();
        if (s == 0)
            continue;
        if (o != 0 && !ends.count(o - 1))
            freeEnds.push_back(o - 1);
        if (o + s < directory && !starts.count(o + s))
            freeStarts.push_back(o + s);
    }
    if (directory > 0) {
        if (!starts.count(0))
            freeStarts.push_back(0);
        if (!ends.count(directory - 1))
            freeEnds.push_back(directory - 1);
    }
    std::sort(freeStarts.begin(), freeStarts.end());
    std::sort(freeEnds.begin(), freeEnds.end());
    freeStarts.erase(std::unique(freeStarts.begin(), freeStarts.end()), freeStarts.end());
    freeEnds.erase(std::unique(freeEnds.begin(), freeEnds.end()), freeEnds.end());
    for (std::size_t i = 0; i < std::min(freeStarts.size(), freeEnds.size()); ++i)
        if (freeStarts[i] <= freeEnds[i])
            m_freeRanges.emplace(freeStarts[i], freeEnds[i]);
    m_freeRangesValid = true;
    return m_freeRanges;
}

std::uint64_t ZipDataBlockManager::compactLocalFileBlocks()
{
    if (!m_fullyLoaded)
        loadAllZipLocalFileBlocks();
    const FreeRangeMap ranges = collectFreeRanges();
    if (ranges.empty())
        return 0;
    std::uint64_t total = 0;
    std::uint64_t limit = m_centralDir->getPosition();
    for (const auto& [start, last] : ranges) {
        total += last - start + 1;
        limit = std::min(limit, last);
    }
    std::vector<ZipLocalFileBlock*> blocks;
    for (auto& [name, block] : m_localBlocks)
        blocks.push_back(block);
    std::sort(blocks.begin(), blocks.end(),
              [](auto* a, auto* b) { return a->getPosition() < b->getPosition(); });
    for (ZipLocalFileBlock* block : blocks) {
        const std::uint64_t p = block->getPosition();
        if (p < limit)
            continue;
        std::uint64_t shift = 0;
        for (const auto& [start, last] : ranges)
            if (last <= p)
                shift += last - start + 1;
        if (shift == 0)
            continue;
        moveData(p, p - shift, block->getBlockSize());
        block->relocate(p - shift);
    }
    m_blockList.remove_if([](IZipBlock* b) { return b->getSignature() == kRawBlockTag; });
    if (total > 12) {
        auto raw = std::make_unique<ZipRawBlock>(this);
        raw->setPosition(m_centralDir->getPosition() - total);
        raw->setBlockSize(total);
        m_blockList.push_front(raw.get());
        m_rawBlocks.push_back(std::move(raw));
    }
    m_freeRangesValid = false;
    return total;
}

double ZipDataBlockManager::getFragmentationRatio()
{
    const FreeRangeMap& ranges = collectFreeRanges();
    if (ranges.empty())
        return 0.0;
    std::uint64_t freeBytes = 0, used = 0;
    for (const auto& [start, last] : ranges)
        freeBytes += last - start + 1;
    for (IZipBlock* block : m_blockList)
        if (block->getSignature() != kRawBlockTag)
            used += block->getBlockSize();
    return double(freeBytes) / double(freeBytes + used);
}

bool ZipDataBlockManager::eraseFreeRanges()
{
    const FreeRangeMap ranges = collectFreeRanges();
    for (const auto& [start, last] : ranges) {
        std::vector<std::uint8_t> zeros(static_cast<std::size_t>(std::min<std::uint64_t>(last - start + 1, 1 << 20)));
        for (std::uint64_t at = start; at <= last; at += zeros.size())
            writeBytesAt(at, zeros.data(), std::min<std::uint64_t>(zeros.size(), last - at + 1));
    }
    m_adapter->flush();
    return true;
}

void ZipDataBlockManager::claimFreeRange(std::uint64_t start) { m_freeRanges.erase(start); }

void ZipDataBlockManager::shrinkFreeRange(std::uint64_t start, std::uint64_t newStart)
{
    auto found = m_freeRanges.find(start);
    if (found == m_freeRanges.end())
        return;
    const std::uint64_t last = found->second;
    m_freeRanges.erase(found);
    if (newStart < last)
        m_freeRanges.emplace(newStart, last);
}

// Saving.

void ZipDataBlockManager::saveAllBlocks()
{
    if (m_centralDir && m_centralDir->getEntryCount() > 65535 && !m_zip64)
        switchToZip64();
    // Blocks created during the pass (zip64 records) are refreshed in turn,
    // and the end records come after the blocks they depend on.
    for (auto it = m_blockList.begin(); it != m_blockList.end(); ++it)
        (*it)->preSaveRefresh();
    if (m_zip64EndOfCentralDir)
        m_zip64EndOfCentralDir->preSaveRefresh();
    if (m_zip64Locator)
        m_zip64Locator->preSaveRefresh();
    if (m_endOfCentralDir)
        m_endOfCentralDir->preSaveRefresh();
    for (IZipBlock* block : m_blockList)
        if (block->isDirty())
            block->save();
}

std::uint64_t ZipDataBlockManager::getMetadataSize() const
{
    std::uint64_t total = 0;
    for (IZipBlock* block : m_blockList) {
        const std::uint32_t signature = block->getSignature();
        if (signature == kCentralFileHeaderSignature || signature == kZip64EndOfCentralDirSignature ||
            signature == kZip64LocatorSignature || signature == kEndOfCentralDirSignature)
            total += block->getBlockSize();
    }
    return total;
}

std::uint64_t ZipDataBlockManager::getCentralDirOffset() const
{
    return m_centralDir ? m_centralDir->getPosition() : 0;
}

// Stream access.

std::uint64_t ZipDataBlockManager::readAt(void* buffer, std::uint64_t offset, std::uint64_t count)
{
    lock();
    m_currentPosition = offset;
    m_adapter->rseek(static_cast<std::int64_t>(offset), 0);
    const std::uint64_t got = m_adapter->readBytes(buffer, count);
    unlock();
    return got;
}

void ZipDataBlockManager::readExact(void* buffer, std::uint64_t offset, std::uint64_t count, const char* what)
{
    const std::uint64_t got = readAt(buffer, offset, count);
    if (got != count) {
        std::wstring text;
        for (const char* c = what; *c; ++c)
            text += static_cast<wchar_t>(*c);
        VDP_RAISE_AT(IOException,
                     L"Truncated archive: " + text + L" needs " + std::to_wstring(count) + L" bytes, " +
                         std::to_wstring(got) + L" present",
                     describe(offset), MANAGER_METHOD("readExact"), kSource);
    }
}

void ZipDataBlockManager::readSeek(std::uint64_t offset)
{
    m_currentPosition = offset;
    m_adapter->rseek(static_cast<std::int64_t>(offset), 0);
}

void ZipDataBlockManager::writeSeek(std::uint64_t offset)
{
    m_currentPosition = offset;
    m_adapter->wseek(static_cast<std::int64_t>(offset), 0);
}

void ZipDataBlockManager::writeBytesAt(std::uint64_t offset, const void* buffer, std::uint64_t count)
{
    if (!m_adapter->canWrite())
        VDP_RAISE_AT(IOException, L"The archive was opened for reading only; it cannot be written", describe(offset),
                     MANAGER_METHOD("writeBytesAt"), kSource);
    writeSeek(offset);
    m_adapter->writeBytes(buffer, count);
}

// Sequential fields.

namespace {

template <class T>
T readField(ZipDataBlockManager& manager, const char* method)
{
    const std::uint64_t at = manager.rtell();
    std::uint8_t bytes[sizeof(T)];
    const std::uint64_t got = manager.readBytes(bytes, sizeof(T));
    if (got != sizeof(T))
        VDP_RAISE_AT(IOException,
                     L"Truncated archive: a " + std::to_wstring(sizeof(T) * 8) + L"-bit field needs " +
                         std::to_wstring(sizeof(T)) + L" bytes, " + std::to_wstring(got) + L" present",
                     manager.describe(at), method, "src/physical/zip64/ZipDataBlockManager");
    return ::platform::bytes::loadLittle<T>(bytes);
}

template <class T>
void writeField(ZipDataBlockManager& manager, T value)
{
    std::uint8_t bytes[sizeof(T)];
    ::platform::bytes::storeLittle(bytes, value);
    manager.writeBytes(bytes, sizeof(T));
}

} // namespace

std::uint16_t ZipDataBlockManager::readU16() { return readField<std::uint16_t>(*this, MANAGER_METHOD("readU16")); }
std::uint32_t ZipDataBlockManager::readU32() { return readField<std::uint32_t>(*this, MANAGER_METHOD("readU32")); }
std::uint64_t ZipDataBlockManager::readU64() { return readField<std::uint64_t>(*this, MANAGER_METHOD("readU64")); }
void ZipDataBlockManager::writeU16(std::uint16_t value) { writeField(*this, value); }
void ZipDataBlockManager::writeU32(std::uint32_t value) { writeField(*this, value); }
void ZipDataBlockManager::writeU64(std::uint64_t value) { writeField(*this, value); }
void ZipDataBlockManager::putU16(std::uint8_t* at, std::uint16_t value) { zip64::putU16(at, value); }
void ZipDataBlockManager::putU32(std::uint8_t* at, std::uint32_t value) { zip64::putU32(at, value); }
void ZipDataBlockManager::putU64(std::uint8_t* at, std::uint64_t value) { zip64::putU64(at, value); }

// Read buffer.

std::uint64_t ZipDataBlockManager::fillBuffer(std::uint64_t count)
{
    releaseBuffer();
    const std::uint64_t at = m_adapter->rtell();
    // The count is checked against the bytes the stream still holds before
    // anything of that size is allocated (asking the size moves the reading
    // position, which is then put back).
    const std::uint64_t total = m_adapter->size();
    m_adapter->rseek(static_cast<std::int64_t>(at), 0);
    if (count > (total > at ? total - at : 0))
        VDP_RAISE_AT(IOException, L"failed to fill bytes into block manager's buffer!", describe(at),
                     MANAGER_METHOD("fillBuffer"), kSource);
    m_buffer.resize(static_cast<std::size_t>(count));
    const std::uint64_t got = m_adapter->readBytes(m_buffer.data(), count);
    if (got != count) {
        releaseBuffer();
        VDP_RAISE_AT(IOException, L"failed to fill bytes into block manager's buffer!", describe(at),
                     MANAGER_METHOD("fillBuffer"), kSource);
    }
    m_bufferOffset = at;
    return got;
}

ByteCursor ZipDataBlockManager::bufferCursor(const char* what) const
{
    return ByteCursor(m_buffer.data() + m_bufferPosition, bufferRemaining(), m_bufferOffset + m_bufferPosition,
                      m_adapter->describeSource(), what);
}

void ZipDataBlockManager::advanceBuffer(std::size_t count)
{
    m_bufferPosition += std::min(count, bufferRemaining());
}

namespace {

template <class T>
T takeBuffered(ZipDataBlockManager& manager)
{
    ByteCursor cursor = manager.bufferCursor("buffered field");
    T value;
    if constexpr (sizeof(T) == 1)
        value = cursor.u8();
    else if constexpr (sizeof(T) == 2)
        value = cursor.u16();
    else if constexpr (sizeof(T) == 4)
        value = cursor.u32();
    else
        value = cursor.u64();
    manager.advanceBuffer(sizeof(T));
    return value;
}

} // namespace

std::uint8_t ZipDataBlockManager::readBufferedU8() { return takeBuffered<std::uint8_t>(*this); }
std::uint16_t ZipDataBlockManager::readBufferedU16() { return takeBuffered<std::uint16_t>(*this); }
std::uint32_t ZipDataBlockManager::readBufferedU32() { return takeBuffered<std::uint32_t>(*this); }
std::uint64_t ZipDataBlockManager::readBufferedU64() { return takeBuffered<std::uint64_t>(*this); }

void ZipDataBlockManager::readBufferedBytes(void* target, std::size_t count)
{
    ByteCursor cursor = bufferCursor("buffered bytes");
    const std::uint8_t* bytes = cursor.bytes(count);
    if (count) std::memcpy(target, bytes, count);
    advanceBuffer(count);
}

void ZipDataBlockManager::releaseBuffer()
{
    std::vector<std::uint8_t>().swap(m_buffer);
    m_bufferPosition = 0;
    m_bufferOffset = 0;
}

// Utilities.

std::uint64_t ZipDataBlockManager::findPosition(std::uint64_t end)
{
    if (end < 22)
        VDP_RAISE_AT(Exception, L"Bad position : end location is too small to let the block fit in!", describe(0),
                     MANAGER_METHOD("findPosition"), kSource);
    const std::uint64_t start = end - 22;
    const std::uint64_t lowest = start < 65536 ? 0 : end - 65557;
    // The tail is read once and searched backwards in memory.
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(end - lowest));
    readExact(tail.data(), lowest, tail.size(), "end of archive");
    for (std::uint64_t at = start + 1; at-- > lowest;)
        if (getU32(&tail[static_cast<std::size_t>(at - lowest)]) == kEndOfCentralDirSignature)
            return at;
    VDP_RAISE_AT(Exception,
                 L"Can't find magic signature. The file is probably not a zip file, or the zip file is corrupted.",
                 describe(lowest), MANAGER_METHOD("findPosition"), kSource);
}

std::uint16_t ZipDataBlockManager::calculateVersionNeedToExtract(int method)
{
    switch (method) {
    case 0: return 10;
    case 8: return 20;
    case 9: return 21;
    default:
        VDP_RAISE(Exception,
                  L"Can't calculate version needed to extract based on compress method since this compress method is "
                  L"not supported!",
                  MANAGER_METHOD("calculateVersionNeedToExtract"), kSource);
    }
}

void ZipDataBlockManager::makeDosDateTime(int year, int month, int day, int hour, int minute, int second,
                                          std::uint16_t& dosDate, std::uint16_t& dosTime)
{
    int y = year;
    if (y >= 1980)
        y -= 1980;
    else if (y >= 80)
        y -= 80;
    dosTime = static_cast<std::uint16_t>(hour * 2048 + minute * 32 + second / 2);
    dosDate = static_cast<std::uint16_t>(y * 512 + month * 32 + day);
}

void ZipDataBlockManager::currentDosDateTime(std::uint16_t& dosDate, std::uint16_t& dosTime)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    makeDosDateTime(local.tm_year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                    dosDate, dosTime);
}

} // namespace norvel::platform::zip64
