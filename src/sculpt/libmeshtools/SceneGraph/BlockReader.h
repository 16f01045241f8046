#pragma once
// Reads the serializer's encodings (32-bit little-endian integers, strings
// as a length that counts the closing zero, byte runs as a length and the
// bytes) from a block that came from a scene file. Every length and count is
// checked against the bytes present; after the first short read every read
// fails, so a reader may take a whole record and check once.

#include "platform/bytes/ByteCursor.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace px {

class BlockReader
{
public:
    BlockReader(const std::uint8_t* pData, std::size_t nSize) : m_cursor(pData, nSize) {}
    explicit BlockReader(const std::vector<std::uint8_t>& vBytes) : m_cursor(vBytes.data(), vBytes.size()) {}

    bool Int(std::int32_t& nValue) { return m_cursor.little(nValue); }
    bool UInt(std::uint32_t& nValue) { return m_cursor.little(nValue); }
    bool Float(float& fValue) { return m_cursor.little(fValue); }
    bool Byte(std::uint8_t& nValue) { return m_cursor.little(nValue); }

    // A count of records that each take at least nMinBytes: refused when so
    // many cannot be in the bytes left.
    bool Count(std::int32_t& nCount, std::size_t nMinBytes)
    {
        return Int(nCount) && nCount >= 0 && m_cursor.fits(std::uint64_t(nCount), nMinBytes);
    }

    bool String(std::string& sValue)
    {
        std::uint32_t nLength = 0;
        if (!UInt(nLength) || nLength == 0)
            return Fail();
        const auto* pChars = reinterpret_cast<const char*>(m_cursor.take(nLength));
        if (!pChars)
            return false;
        sValue.assign(pChars, strnlen(pChars, nLength));
        return true;
    }

    bool Bytes(std::vector<std::uint8_t>& vBytes)
    {
        std::uint32_t nLength = 0;
        if (!UInt(nLength))
            return false;
        const std::uint8_t* pBytes = m_cursor.take(nLength);
        if (!pBytes)
            return false;
        vBytes.assign(pBytes, pBytes + nLength);
        return true;
    }

    // True when the string stored at the cursor equals sText; the cursor
    // does not move.
    bool PeekString(const std::string& sText) const
    {
        platform::bytes::ByteCursor probe = m_cursor;
        std::uint32_t nLength = 0;
        if (!probe.little(nLength) || nLength != sText.size() + 1)
            return false;
        const std::uint8_t* pChars = probe.take(nLength);
        return pChars && std::memcmp(pChars, sText.data(), sText.size()) == 0 && pChars[sText.size()] == 0;
    }

    bool Ok() const { return m_cursor.ok(); }
    std::size_t Position() const { return m_cursor.position(); }
    std::string ErrorText() const { return m_cursor.shortfallText(); }

private:
    bool Fail()
    {
        m_cursor.fits(1, m_cursor.remaining() + 1);
        return false;
    }

    platform::bytes::ByteCursor m_cursor;
};

} // namespace px
