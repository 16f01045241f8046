#pragma once

// Wide path texts as std::filesystem paths and back. On this platform a path
// is bytes, taken as UTF-8 (TextCodec.h: toOsText, fromOsText). Building a
// std::filesystem::path from a std::wstring directly goes through the C
// library's locale and throws on the first non-ASCII character: every such
// conversion goes through these two functions instead.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::win {

std::filesystem::path toOsPath(std::wstring_view text);
std::wstring fromOsPath(const std::filesystem::path& path);

} // namespace platform::win
