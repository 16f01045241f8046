#pragma once

#include <cstring>

namespace norvel::platform::core {

template <class T>
class tCompareLess {
public:
    virtual ~tCompareLess() = default;
    virtual bool operator()(const T& left, const T& right) const { return left < right; }
};

// NUL-terminated byte strings in unsigned byte order; a string sorts before
// every longer string that starts with it. Orders every name map of the zip64
// engine.
class tCharCompareLess final : public tCompareLess<const char*> {
public:
    bool operator()(const char* const& left, const char* const& right) const override
    {
        return std::strcmp(left, right) < 0; // strcmp compares as unsigned char
    }
};

} // namespace norvel::platform::core
