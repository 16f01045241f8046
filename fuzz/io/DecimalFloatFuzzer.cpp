// Arbitrary text through the fast decimal reader and through std::from_chars:
// the same success, the same float bits and the same end, or a trap.
#include "io/detail/DecimalFloat.h"

#include <charconv>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* begin = reinterpret_cast<const char*>(data);
    const char* end = begin + size;
    const char* fastEnd = begin;
    float fast = 0;
    const bool fastOk = Morvik::IO::detail::readDecimalFloat(fastEnd, end, fast);

    const char* p = Morvik::IO::detail::skipBlanks(begin, end);
    if (p < end && *p == '+') ++p;
    float reference = 0;
    auto result = std::from_chars(p, end, reference, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        double wide = 0;
        result = std::from_chars(p, end, wide, std::chars_format::general);
        reference = static_cast<float>(wide);
    }
    const bool referenceOk = result.ec == std::errc();
    if (fastOk != referenceOk) __builtin_trap();
    if (!fastOk) return 0;
    if (fastEnd != result.ptr || std::memcmp(&fast, &reference, sizeof fast) != 0) __builtin_trap();
    return 0;
}
