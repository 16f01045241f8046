#include "platform/vdp/zip64/physical/zip64/ZipArchive.h"

#include <cstring>
#include <thread>
#include <vector>

#include "platform/vdp/zip64/core/io/infrastructure/CachedDataReadStream.h"
#include "platform/vdp/zip64/physical/zip64/DeflateWriteStream.h"
#include "platform/vdp/zip64/physical/zip64/InflateReadStream.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchiveStreamAdapter.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntry.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntryReadStream.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntryWriteStream.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/core/ChecksumCRC32.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/MultiChannelCacheController.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipArchive";

int levelForOption(int option)
{
    switch (option) {
    case 2: return 9;
    case 4: return 3;
    case 6: return 1;
    case 8: return -1;
    default: return 6;
    }
}
} // namespace

class ZipArchive::StreamProvider final : public core::MultiChannelCacheController::IStreamProvider {
public:
    explicit StreamProvider(ZipEntry* entry) : m_entry(entry) {}
    bool isAvailable() override { return true; }
    core::IDataReadStream* createStream() override
    {
        auto stream = std::make_unique<InflateProxyReadStream>(m_entry);
        return stream->openForRead() ? stream.release() : nullptr;
    }

private:
    ZipEntry* m_entry;
};

// Stores the archive's metadata record in its cache container, off the
// archive's thread. Whether it runs, is cancelled or is deleted unrun, the
// state word returns to 1.
class ZipArchive::SerializationTask final : public core::QueueableSerializer {
public:
    SerializationTask(int status, ZipArchive* archive, core::memory::SharedPtr<_SharedVolatile> state)
        : m_status(status), m_archive(archive), m_state(std::move(state))
    {
    }
    ~SerializationTask() override { release(); }

    void run() override
    {
        std::uint64_t expected = 3;
        if (!m_state->value.compare_exchange_strong(expected, 1)) {
            try {
                m_archive->_doSTSerialization(m_status);
            } catch (...) {
                // A record that cannot be stored only costs the next open a parse.
            }
        }
        release();
    }

private:
    void release()
    {
        if (!m_state)
            return;
        std::uint64_t expected = 3;
        if (!m_state->value.compare_exchange_strong(expected, 1)) {
            expected = 2;
            m_state->value.compare_exchange_strong(expected, 1);
        }
    }

    int m_status;
    ZipArchive* m_archive;
    core::memory::SharedPtr<_SharedVolatile> m_state;
};

ZipArchive::ZipArchive(const ZipArchiveSettings& settings, bool ownsStream)
    : m_ownsStream(ownsStream), m_settings(settings), m_state(new _SharedVolatile())
{
}

void ZipArchive::waitForSerialization()
{
    std::uint64_t expected = 2;
    if (m_state->value.compare_exchange_strong(expected, 3) && m_lastTask && m_container)
        m_container->cancel(m_lastTask);
    unsigned k = 1;
    while (m_state->value.load() != 1) {
        if (k <= 16) {
            for (unsigned i = 0; i < k; ++i) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
            k *= 2;
        } else {
            std::this_thread::yield();
        }
    }
}

ZipArchive::~ZipArchive()
{
    waitForSerialization();
    m_cache.reset(); // its streams read through entries and blocks
    m_manager.reset();
    for (auto& [name, entry] : m_entries)
        delete entry;
    m_entries.clear();
    m_cache.reset();
    m_state.reset();
    m_container.reset();
}

void ZipArchive::attachAdapter(ZipArchiveIOStreamAdapter* adapter)
{
    m_manager = std::make_unique<ZipDataBlockManager>(adapter);
}

ZipEntry* ZipArchive::insertEntry(ZipLocalFileBlock* block)
{
    auto found = m_entries.find(block->getFileName());
    if (found != m_entries.end()) {
        delete found->second;
        m_entries.erase(found);
    }
    auto* entry = new ZipEntry(this, block);
    m_entries.emplace(block->getFileName(), entry);
    return entry;
}

