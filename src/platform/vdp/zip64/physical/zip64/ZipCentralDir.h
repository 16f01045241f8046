#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/IZipBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralFileHeader.h"
#include "platform/vdp/core/tCompareLess.h"

namespace norvel::platform::zip64 {

class ZipDataBlockManager;
class ZipLocalFileBlock;

// The central directory as one block: its live headers in file order, a map
// from name to live header (the first header of a name wins) and the headers
// set aside by removals, which can be restored.
class ZipCentralDir final : public IZipBlock {
public:
    using HeaderMap = std::map<const char*, ZipCentralFileHeader*, core::tCharCompareLess>;

    explicit ZipCentralDir(ZipDataBlockManager* manager) : m_manager(manager) {}
    ~ZipCentralDir() override;

    void shiftPosition(std::uint64_t delta) override { m_offset += delta; m_dirty = true; }
    void save() override;
    void load() override;
    void preSaveRefresh() override;
    std::uint64_t getPosition() const override { return m_offset; }
    std::uint64_t getBlockSize() const override { return m_size; }
    bool isDirty() const override { return m_dirty; }
    void setDirty() override { m_dirty = true; }
    std::uint32_t getSignature() const override { return kCentralFileHeaderSignature; }

    void readCentralFileHeaders(std::uint64_t offset, std::uint64_t count, std::uint64_t size);
    bool hasEntry(const char* name) const { return m_live.count(name) != 0; }
    bool isRemovedEntry(const char* name) const { return m_removed.count(name) != 0; }
    ZipCentralFileHeader* findCentralFileHeader(const char* name) const;
    ZipCentralFileHeader* findRemovedCentralFileHeader(const char* name) const;
    std::uint32_t removeCentralFileHeader(const char* name);
    void restoreCentralFileHeader(const char* name);
    void addCentralFileHeader(ZipLocalFileBlock& block);
    // Gives a live header a new name and maps it under that name (a repair).
    void renameHeader(ZipCentralFileHeader* header, const char* name, std::uint16_t length);

    const std::vector<ZipCentralFileHeader*>& getCentralFileHeaders() const { return m_headers; }
    std::uint64_t getEntryCount() const { return m_headers.size(); }
    void setPosition(std::uint64_t offset) { m_offset = offset; m_dirty = true; }
    void setSize(std::uint64_t size) { m_size = size; }
    void clearDirty() { m_dirty = false; }
    // Appends a parsed header to the live list; a name already mapped keeps its header.
    void adoptHeader(std::unique_ptr<ZipCentralFileHeader> header);
    void reserveHeaders(std::size_t count) { m_headers.reserve(count); }

private:
    ZipDataBlockManager* m_manager;
    std::uint64_t m_offset = 0;
    std::uint64_t m_size = 0;
    bool m_dirty = true;
    std::vector<ZipCentralFileHeader*> m_headers; // owned
    HeaderMap m_live;
    HeaderMap m_removed; // owned
};

} // namespace norvel::platform::zip64
