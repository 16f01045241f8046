#pragma once

#include <atomic>
#include <map>
#include <memory>

#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/core/tCompareLess.h"

namespace norvel::platform::core {
class MultiChannelCacheController;
}

namespace norvel::platform::zip64 {

class ZipArchiveIOStreamAdapter;
class ZipDataBlockManager;
class ZipEntry;

class ZipArchive final : public IZipArchive {
public:
    // Archives with this many live entries or more are opened lazily.
    static constexpr std::uint64_t kLazyThreshold = 25000;

    ZipArchive(const ZipArchiveSettings& settings, bool ownsStream);
    ~ZipArchive() override;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Takes the adapter (built by the creators).
    void attachAdapter(ZipArchiveIOStreamAdapter* adapter);

    void open(std::uint32_t mode, bool lazy, core::memory::SharedPtr<core::ICacheContainer> cache,
              bool trustCentralDirectory) override;
    bool detach(core::IDataAttachment* attachment) override;
    bool reattach(core::IDataAttachment* attachment) override;
    void createEntry(const std::string& name, int compressionMethod, int compressionOption) override;
    void removeEntry(const std::string& name, bool keepData) override;
    void restoreEntry(const std::string& name) override;
    void defragment(bool truncate) override;
    double getFragmentation() override;
    void commit(bool eraseFreeSpace) override;
    core::IEnumeration<const char*>* enumerateEntries() override;
    bool hasEntry(const char* name) override;
    IZipEntry* getEntry(const char* name) override;
    core::IDataReadStream* openEntryForRead(const std::string& name, int unused, bool unusedFlag,
                                            const std::wstring& unusedText) override;
    core::IDataWriteStream* openEntryForWrite(const std::string& name, core::IDataWriter* backup,
                                              std::uint64_t bytesToWrite, int compressionMethod,
                                              int compressionOption, IZipEntry::teWriteMode writeMode, int unused,
                                              int indexed) override;
    void closeEntryReader(core::IDataReadStream* stream) override;
    bool closeEntryWriter(core::IDataWriteStream* stream) override;
    void checkArchive(int all, IZipIssueReport* report) override;
    void checkChecksums(int all, IZipIssueReport* report) override;
    bool repairArchive(IZipIssueReport* report) override;
    bool loadCentralDirectory() override;

    ZipDataBlockManager* blockManager() const { return m_manager.get(); }
    std::uint64_t stateWord() const { return m_state->value.load(); }

    // State word shared with the serialisation task: 1 idle, 2 a task is
    // queued or running, 3 the archive asked to cancel it.
    struct _SharedVolatile {
        std::atomic<std::uint64_t> value{1};
    };
    // Stores the metadata record in the cache container (status 1: add, 2: update).
    void _doSTSerialization(int status);
    bool isLazy() const { return m_lazy; }
    std::size_t entryObjectCount() const { return m_entries.size(); }

private:
    class StreamProvider;
    class SerializationTask;
    int cacheLoad(bool trust);
    bool scheduleSerialization(int status);
    void waitForSerialization();
    void load(bool lazy, bool trust);
    void populateEntries();
    void configureCache(std::uint64_t entryCount);
    void cutAfterEndRecord();
    ZipEntry* insertEntry(class ZipLocalFileBlock* block);
    core::IDataReadStream* openRead(const std::string& name, bool verify);

    std::unique_ptr<ZipDataBlockManager> m_manager;
    std::map<const char*, ZipEntry*, core::tCharCompareLess> m_entries; // owned
    std::uint32_t m_mode = 0;
    bool m_ownsStream;
    bool m_lazy = false;
    std::unique_ptr<core::MultiChannelCacheController> m_cache;
    ZipArchiveSettings m_settings;
    core::memory::SharedPtr<core::ICacheContainer> m_container;
    core::memory::SharedPtr<_SharedVolatile> m_state;
    core::QueueableSerializer* m_lastTask = nullptr; // not owned; kept to cancel it
};

} // namespace norvel::platform::zip64
