#include "platform/vdp/core/ChecksumCRC32.h"

#include <algorithm>
#include <zlib.h>

namespace norvel::platform::core {

void ChecksumCRC32::update(std::uint8_t byte) { m_crc = static_cast<std::uint32_t>(crc32(m_crc, &byte, 1)); }

void ChecksumCRC32::update(const void* bytes, std::size_t offset, std::size_t count)
{
    const auto* at = static_cast<const Bytef*>(bytes) + offset;
    while (count > 0) {
        // zlib takes 32-bit lengths.
        const auto piece = static_cast<uInt>(std::min<std::size_t>(count, 1u << 30));
        m_crc = static_cast<std::uint32_t>(crc32(m_crc, at, piece));
        at += piece;
        count -= piece;
    }
}

} // namespace norvel::platform::core
