#pragma once

#include <cstdint>

#include "platform/vdp/zip64/physical/zip64/IZipBlock.h"

namespace norvel::platform::zip64 {

class ZipDataBlockManager;

// Dead space in the block list: the extent of a removed block. Never written.
class ZipRawBlock final : public IZipBlock {
public:
    explicit ZipRawBlock(ZipDataBlockManager* manager) : m_manager(manager) {}
    ZipRawBlock(ZipDataBlockManager* manager, const IZipBlock& covered);

    void shiftPosition(std::uint64_t delta) override { m_position += delta; m_dirty = true; }
    void save() override { m_dirty = false; }
    void load() override {}
    void preSaveRefresh() override {}
    std::uint64_t getPosition() const override { return m_position; }
    std::uint64_t getBlockSize() const override { return m_blockSize; }
    bool isDirty() const override { return m_dirty; }
    void setDirty() override { m_dirty = true; }
    std::uint32_t getSignature() const override { return kRawBlockTag; }

    void setPosition(std::uint64_t position) { m_position = position; }
    void setBlockSize(std::uint64_t size);

private:
    ZipDataBlockManager* m_manager;
    std::uint64_t m_position = 0;
    std::uint64_t m_blockSize = 12;
    bool m_dirty = true;
};

} // namespace norvel::platform::zip64
