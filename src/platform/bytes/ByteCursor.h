#pragma once
// The one way this code base reads binary data: a cursor over a byte range
// that knows its end. A read that would cross the end reads nothing, returns
// zero (or false) and leaves the cursor failed, with the byte offset, the
// bytes wanted and the bytes left recorded for the error message; every
// later read fails too, so a reader may take a whole record and check once.
// Counts read from a file are checked against the bytes that remain
// (count x size, without overflow) before they size an allocation or a loop.
//
// The loose load and store functions decode fixed-size fields from memory
// that the caller has already bounded (a fixed header read into an array),
// and the count check serves readers of streams that cannot hold a cursor.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace platform::bytes {

namespace detail {

template <std::size_t N> struct UnsignedOfSize;
template <> struct UnsignedOfSize<1> { using type = std::uint8_t; };
template <> struct UnsignedOfSize<2> { using type = std::uint16_t; };
template <> struct UnsignedOfSize<4> { using type = std::uint32_t; };
template <> struct UnsignedOfSize<8> { using type = std::uint64_t; };

template <class U>
U byteSwapped(U value)
{
    if constexpr (sizeof(U) == 1)
        return value;
    else if constexpr (sizeof(U) == 2)
        return static_cast<U>(__builtin_bswap16(value));
    else if constexpr (sizeof(U) == 4)
        return static_cast<U>(__builtin_bswap32(value));
    else
        return static_cast<U>(__builtin_bswap64(value));
}

template <class T, bool BigEndian>
T load(const void* at)
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "fields are numbers");
    using U = typename UnsignedOfSize<sizeof(T)>::type;
    U bits;
    std::memcpy(&bits, at, sizeof bits);
    if constexpr ((std::endian::native == std::endian::big) != BigEndian)
        bits = byteSwapped(bits);
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template <class T, bool BigEndian>
void store(void* at, T value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "fields are numbers");
    using U = typename UnsignedOfSize<sizeof(T)>::type;
    U bits;
    std::memcpy(&bits, &value, sizeof bits);
    if constexpr ((std::endian::native == std::endian::big) != BigEndian)
        bits = byteSwapped(bits);
    std::memcpy(at, &bits, sizeof bits);
}

} // namespace detail

// Field decoding and encoding at a place the caller has bounded.
template <class T> T loadLittle(const void* at) { return detail::load<T, false>(at); }
template <class T> T loadBig(const void* at) { return detail::load<T, true>(at); }
template <class T> void storeLittle(void* at, T value) { detail::store<T, false>(at, value); }
template <class T> void storeBig(void* at, T value) { detail::store<T, true>(at, value); }

// True when count elements of elementBytes each fit in available bytes. The
// product is never formed, so a huge count cannot wrap around to a small size.
constexpr bool countFits(std::uint64_t count, std::uint64_t elementBytes, std::uint64_t available)
{
    return elementBytes == 0 || count <= available / elementBytes;
}

// Where and why a read stopped: offset is the file offset of the read that
// did not fit.
struct Shortfall {
    std::uint64_t offset = 0;
    std::uint64_t wanted = 0;
    std::uint64_t left = 0;
};

class ByteCursor {
public:
    ByteCursor() = default;
    // baseOffset: the file offset of data[0], so that errors name the place
    // in the file and not in the buffer.
    ByteCursor(const void* data, std::size_t size, std::uint64_t baseOffset = 0)
        : m_data(static_cast<const std::uint8_t*>(data)), m_size(size), m_base(baseOffset)
    {
    }

    std::size_t size() const { return m_size; }
    std::size_t position() const { return m_at; }
    std::size_t remaining() const { return m_size - m_at; }
    std::uint64_t fileOffset() const { return m_base + m_at; }
    bool atEnd() const { return m_at == m_size; }
    bool has(std::size_t count) const { return !m_failed && count <= remaining(); }
    const std::uint8_t* data() const { return m_data; }
    const std::uint8_t* here() const { return m_data + m_at; }

    bool ok() const { return !m_failed; }
    const Shortfall& shortfall() const { return m_shortfall; }

    // The next count bytes, or null (and the cursor failed) when fewer remain.
    const std::uint8_t* take(std::size_t count)
    {
        if (!has(count)) {
            fail(count);
            return nullptr;
        }
        // An empty range without storage still answers a read of no bytes.
        static constexpr std::uint8_t kNoBytes[1] = {0};
        const std::uint8_t* at = m_data ? m_data + m_at : kNoBytes;
        m_at += count;
        return at;
    }
    bool skip(std::size_t count) { return take(count) != nullptr; }
    bool copyTo(void* target, std::size_t count)
    {
        const std::uint8_t* at = take(count);
        if (at && count) std::memcpy(target, at, count);
        return at != nullptr;
    }
    // Moves to a position inside the range (the end included).
    bool seek(std::size_t position)
    {
        if (m_failed || position > m_size) {
            fail(position > m_at ? position - m_at : 0);
            return false;
        }
        m_at = position;
        return true;
    }

    // Checks that count elements of elementBytes each remain before anything
    // is sized by count; a count that cannot be there fails the cursor here.
    bool fits(std::uint64_t count, std::uint64_t elementBytes)
    {
        if (!m_failed && countFits(count, elementBytes, remaining())) return true;
        fail(elementBytes == 0 || count > UINT64_MAX / elementBytes ? UINT64_MAX : count * elementBytes);
        return false;
    }

    // Fields; zero after a short read.
    template <class T> T little()
    {
        const std::uint8_t* at = take(sizeof(T));
        return at ? loadLittle<T>(at) : T{};
    }
    template <class T> T big()
    {
        const std::uint8_t* at = take(sizeof(T));
        return at ? loadBig<T>(at) : T{};
    }
    // The same, leaving value untouched after a short read.
    template <class T> bool little(T& value)
    {
        const std::uint8_t* at = take(sizeof(T));
        if (at) value = loadLittle<T>(at);
        return at != nullptr;
    }
    template <class T> bool big(T& value)
    {
        const std::uint8_t* at = take(sizeof(T));
        if (at) value = loadBig<T>(at);
        return at != nullptr;
    }

    std::uint8_t u8() { return little<std::uint8_t>(); }
    std::uint16_t u16() { return little<std::uint16_t>(); }
    std::uint32_t u32() { return little<std::uint32_t>(); }
    std::uint64_t u64() { return little<std::uint64_t>(); }

    // A cursor over the next count bytes, which this one steps over; its
    // offsets stay file offsets. Failed (and empty) when the bytes are not there.
    ByteCursor split(std::size_t count)
    {
        const std::uint64_t offset = fileOffset();
        const std::uint8_t* at = take(count);
        ByteCursor part(at, at ? count : 0, offset);
        if (!at) part.fail(count);
        return part;
    }

    // "N bytes needed at byte X, M left", for the caller's error message.
    std::string shortfallText() const
    {
        return std::to_string(m_shortfall.wanted) + " bytes needed at byte " + std::to_string(m_shortfall.offset) +
               ", " + std::to_string(m_shortfall.left) + " left";
    }

private:
    void fail(std::uint64_t wanted)
    {
        if (m_failed) return; // the first shortfall is the one to report
        m_failed = true;
        m_shortfall = Shortfall{fileOffset(), wanted, remaining()};
    }

    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_at = 0;
    std::uint64_t m_base = 0;
    bool m_failed = false;
    Shortfall m_shortfall;
};

} // namespace platform::bytes
