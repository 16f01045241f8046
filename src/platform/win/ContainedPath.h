#pragma once

// Names found inside files and archives (material libraries, texture names,
// archive entries) may only name files beside or below the file that holds
// them. This is the one place that rule is written; callers that read '\' as
// a separator turn it into '/' first.

#include <string_view>

namespace platform::win {

// False for an empty name, an absolute one (leading '/' or a drive letter,
// "X:..."), one holding a NUL, and any name with a ".." element.
bool isContainedRelativePath(std::wstring_view name);

} // namespace platform::win
