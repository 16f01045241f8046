#pragma once

// A zip64 archive over one data stream: open or create it, list, add, remove
// and restore entries, read and write their data, check and repair, commit
// and compact.
//
// Failures are core exceptions (platform/vdp/core/Exception.h) carrying the
// message, the raising operation and, for faults in the data, the file and
// byte offset; loadCentralDirectory alone turns them into false.

#include <cstdint>
#include <string>

#include "platform/vdp/zip64/physical/zip64/IZipEntry.h"
#include "platform/vdp/zip64/physical/zip64/IZipIssueReport.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchiveSettings.h"
#include "platform/vdp/core/IDataIOStream.h"
#include "platform/vdp/core/IEnumeration.h"

#include "platform/vdp/core/ICacheContainer.h"

namespace norvel::platform::zip64 {

class IZipArchive {
public:
    enum OpenMode : std::uint32_t { eCreate = 0, eCreateZip64 = 1, eOpen = 2, eOpenExisting = 3 };

    virtual ~IZipArchive() = default;
    // Modes 0 and 1 create an empty archive (1 with zip64 end records);
    // 2 and 3 open the archive in the stream. With a cache container the
    // directory's byte image is taken from it (key "zip runtime") when
    // usable, and stored there off the caller's thread otherwise.
    virtual void open(std::uint32_t mode, bool lazy, core::memory::SharedPtr<core::ICacheContainer> cache,
                      bool trustCentralDirectory) = 0;
    virtual bool detach(core::IDataAttachment* attachment) = 0;
    virtual bool reattach(core::IDataAttachment* attachment) = 0;
    virtual void createEntry(const std::string& name, int compressionMethod, int compressionOption) = 0;
    virtual void removeEntry(const std::string& name, bool keepData) = 0;
    virtual void restoreEntry(const std::string& name) = 0;
    virtual void defragment(bool truncate) = 0;
    virtual double getFragmentation() = 0;
    virtual void commit(bool eraseFreeSpace) = 0;
    // A new enumeration of the live entry names, deleted by the caller; the
    // names stay valid while the directory is unchanged.
    virtual core::IEnumeration<const char*>* enumerateEntries() = 0;
    virtual bool hasEntry(const char* name) = 0;
    virtual IZipEntry* getEntry(const char* name) = 0;
    // A new read stream of the entry's data (close it with closeEntryReader),
    // or null for a missing entry. Damaged data raises core::IOException
    // from read. The integer, flag and text are not used.
    virtual core::IDataReadStream* openEntryForRead(const std::string& name, int unused = 0, bool unusedFlag = false,
                                                    const std::wstring& unusedText = {}) = 0;
    // A new write stream replacing the entry's data (close it with
    // closeEntryWriter), or null. eAuto needs bytesToWrite > 0, eAppend 0.
    // Options: 0 level 6, 2 level 9, 4 level 3, 6 level 1, 8 fastest.
    virtual core::IDataWriteStream* openEntryForWrite(const std::string& name, core::IDataWriter* backup,
                                                      std::uint64_t bytesToWrite, int compressionMethod,
                                                      int compressionOption, IZipEntry::teWriteMode writeMode,
                                                      int unused, int indexed) = 0;
    virtual void closeEntryReader(core::IDataReadStream* stream) = 0;
    // Closes the writer and hands its sizes and CRC-32 to the entry; false
    // when the data could not be completed.
    virtual bool closeEntryWriter(core::IDataWriteStream* stream) = 0;
    virtual void checkArchive(int all, IZipIssueReport* report) = 0;
    virtual void checkChecksums(int all, IZipIssueReport* report) = 0;
    virtual bool repairArchive(IZipIssueReport* report) = 0;
    virtual void reserved() {}
    virtual bool loadCentralDirectory() = 0;
};

// Creators; ownsStream hands the stream to the archive. A stream that cannot
// be opened raises PostconditionException. Delete the archive through its
// virtual destructor.
IZipArchive* createZipArchive(core::IDataIOStream* stream, bool ownsStream,
                              const ZipArchiveSettings& settings = {});
IZipArchive* createZipArchive(core::IDataReadStream* stream, bool ownsStream,
                              const ZipArchiveSettings& settings = {});
IZipArchive* createZipArchive(core::IDataWriteStream* stream, bool ownsStream,
                              const ZipArchiveSettings& settings = {});

} // namespace norvel::platform::zip64
