#pragma once

#include <cstdarg>
#include <string>

namespace Morvik::Core {

// Expands the wide printf formats of the log, in the dialect the engine's
// callers write (one conversion at a time, so that argument sizes follow the
// dialect rather than the C library's):
// - "%s", "%ls", "%ws": zero-terminated wide string; "%hs": UTF-8 string
//   (malformed bytes become U+FFFD); a null string prints "(null)";
// - "%c", "%lc": wide character; "%hc": narrow character;
// - "%d", "%i", "%u", "%x", "%o" with no size or "l": 32-bit; "ll", "I64":
//   64-bit; "h", "hh", "z", "j", "t" as in C;
// - "%f", "%e", "%g", "%a" (any size letter): double; "%p": pointer;
// - flags "-+ #0", widths and precisions, also as "*" arguments;
// - "%%": a single "%".
// "%n" is never honoured (nothing is written through an argument) and an
// unknown conversion is copied as it stands, taking no argument.
class WideMessageFormatter {
public:
    static std::wstring Expand(const wchar_t* format, va_list arguments);
    static std::wstring Expand(const wchar_t* format, ...);

    // The format with every character lowered (the log's convention).
    static std::wstring Lowered(const wchar_t* format);
};

} // namespace Morvik::Core
