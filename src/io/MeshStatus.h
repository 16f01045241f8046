#pragma once

#include <cstdint>

namespace Morvik::IO {

// The result vocabulary of loads and writes. Callers compare the numbers:
// LoadComplete after a load and WriteComplete after a write mean success.
enum MeshStatus : std::int32_t {
    NotFound = 0,
    NotReadable = 1,
    FormatNotSupported = 2,
    VersionTooOld = 3,
    VersionTooNew = 4,
    LoadFailed = 5,
    StreamOpened = 6,
    LoadComplete = 7,
    LoadIncomplete = 8,
    WriteRefused = 10,
    WriteComplete = 11,
    WriteFailed = 12,
};

} // namespace Morvik::IO
