#pragma once

// Little-endian reads from a byte range that knows its end. Reading past the
// end raises "Corrupted ..." with the byte offset in the file, so that no
// field is ever taken from bytes that are not there.

#include <cstdint>
#include <cstring>
#include <string>

namespace norvel::platform::zip64 {

class ByteCursor {
public:
    // base: file offset of data[0], for error messages; source: file name.
    ByteCursor(const std::uint8_t* data, std::size_t size, std::uint64_t base, std::wstring source,
               const char* what)
        : m_data(data), m_size(size), m_base(base), m_source(std::move(source)), m_what(what)
    {
    }

    std::size_t remaining() const { return m_size - m_at; }
    std::size_t consumed() const { return m_at; }
    std::uint64_t fileOffset() const { return m_base + m_at; }
    bool has(std::size_t count) const { return count <= remaining(); }

    std::uint8_t u8() { return *take(1); }
    std::uint16_t u16()
    {
        const std::uint8_t* p = take(2);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t u32()
    {
        const std::uint8_t* p = take(4);
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
               (std::uint32_t(p[3]) << 24);
    }
    std::uint64_t u64()
    {
        const std::uint64_t low = u32();
        return low | (std::uint64_t(u32()) << 32);
    }
    const std::uint8_t* bytes(std::size_t count) { return take(count); }
    void skip(std::size_t count) { take(count); }

    // Raises the truncation error at the cursor.
    [[noreturn]] void fail(std::size_t wanted) const;

private:
    const std::uint8_t* take(std::size_t count)
    {
        if (count > remaining())
            fail(count);
        const std::uint8_t* p = m_data + m_at;
        m_at += count;
        return p;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    std::uint64_t m_base;
    std::wstring m_source;
    const char* m_what;
};

// Little-endian stores into memory.
inline void putU16(std::uint8_t* at, std::uint16_t v) { at[0] = std::uint8_t(v); at[1] = std::uint8_t(v >> 8); }
inline void putU32(std::uint8_t* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}
inline void putU64(std::uint8_t* at, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}
inline std::uint16_t getU16(const std::uint8_t* at) { return std::uint16_t(at[0] | (at[1] << 8)); }
inline std::uint32_t getU32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
           (std::uint32_t(at[3]) << 24);
}
inline std::uint64_t getU64(const std::uint8_t* at) { return getU32(at) | (std::uint64_t(getU32(at + 4)) << 32); }

// "name, byte N" for error messages.
std::wstring describeOffset(const std::wstring& source, std::uint64_t offset);

} // namespace norvel::platform::zip64
