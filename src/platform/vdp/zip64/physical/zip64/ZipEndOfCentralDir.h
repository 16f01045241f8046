#pragma once

#include <cstdint>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/IZipBlock.h"

namespace norvel::platform::zip64 {

class ZipDataBlockManager;

// The end of central directory record (22 bytes and a comment).
class ZipEndOfCentralDir final : public IZipBlock {
public:
    explicit ZipEndOfCentralDir(ZipDataBlockManager* manager) : m_manager(manager) {}

    void shiftPosition(std::uint64_t delta) override { m_position += delta; m_dirty = true; }
    void save() override;
    void load() override;
    void preSaveRefresh() override;
    std::uint64_t getPosition() const override { return m_position; }
    std::uint64_t getBlockSize() const override { return m_blockSize; }
    bool isDirty() const override { return m_dirty; }
    void setDirty() override { m_dirty = true; }
    std::uint32_t getSignature() const override { return kEndOfCentralDirSignature; }

    void seekableLoad(std::uint64_t position);
    // A field at its largest value says the zip64 record holds the real one.
    bool isZip64Required() const;
    // Marks the record as loaded at position (a record rebuilt from a cache).
    void setLoaded(std::uint64_t position)
    {
        m_position = position;
        m_blockSize = 22 + comment.size();
        m_dirty = false;
    }

    std::uint16_t diskNumber = 0;
    std::uint16_t centralDirDisk = 0;
    std::uint16_t entriesOnDisk = 0;
    std::uint16_t totalEntries = 0;
    std::uint32_t centralDirSize = 0;
    std::uint32_t centralDirOffset = 0;
    std::vector<std::uint8_t> comment;

private:
    ZipDataBlockManager* m_manager;
    std::uint64_t m_position = 0;
    std::uint64_t m_blockSize = 22;
    bool m_dirty = true;
};

} // namespace norvel::platform::zip64
