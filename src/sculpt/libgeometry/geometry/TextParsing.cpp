#include "sculpt/libgeometry/geometry/TextParsing.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>

namespace gsk {
namespace {

constexpr std::size_t kBufferBytes = 2048;

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The standard conversion under the "C" locale, whatever the process locale
// is, so that parallel loads and a locale with a decimal comma read alike.
double ConvertPrefix(const char* text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text, nullptr, cLocale);
}

} // namespace

double ParseNumber(const std::string& sText)
{
    char buffer[kBufferBytes];
    const std::size_t n = sText.size() < kBufferBytes - 1 ? sText.size() : kBufferBytes - 1;
    std::memcpy(buffer, sText.data(), n);
    buffer[n] = 0;
    // A zero byte inside the text ends it, as it would for a C string.
    const std::size_t length = std::strlen(buffer);

    std::size_t commas = 0, points = 0, lastComma = 0, lastPoint = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (buffer[i] == ',') {
            ++commas;
            lastComma = i;
        } else if (buffer[i] == '.') {
            ++points;
            lastPoint = i;
        }
    }
    if (commas == 0 && points <= 1)
        return ConvertPrefix(buffer);
    if (points == 0 && commas == 1) {
        buffer[lastComma] = '.';
        return ConvertPrefix(buffer);
    }
    char decimal = '.';
    if (points >= 2 && commas <= 1)
        decimal = ',';
    else if (points == 1 && commas == 1)
        decimal = lastComma > lastPoint ? ',' : '.';
    char cleaned[kBufferBytes];
    std::size_t out = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = buffer[i];
        if (c != ',' && c != '.')
            cleaned[out++] = c;
        else if (c == decimal)
            cleaned[out++] = '.';
    }
    cleaned[out] = 0;
    return ConvertPrefix(cleaned);
}

std::string TrimBlanks(const std::string& sText)
{
    std::size_t first = 0;
    while (first < sText.size() && IsBlank(sText[first]))
        ++first;
    std::size_t last = sText.size();
    while (last > first && IsBlank(sText[last - 1]))
        --last;
    return sText.substr(first, last - first);
}

std::string StripQuotes(const std::string& sText)
{
    if (!sText.empty() && sText.front() == '"' && sText.back() == '"')
        return sText.size() == 1 ? std::string() : sText.substr(1, sText.size() - 2);
    return sText;
}

} // namespace gsk