void ZipArchive::configureCache(std::uint64_t entryCount)
{
    m_cache.reset();
    if (m_settings.cacheSize == 0)
        return;
    const std::uint32_t divisions = m_settings.cacheDivisions ? m_settings.cacheDivisions : 1;
    m_cache = std::make_unique<core::MultiChannelCacheController>();
    m_cache->config(static_cast<std::uint32_t>(entryCount ? entryCount : 64), m_settings.cacheSize,
                    m_settings.cacheSize / divisions);
}

void ZipArchive::open(std::uint32_t mode, bool lazy, core::memory::SharedPtr<core::ICacheContainer> cache, bool trust)
{
    m_container = std::move(cache);
    m_mode = mode;
    if (mode == eOpen || mode == eOpenExisting) {
        if (m_container) {
            const int status = cacheLoad(trust);
            if (status != 0) {
                m_manager->serializeMetadata();
                scheduleSerialization(status);
            }
        } else {
            load(lazy, trust);
        }
    } else if (mode == eCreate || mode == eCreateZip64) {
        m_manager->createZipMetadataBlocks(mode == eCreateZip64);
        m_manager->setZip64(mode == eCreateZip64);
        configureCache(0);
    }
}

void ZipArchive::load(bool lazy, bool trust)
{
    m_manager->loadZipCentralDirectory();
    const std::uint64_t count = m_manager->getCentralDir()->getEntryCount();
    configureCache(count);
    if (trust) {
        m_manager->createLocalBlocksFromCentralHeaders();
        populateEntries();
        return;
    }
    m_lazy = lazy || count >= kLazyThreshold;
    if (!m_lazy) {
        m_manager->loadAllZipLocalFileBlocks();
        populateEntries();
    }
}

void ZipArchive::populateEntries()
{
    for (auto& [name, block] : m_manager->localBlocks())
        if (!m_entries.count(name))
            insertEntry(block);
}

int ZipArchive::cacheLoad(bool trust)
{
    static const std::string key = "zip runtime";
    const std::wstring identity = m_container->getIdentity();
    const int status = m_container->getStatus(key, identity);
    if (status == core::eCacheMissing || status == core::eCacheStale) {
        load(false, trust);
        return status;
    }
    if (status != core::eCacheUsable)
        VDP_RAISE(Exception, L"Invalid cache status detected!", "norvel::platform::zip64::ZipArchive::_cacheLoad",
                  kSource);
    core::memory::SharedPtr<core::CacheItem> item = m_container->getItem(key);
    if (!item || item->state == 2 || item->state == 3 || !item->reader || !item->reader->openForRead()) {
        load(false, trust);
        return 0;
    }
    const std::uint64_t size = m_container->getItemSize(key);
    std::vector<std::uint8_t> record;
    try {
        record.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        load(false, trust);
        return 0;
    }
    if (item->reader->read(record.data(), size) != size) {
        load(false, trust);
        return 0;
    }
    try {
        m_manager->loadMetadataRecord(record.data(), record.size());
    } catch (const core::Exception&) {
        load(false, trust);
        return 1;
    }
    populateEntries();
    configureCache(m_entries.size());
    return 0;
}

bool ZipArchive::scheduleSerialization(int status)
{
    std::uint64_t expected = 1;
    if (!m_state->value.compare_exchange_strong(expected, 2))
        return false;
    auto* task = new SerializationTask(status, this, m_state);
    m_lastTask = task;
    return m_container->enqueue(task);
}

void ZipArchive::_doSTSerialization(int status)
{
    const std::vector<std::uint8_t>& record = m_manager->getMetadataRecord();
    const std::wstring identity = m_container->getIdentity();
    if (status == core::eCacheMissing)
        m_container->addItem("zip runtime", identity, record.data(), record.size());
    else if (status == core::eCacheStale)
        m_container->updateItem("zip runtime", identity, record.data(), record.size());
    else
        VDP_RAISE(Exception, L"Invalid cache status detected! world is insane!",
                  "norvel::platform::zip64::ZipArchive::_doSTSerialization", kSource);
}

