#pragma once

#include <cstdint>
#include <string>

#include "platform/vdp/core/IDataAttachment.h"

namespace norvel::platform::core {

// A source of bytes. read() returns how many bytes it delivered (0 at the
// end); fill() is all-or-nothing and puts the position back on a short read.
class IDataReader {
public:
    virtual ~IDataReader() = default;
    virtual bool openForRead() = 0;
    virtual bool closeForRead() = 0;
    virtual bool hasMoreData() = 0;
    virtual std::uint64_t read(void* destination, std::uint64_t count) = 0;
    virtual bool fill(void* destination, std::uint64_t count) = 0;
    virtual bool detachFromRead(IDataAttachment*) { return true; }
    virtual bool reattachToRead(IDataAttachment*) { return true; }
    // A name for error messages (a file path), empty when the source has none.
    virtual std::wstring describeSource() const { return {}; }
};

} // namespace norvel::platform::core
