#pragma once

namespace norvel::platform::core {

// What a stream is detached from and reattached to (an open file handle, for
// instance). The streams built here keep their files open, so attachments
// carry nothing.
class IDataAttachment {
public:
    virtual ~IDataAttachment() = default;
};

} // namespace norvel::platform::core
