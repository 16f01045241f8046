#pragma once

#include <cstdint>

namespace norvel::platform::core {

// A sink of bytes. write() returns how many bytes it took.
class IDataWriter {
public:
    virtual ~IDataWriter() = default;
    virtual bool openForWrite() = 0;
    virtual bool closeForWrite() = 0;
    virtual bool canWrite() = 0;
    virtual std::uint64_t write(const void* source, std::uint64_t count) = 0;
    virtual bool writeAll(const void* source, std::uint64_t count) { return write(source, count) == count; }
};

} // namespace norvel::platform::core
