#pragma once

#include <cstddef>
#include <cstdint>

namespace norvel::platform::core {

// The CRC-32 of ZIP archives.
class ChecksumCRC32 {
public:
    void update(std::uint8_t byte);
    void update(const void* bytes, std::size_t offset, std::size_t count);
    void reset() { m_crc = 0; }
    std::uint64_t getChecksum() const { return m_crc; }

private:
    std::uint32_t m_crc = 0;
};

} // namespace norvel::platform::core
