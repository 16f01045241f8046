// The fast decimal reader against std::from_chars: the same float, bit for
// bit, and the same end of the number, on a table of spellings (the fast
// cases and every reason to fall back) and on many random decimals.

#include "io/detail/DecimalFloat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

struct Reading {
    bool ok = false;
    std::uint32_t bits = 0;
    std::size_t length = 0; // characters taken, blanks included
};

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Reading fast(const std::string& text)
{
    Reading r;
    const char* p = text.data();
    float value = 0;
    r.ok = Morvik::IO::detail::readDecimalFloat(p, text.data() + text.size(), value);
    if (r.ok) r.bits = bitsOf(value), r.length = std::size_t(p - text.data());
    return r;
}

// What std::from_chars makes of it, after blanks and one '+'.
Reading reference(const std::string& text)
{
    Reading r;
    const char* p = Morvik::IO::detail::skipBlanks(text.data(), text.data() + text.size());
    if (p < text.data() + text.size() && *p == '+') ++p;
    float value = 0;
    const auto result = std::from_chars(p, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of float range the reader takes the double and rounds it, as C's scanf does.
        double wide = 0;
        const auto w = std::from_chars(p, text.data() + text.size(), wide, std::chars_format::general);
        r.ok = w.ec == std::errc();
        if (r.ok) r.bits = bitsOf(float(wide)), r.length = std::size_t(w.ptr - text.data());
        return r;
    }
    r.ok = result.ec == std::errc();
    if (r.ok) r.bits = bitsOf(value), r.length = std::size_t(result.ptr - text.data());
    return r;
}

// Alone, and with more of a line behind it: digits are read eight bytes at a
// time only where eight bytes remain.
void expectSame(const std::string& number)
{
    for (const std::string& text : {number, number + " 12 3456789\n"}) {
        const Reading a = fast(text), b = reference(text);
        EXPECT_EQ(a.ok, b.ok) << '"' << text << '"';
        EXPECT_EQ(a.bits, b.bits) << '"' << text << '"';
        EXPECT_EQ(a.length, b.length) << '"' << text << '"';
    }
}

TEST(DecimalFloat, TableOfSpellings)
{
    const char* const spellings[] = {
        // plain forms the fast way reads
        "0", "-0", "+0.0", "1", "-1.5", "+2.25", "0.1", "-0.123456", "12345.678", "0.000001", ".5", "5.", "-.75",
        "1e3", "1E-3", "2.5e+2", "1.5 2.5", "3,5", "  \t7.25", "0001.2500", "1.5.2", "16777216", "0.3333333333",
        // runs of eight digits and more, leading zeros across them
        "00000000000000000000001.5", "0.00000000000000000000012345678", "123456781234567812345", "12345678.87654321",
        "1234567.7654321e-3",
        // midpoints between floats: ties go to even
        "16777217", "16777219", "0.500000029802322387695312",
        // edges of the float range
        "3.4028234e38", "3.40282357e38", "3.5e38", "1.17549435e-38", "1.1754942e-38", "1e-45", "1e-50", "-1e39",
        // what the fast way leaves to the general reader
        "12345678901234567890123", "1e23", "1e-23", "123456789012345678", "9007199254740993", "inf", "-nan",
        "infinity", "1e", "1e+", "-e1", ".", "-", "+", "+-1", "-+1", "", "   ", "x1", "0x10", "1e400", "1e99999999999",
    };
    for (const char* text : spellings) expectSame(text);
}

TEST(DecimalFloat, RandomDecimalsReadExactly)
{
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> digitCount(1, 21), exponentOf(-40, 40), digit(0, 9), choice(0, 7);
    char buffer[64];
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        if (choice(random) == 0) {
            // Shortest and fixed spellings of random floats, as writers produce them.
            std::uint32_t bits = std::uint32_t(random());
            float value;
            std::memcpy(&value, &bits, 4);
            if (!(value == value)) continue;
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
            text.assign(buffer, r.ptr);
        } else {
            if (choice(random) < 3) text += '-';
            const int digits = digitCount(random), point = std::uniform_int_distribution<int>(0, digits)(random);
            for (int i = 0; i < digits; ++i) {
                if (i == point) text += '.';
                text += char('0' + digit(random));
            }
            if (choice(random) < 2) text += "e" + std::to_string(exponentOf(random));
        }
        expectSame(text);
        if (::testing::Test::HasFailure()) return;
    }
}

} // namespace
