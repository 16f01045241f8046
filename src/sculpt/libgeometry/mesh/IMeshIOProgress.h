#pragma once
// Implemented by a caller that watches a long mesh file read or write.

#include <cstdint>
#include <string>

namespace gsk {

class IMeshIOProgress
{
public:
    virtual ~IMeshIOProgress() = default;
    // The amount that means completion (readers pass the file size in bytes).
    virtual void SetRange(std::uint32_t nTotal) = 0;
    // The amount done so far (readers pass the bytes consumed).
    virtual void SetValue(std::uint32_t nPosition) = 0;
    // Not called by the file code.
    virtual void Reserved() {}
    // The numbers that "%1" and "%2" of the next text stand for.
    virtual void SetArguments(std::uint32_t nFirst, std::uint32_t nSecond) = 0;
    virtual void SetText(const std::string& sText) = 0;
};

} // namespace gsk
