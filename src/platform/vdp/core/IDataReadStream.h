#pragma once

#include "platform/vdp/core/IDataReader.h"

namespace norvel::platform::core {

// Seek origins: 0 from the start, 1 from the current position, 2 from the end.
enum SeekOrigin : int { SeekBegin = 0, SeekCurrent = 1, SeekEnd = 2 };

class IDataReadStream : public IDataReader {
public:
    virtual std::uint64_t rseek(std::int64_t offset, int origin) = 0;
    virtual std::uint64_t seek(std::int64_t offset, int origin) { return rseek(offset, origin); }
};

} // namespace norvel::platform::core
