#pragma once
// Resolution of paths found inside files (material libraries, texture names):
// the only place where such a name becomes a path on this machine.

#include <string>

namespace Morvik::IO::detail {

// `name` joined to `directory`, with '\' read as a separator and "."
// elements dropped. False for an empty name (or one of "." elements only),
// an absolute name (leading separator or a drive letter), a NUL and any name
// with a ".." element: a file may only name files beside or below it (the
// rule is platform::win::isContainedRelativePath).
bool resolveInFilePath(const std::wstring& directory, const std::wstring& name, std::wstring& resolved);

} // namespace Morvik::IO::detail
