#pragma once
// Why a file cannot be written at a path, in words a user can act on; the
// caller names the path.

#include <string>

namespace Morvik::IO::detail {

// The reason a write to `path` is refused before any writer starts: a folder
// in the target's place, a file that may not be written, a folder that does
// not exist or may not be written to. Empty when nothing stands in the way.
std::wstring whyNotWritable(const std::wstring& path);

} // namespace Morvik::IO::detail
