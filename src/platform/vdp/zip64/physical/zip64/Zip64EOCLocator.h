#pragma once

#include <cstdint>

#include "platform/vdp/zip64/physical/zip64/IZipBlock.h"

namespace norvel::platform::zip64 {

class ZipDataBlockManager;

// The zip64 end of central directory locator (20 bytes).
class Zip64EOCLocator final : public IZipBlock {
public:
    explicit Zip64EOCLocator(ZipDataBlockManager* manager) : m_manager(manager) {}

    void shiftPosition(std::uint64_t) override {} // recomputed at every refresh
    void save() override;
    void load() override;
    void preSaveRefresh() override;
    std::uint64_t getPosition() const override { return m_position; }
    std::uint64_t getBlockSize() const override { return 20; }
    bool isDirty() const override { return m_dirty; }
    void setDirty() override { m_dirty = true; }
    std::uint32_t getSignature() const override { return kZip64LocatorSignature; }

    void seekableLoad(std::uint64_t position);
    void setLoaded(std::uint64_t position)
    {
        m_position = position;
        m_dirty = false;
    }

    std::uint32_t zip64RecordDisk = 0;
    std::uint64_t zip64RecordOffset = 0;
    std::uint32_t totalDisks = 1;

private:
    ZipDataBlockManager* m_manager;
    std::uint64_t m_position = 0;
    bool m_dirty = true;
};

} // namespace norvel::platform::zip64
