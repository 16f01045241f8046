#pragma once

#include <cstdint>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/IZipBlock.h"

namespace norvel::platform::zip64 {

class ZipDataBlockManager;

// The zip64 end of central directory record (56 bytes and extensible data).
class Zip64EndOfCentralDir final : public IZipBlock {
public:
    explicit Zip64EndOfCentralDir(ZipDataBlockManager* manager) : m_manager(manager) {}

    void shiftPosition(std::uint64_t delta) override { m_position += delta; }
    void save() override;
    void load() override;
    void preSaveRefresh() override;
    std::uint64_t getPosition() const override { return m_position; }
    std::uint64_t getBlockSize() const override { return m_blockSize; }
    bool isDirty() const override { return m_dirty; }
    void setDirty() override { m_dirty = true; }
    std::uint32_t getSignature() const override { return kZip64EndOfCentralDirSignature; }

    void seekableLoad(std::uint64_t position);
    void setLoaded(std::uint64_t position)
    {
        m_position = position;
        m_blockSize = recordSize + 12;
        m_dirty = false;
    }

    std::uint64_t recordSize = 44;
    std::uint16_t versionMadeBy = 45;
    std::uint16_t versionNeeded = 45;
    std::uint32_t diskNumber = 0;
    std::uint32_t centralDirDisk = 0;
    std::uint64_t entriesOnDisk = 0;
    std::uint64_t totalEntries = 0;
    std::uint64_t centralDirSize = 0;
    std::uint64_t centralDirOffset = 0;
    std::vector<std::uint8_t> extensibleData;

private:
    ZipDataBlockManager* m_manager;
    std::uint64_t m_position = 0;
    std::uint64_t m_blockSize = 0; // 0: not known yet
    bool m_dirty = true;
};

} // namespace norvel::platform::zip64
