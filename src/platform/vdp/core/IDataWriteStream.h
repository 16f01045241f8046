#pragma once

#include "platform/vdp/core/IDataWriter.h"

namespace norvel::platform::core {

class IDataWriteStream : public IDataWriter {
public:
    virtual std::uint64_t wseek(std::int64_t offset, int origin) = 0;
    virtual std::uint64_t seek(std::int64_t offset, int origin) { return wseek(offset, origin); }
};

} // namespace norvel::platform::core
