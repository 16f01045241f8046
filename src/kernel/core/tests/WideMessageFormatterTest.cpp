#include "kernel/core/WideMessageFormatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using Morvik::Core::WideMessageFormatter;

namespace {
std::string narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}
} // namespace

TEST(WideMessageFormatter, ExpandsTheEngineDialect)
{
    struct Case {
        const char* what;
        std::wstring actual;
        std::wstring expected;
    };
    const std::int64_t big = 1234567890123LL;
    const Case cases[] = {
        {"wide string", WideMessageFormatter::Expand(L"id='%s'", L"AbC"), L"id='AbC'"},
        {"wide string, l", WideMessageFormatter::Expand(L"%ls/%S", L"a", L"b"), L"a/b"},
        {"narrow utf-8 string", WideMessageFormatter::Expand(L"%hs", "gr\xc3\xbc\xc3\x9f"), L"gr\u00fc\u00df"},
        {"malformed utf-8", WideMessageFormatter::Expand(L"%hs", "a\xff"), L"a\ufffd"},
        {"null strings", WideMessageFormatter::Expand(L"%s %hs", static_cast<const wchar_t*>(nullptr),
                                                      static_cast<const char*>(nullptr)),
         L"(null) (null)"},
        {"width and precision", WideMessageFormatter::Expand(L"[%5s][%-5s][%.2s]", L"ab", L"ab", L"abcdef"),
         L"[   ab][ab   ][ab]"},
        {"32-bit integers, l is 32-bit", WideMessageFormatter::Expand(L"%d %ld %i %u", -7, INT_MIN, 42, 4000000000u),
         L"-7 -2147483648 42 4000000000"},
        {"64-bit integers", WideMessageFormatter::Expand(L"%lld %+lld %+lld %i64d", big, big, 0LL, -big),
         L"1234567890123 +1234567890123 +0 -1234567890123"},
        {"hex, octal, zero pad", WideMessageFormatter::Expand(L"%x %04x %o", 255, 10, 8), L"ff 000a 10"},
        {"doubles", WideMessageFormatter::Expand(L"%f %.3f %g", 1.5, 0.0015, 0.25), L"1.500000 0.002 0.25"},
        {"star width and precision", WideMessageFormatter::Expand(L"[%*d][%.*f]", 4, 7, 1, 2.25), L"[   7][2.2]"},
        {"characters", WideMessageFormatter::Expand(L"%c%lc%hc", L'\u00e9', L'x', 'y'), L"\u00e9xy"},
        {"percent", WideMessageFormatter::Expand(L"100%% done"), L"100% done"},
        {"%n writes nothing through its argument", WideMessageFormatter::Expand(L"a%nb"), L"a%nb"},
        {"unknown conversion kept", WideMessageFormatter::Expand(L"%y and %"), L"%y and %"},
        {"huge width is clamped, not allocated",
         std::to_wstring(WideMessageFormatter::Expand(L"%999999999d", 1).size()), std::to_wstring(65536)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(narrow(c.actual), narrow(c.expected)) << c.what;
}

TEST(WideMessageFormatter, LowersEveryCharacterOfTheFormat)
{
    EXPECT_EQ(WideMessageFormatter::Lowered(L"Uploaded File (id='%S'). %X %I64D"),
              L"uploaded file (id='%s'). %x %i64d");
    EXPECT_EQ(WideMessageFormatter::Lowered(nullptr), L"");
    EXPECT_EQ(WideMessageFormatter::Expand(nullptr), L"");
}
