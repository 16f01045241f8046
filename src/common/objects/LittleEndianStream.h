#pragma once
// Little-endian field reading and writing on standard streams, for the byte
// streams of this library. Fields are written byte by byte so that the
// layout does not depend on the host. Readers report a short read as false
// and never make up a value from bytes that were not read.

#include "platform/bytes/ByteCursor.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <type_traits>

namespace Morvik::Objects::LittleEndian {

template <class T>
void write(std::ostream& out, T value)
{
    static_assert(std::is_arithmetic_v<T>);
    char bytes[sizeof(T)];
    ::platform::bytes::storeLittle(bytes, value);
    out.write(bytes, sizeof(T));
}

// Reads sizeof(T) bytes into value; on a short read value is left unchanged
// and the stream's failure flag is set.
template <class T>
bool read(std::istream& in, T& value)
{
    static_assert(std::is_arithmetic_v<T>);
    char bytes[sizeof(T)];
    if (!in.read(bytes, sizeof(T)))
        return false;
    value = ::platform::bytes::loadLittle<T>(bytes);
    return true;
}

// The bytes between the read position and the end of a seekable stream, or
// nothing when the stream cannot tell (it is then read until it runs dry).
inline std::optional<std::uint64_t> bytesRemaining(std::istream& in)
{
    if (!in)
        return std::nullopt;
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || !in) {
        in.clear(in.rdstate() & ~std::ios::failbit);
        in.seekg(here);
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(end - here);
}

// False, with the stream's failure flag set, when count elements of at least
// minimumElementBytes each cannot be present in what remains of the stream.
// Counts read from a stream go through this before they size a container or
// a loop.
inline bool countFits(std::istream& in, std::int64_t count, std::uint64_t minimumElementBytes)
{
    if (count <= 0)
        return true;
    const auto remaining = bytesRemaining(in);
    if (!remaining)
        return true;
    if (!::platform::bytes::countFits(static_cast<std::uint64_t>(count), minimumElementBytes == 0 ? 1 : minimumElementBytes,
                                    *remaining)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

} // namespace Morvik::Objects::LittleEndian
