#pragma once

// Little-endian reads from a byte range that knows its end. Reading past the
// end raises "Corrupted ..." with the byte offset in the file, so that no
// field is ever taken from bytes that are not there.

#include "platform/bytes/ByteCursor.h"

#include <cstdint>
#include <string>

namespace norvel::platform::zip64 {

// The shared bounded cursor, raising the archive's error at the first short read.
class ByteCursor {
public:
    // base: file offset of data[0], for error messages; source: file name.
    ByteCursor(const std::uint8_t* data, std::size_t size, std::uint64_t base, std::wstring source,
               const char* what)
        : m_bytes(data, size, base), m_source(std::move(source)), m_what(what)
    {
    }

    std::size_t remaining() const { return m_bytes.remaining(); }
    std::size_t consumed() const { return m_bytes.position(); }
    std::uint64_t fileOffset() const { return m_bytes.fileOffset(); }
    bool has(std::size_t count) const { return m_bytes.has(count); }

    std::uint8_t u8() { return field<std::uint8_t>(); }
    std::uint16_t u16() { return field<std::uint16_t>(); }
    std::uint32_t u32() { return field<std::uint32_t>(); }
    std::uint64_t u64() { return field<std::uint64_t>(); }
    const std::uint8_t* bytes(std::size_t count)
    {
        const std::uint8_t* at = m_bytes.take(count);
        if (!at) fail(count);
        return at;
    }
    void skip(std::size_t count) { bytes(count); }

    // Raises the truncation error at the cursor.
    [[noreturn]] void fail(std::size_t wanted) const;

private:
    template <class T>
    T field()
    {
        T value{};
        if (!m_bytes.little(value)) fail(sizeof(T));
        return value;
    }

    ::platform::bytes::ByteCursor m_bytes;
    std::wstring m_source;
    const char* m_what;
};

// Little-endian fields at places the caller has bounded.
inline void putU16(std::uint8_t* at, std::uint16_t v) { ::platform::bytes::storeLittle(at, v); }
inline void putU32(std::uint8_t* at, std::uint32_t v) { ::platform::bytes::storeLittle(at, v); }
inline void putU64(std::uint8_t* at, std::uint64_t v) { ::platform::bytes::storeLittle(at, v); }
inline std::uint16_t getU16(const std::uint8_t* at) { return ::platform::bytes::loadLittle<std::uint16_t>(at); }
inline std::uint32_t getU32(const std::uint8_t* at) { return ::platform::bytes::loadLittle<std::uint32_t>(at); }
inline std::uint64_t getU64(const std::uint8_t* at) { return ::platform::bytes::loadLittle<std::uint64_t>(at); }

// "name, byte N" for error messages.
std::wstring describeOffset(const std::wstring& source, std::uint64_t offset);

} // namespace norvel::platform::zip64
