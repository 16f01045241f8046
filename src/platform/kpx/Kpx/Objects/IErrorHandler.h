#pragma once

#include <cstdint>

namespace Kpx::Objects {

// Receives the graphics system's error and warning reports. Any of the four
// texts may be null; source carries a wide string (the reporting place) or
// 0, line a line number or 0.
class IErrorHandler {
public:
    virtual ~IErrorHandler() = default;
    virtual void HandleError(const wchar_t* first, const wchar_t* second, const wchar_t* third, const wchar_t* fourth,
                             std::intptr_t source, int line) = 0;
};

} // namespace Kpx::Objects
