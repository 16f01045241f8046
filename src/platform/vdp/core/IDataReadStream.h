#pragma once

#include "platform/vdp/core/IDataReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace norvel::platform::core {

// Seek origins: 0 from the start, 1 from the current position, 2 from the end.
enum SeekOrigin : int { SeekBegin = 0, SeekCurrent = 1, SeekEnd = 2 };

// Where a seek lands: `offset` from the start, from `current` or from `end`,
// as `origin` says. Saturates instead of overflowing, so an offset taken from
// a file lands only before the start (negative) or far past the end; each
// stream then clamps or refuses as it documents.
inline std::int64_t seekTarget(std::int64_t offset, int origin, std::uint64_t current, std::uint64_t end)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const std::uint64_t base = origin == SeekCurrent ? current : origin == SeekEnd ? end : 0;
    std::int64_t target = 0;
    if (__builtin_add_overflow(std::int64_t(std::min<std::uint64_t>(base, kLargest)), offset, &target))
        return offset < 0 ? std::numeric_limits<std::int64_t>::min() : kLargest;
    return target;
}

class IDataReadStream : public IDataReader {
public:
    virtual std::uint64_t rseek(std::int64_t offset, int origin) = 0;
    virtual std::uint64_t seek(std::int64_t offset, int origin) { return rseek(offset, origin); }
};

} // namespace norvel::platform::core
