#pragma once

#include "platform/vdp/core/IDataReadStream.h"
#include "platform/vdp/core/IDataWriteStream.h"

namespace norvel::platform::core {

// A stream read and written at independent positions, which can also be cut.
class IDataIOStream : public IDataReadStream, public IDataWriteStream {
public:
    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual bool truncate() = 0; // cuts the data at the write position
    using IDataReadStream::seek;
};

} // namespace norvel::platform::core