bool ZipArchive::detach(core::IDataAttachment* attachment)
{
    m_cache.reset();
    return m_manager->detach(attachment);
}

bool ZipArchive::reattach(core::IDataAttachment* attachment)
{
    const ZipCentralDir* directory = m_manager->getCentralDir();
    configureCache(directory ? directory->getEntryCount() : 0);
    return m_manager->reattach(attachment);
}

IZipEntry* ZipArchive::getEntry(const char* name)
{
    if (auto found = m_entries.find(name); found != m_entries.end())
        return found->second;
    if (!m_lazy)
        return nullptr;
    ZipLocalFileBlock* block = m_manager->getZipLocalFileBlock(name);
    return insertEntry(block);
}

bool ZipArchive::hasEntry(const char* name)
{
    const ZipCentralDir* directory = m_manager->getCentralDir();
    return directory && directory->hasEntry(name);
}

void ZipArchive::createEntry(const std::string& name, int method, int option)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        VDP_RAISE(Exception, L"An entry name must be a non-empty text without NUL bytes",
                  "norvel::platform::zip64::ZipArchive::createEntry", kSource);
    // The old entry object of the name refers to the block about to be replaced.
    if (m_cache)
        m_cache->update(name.c_str(), name.size(), nullptr, false);
    if (auto found = m_entries.find(name.c_str()); found != m_entries.end()) {
        delete found->second;
        m_entries.erase(found);
    }
    ZipLocalFileBlock* block = m_manager->createZipLocalFileBlock(name.c_str(), method, option);
    insertEntry(block);
}

void ZipArchive::removeEntry(const std::string& name, bool keepData)
{
    if (auto found = m_entries.find(name.c_str()); found != m_entries.end()) {
        delete found->second;
        m_entries.erase(found);
    }
    if (!keepData && m_manager->getCentralDir()->hasEntry(name.c_str()))
        m_manager->getZipLocalFileBlock(name.c_str()); // make sure the block is known, so its bytes are freed
    m_manager->getCentralDir()->removeCentralFileHeader(name.c_str());
    if (!keepData)
        m_manager->removeZipLocalFileBlock(name.c_str());
    if (m_cache)
        m_cache->update(name.c_str(), name.size(), nullptr, false);
}

void ZipArchive::restoreEntry(const std::string& name)
{
    ZipCentralDir* directory = m_manager->getCentralDir();
    ZipLocalFileBlock* block = nullptr;
    if (directory->isRemovedEntry(name.c_str())) {
        directory->restoreCentralFileHeader(name.c_str());
        block = m_manager->getZipLocalFileBlock(name.c_str());
    } else {
        block = m_manager->tryReincarnateLocalFileBlock(name.c_str());
        directory->addCentralFileHeader(*block);
    }
    if (m_cache)
        m_cache->update(name.c_str(), name.size(), nullptr, false);
    insertEntry(block);
}

core::IEnumeration<const char*>* ZipArchive::enumerateEntries()
{
    auto* names = new std::vector<const char*>();
    if (const ZipCentralDir* directory = m_manager->getCentralDir())
        for (const ZipCentralFileHeader* header : directory->getCentralFileHeaders())
            names->push_back(header->getFileName());
    return new core::TContainerEnumeration<std::vector<const char*>>(names);
}

