#pragma once
// Bytes taken out of a package and handed to code that wants a file name:
// a file of their own in the system's temporary folder.

#include <cstdint>
#include <memory>
#include <string>

namespace Morvik::IO::detail {

// Writes `size` bytes to a new file in the temporary folder, named from
// `prefix` and `extension` around a unique part. Both usually come from a
// package, so only plain characters of them reach the name. The file is
// removed when the last copy of the returned path goes; null when it cannot
// be written whole.
std::shared_ptr<std::wstring> writeTemporaryCopy(const std::wstring& prefix, const std::wstring& extension,
                                                 const unsigned char* data, std::uint64_t size);

} // namespace Morvik::IO::detail
