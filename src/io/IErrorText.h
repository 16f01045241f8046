#pragma once
// What a loader or writer says about its last operation beside the status it
// reports: why it failed (the file and the place in it), or what a load that
// succeeded had to leave out. The service hands it to callers that ask.

#include <string>

namespace Morvik::IO {

class IErrorText {
public:
    virtual ~IErrorText() = default;
    // Empty when there is nothing to say.
    virtual const std::wstring& errorText() const = 0;
};

} // namespace Morvik::IO