core::IDataReadStream* ZipArchive::openRead(const std::string& name, bool verify)
{
    auto* entry = static_cast<ZipEntry*>(getEntry(name.c_str()));
    if (!entry)
        return nullptr;
    if (entry->getCompressionMethod() == 8 && m_cache && verify) {
        m_cache->ensure(name.c_str(), name.size(), new StreamProvider(entry));
        auto* stream = new ZipEntryReadStream(m_cache.get(), entry);
        stream->openForRead();
        return stream;
    }
    auto* inner = new ZipEntryReadStream(entry);
    inner->setVerifyChecksum(verify);
    auto* wrapper = new core::io::CachedDataReadStream(m_settings.readBufferSize, inner);
    if (!wrapper->openForRead()) {
        delete wrapper;
        return nullptr;
    }
    return wrapper;
}

core::IDataReadStream* ZipArchive::openEntryForRead(const std::string& name, int, bool, const std::wstring&)
{
    return openRead(name, true);
}

core::IDataWriteStream* ZipArchive::openEntryForWrite(const std::string& name, core::IDataWriter* backup,
                                                      std::uint64_t bytesToWrite, int method, int option,
                                                      IZipEntry::teWriteMode writeMode, int, int indexed)
{
    if ((writeMode == IZipEntry::eAuto && bytesToWrite == 0) || (writeMode == IZipEntry::eAppend && bytesToWrite != 0))
        return nullptr;
    if (backup) {
        core::IDataReadStream* reader = openEntryForRead(name, 0, false, {});
        if (!reader)
            return nullptr;
        std::vector<std::uint8_t> piece(8192);
        for (;;) {
            const std::uint64_t got = reader->read(piece.data(), piece.size());
            backup->write(piece.data(), got);
            if (got == 0)
                break;
        }
        closeEntryReader(reader);
    }
    if (m_cache)
        m_cache->update(name.c_str(), name.size(), nullptr, false);
    auto* entry = static_cast<ZipEntry*>(getEntry(name.c_str()));
    if (!entry)
        return nullptr;
    ZipLocalFileBlock::validateCompressionOptions(method, option);
    ZipLocalFileBlock* block = entry->getBlock();
    block->setCompressionMethod(method, option);
    auto stream = std::make_unique<ZipEntryWriteStream>(entry, levelForOption(option), method,
                                                        m_settings.writeBufferSize, indexed);
    if (!stream->openForWrite())
        return nullptr;
    stream->getDeflateStream()->setInPlaceEditInfo(bytesToWrite, writeMode);
    return stream.release();
}

void ZipArchive::closeEntryReader(core::IDataReadStream* stream)
{
    if (!stream)
        return;
    stream->closeForRead();
    delete stream;
}

bool ZipArchive::closeEntryWriter(core::IDataWriteStream* stream)
{
    auto* writer = dynamic_cast<ZipEntryWriteStream*>(stream);
    if (!writer)
        return false;
    ZipEntry* entry = writer->getEntry();
    std::unique_ptr<ZipEntryWriteStream> owned(writer);
    const bool closed = writer->closeForWrite();
    owned.reset();
    entry->getBlock()->preSaveRefresh();
    return closed;
}

void ZipArchive::checkArchive(int all, IZipIssueReport* report)
{
    std::unique_ptr<core::IEnumeration<const char*>> names(enumerateEntries());
    for (; names->isValid(); names->next()) {
        m_manager->checkEntry(names->current(), report);
        if (all == 0 && report->hasIssues())
            break;
    }
    const ZipEndOfCentralDir* end = m_manager->getEndOfCentralDir();
    if (end && end->getPosition() + end->getBlockSize() != m_manager->size())
        report->addIssue("", eTrailingData);
}

void ZipArchive::checkChecksums(int all, IZipIssueReport* report)
{
    std::unique_ptr<core::IEnumeration<const char*>> names(enumerateEntries());
    std::vector<std::uint8_t> piece(16384);
    for (; names->isValid(); names->next()) {
        const char* name = names->current();
        core::IDataReadStream* reader = openRead(name, false);
        if (!reader)
            continue;
        core::ChecksumCRC32 checksum;
        try {
            for (;;) {
                const std::uint64_t got = reader->read(piece.data(), piece.size());
                if (got == 0)
                    break;
                checksum.update(piece.data(), 0, got);
            }
        } catch (...) {
            closeEntryReader(reader);
            throw;
        }
        closeEntryReader(reader);
        if (static_cast<std::uint32_t>(checksum.getChecksum()) != getEntry(name)->getCRC32()) {
            report->addIssue(name, eChecksumFailed);
            if (all == 0)
                break;
        }
    }
}

