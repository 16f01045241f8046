#pragma once

#include <string>
#include <string_view>

namespace Morvik::IO::detail {

// Wide form of a name read from a file: UTF-8 when it is well formed, else
// each byte taken as one Latin-1 character (never fails).
std::wstring wideFromFileText(std::string_view text);

} // namespace Morvik::IO::detail