void ZipArchive::cutAfterEndRecord()
{
    const ZipEndOfCentralDir* end = m_manager->getEndOfCentralDir();
    if (!end)
        return;
    const std::uint64_t endOfRecord = end->getPosition() + end->getBlockSize();
    if (endOfRecord != m_manager->size() && !m_manager->truncate(endOfRecord))
        VDP_RAISE(Exception, L"truncate file failed", "norvel::platform::zip64::ZipArchive::commit", kSource);
}

bool ZipArchive::repairArchive(IZipIssueReport* report)
{
    if (!report->hasIssues())
        return true;
    bool repaired = true;
    std::unique_ptr<core::IEnumeration<const char*>> names(enumerateEntries());
    std::vector<std::string> withIssues;
    for (; names->isValid(); names->next())
        if (report->getIssues(names->current()) != 0)
            withIssues.emplace_back(names->current());
    for (const std::string& name : withIssues)
        if (!m_manager->repairEntry(name.c_str(), report))
            repaired = false;
    m_manager->saveAllBlocks();
    if (report->getIssues("") & eTrailingData) {
        const ZipEndOfCentralDir* end = m_manager->getEndOfCentralDir();
        if (!end || !m_manager->truncate(end->getPosition() + end->getBlockSize()))
            repaired = false;
    }
    return repaired;
}

void ZipArchive::commit(bool eraseFreeSpace)
{
    m_manager->saveAllBlocks();
    cutAfterEndRecord();
    if (eraseFreeSpace)
        m_manager->eraseFreeRanges();
}

void ZipArchive::defragment(bool truncate)
{
    const std::uint64_t freed = m_manager->compactLocalFileBlocks();
    m_manager->saveAllBlocks();
    if (!truncate || freed == 0)
        return;
    ZipCentralDir* directory = m_manager->getCentralDir();
    const std::uint64_t oldPosition = directory->getPosition();
    directory->setPosition(oldPosition - freed);
    if (!m_manager->truncate(oldPosition + m_manager->getMetadataSize() - freed))
        VDP_RAISE(Exception, L"truncate file failed", "norvel::platform::zip64::ZipArchive::defragment", kSource);
}

double ZipArchive::getFragmentation() { return m_manager->getFragmentationRatio(); }

bool ZipArchive::loadCentralDirectory()
{
    try {
        m_manager->loadZipCentralDirectory();
        return true;
    } catch (const core::Exception&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Creators.

template <class Adapter, class Stream>
static IZipArchive* create(Stream* stream, bool ownsStream, const ZipArchiveSettings& settings)
{
    auto archive = std::make_unique<ZipArchive>(settings, ownsStream);
    archive->attachAdapter(new Adapter(stream, archive.get(), ownsStream));
    return archive.release();
}

IZipArchive* createZipArchive(core::IDataIOStream* stream, bool ownsStream, const ZipArchiveSettings& settings)
{
    return create<ZipCrtIODataStreamAdapter>(stream, ownsStream, settings);
}

IZipArchive* createZipArchive(core::IDataReadStream* stream, bool ownsStream, const ZipArchiveSettings& settings)
{
    return create<ZipCrtIODataReadStreamAdapter>(stream, ownsStream, settings);
}

IZipArchive* createZipArchive(core::IDataWriteStream* stream, bool ownsStream, const ZipArchiveSettings& settings)
{
    return create<ZipCrtIODataWriteStreamAdapter>(stream, ownsStream, settings);
}

} // namespace norvel::platform::zip64
