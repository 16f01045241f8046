#include "gis/detail/XmlValueText.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace Morvik::GIS::detail {
namespace {

// The text after leading white space and a '+' (which the number readers
// below do not take themselves).
std::string_view numberStart(const char* text)
{
    if (text == nullptr) return {};
    std::string_view view(text);
    while (!view.empty() && (view[0] == ' ' || view[0] == '\t' || view[0] == '\n' || view[0] == '\r' ||
                             view[0] == '\f' || view[0] == '\v'))
        view.remove_prefix(1);
    if (!view.empty() && view[0] == '+' && !(view.size() > 1 && view[1] == '-')) view.remove_prefix(1);
    return view;
}

} // namespace

std::string formatReal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 20);
    return std::string(buffer, result.ptr);
}

std::int32_t parseInteger(const char* text)
{
    const std::string_view view = numberStart(text);
    std::int32_t value = 0;
    const auto result = std::from_chars(view.data(), view.data() + view.size(), value);
    return result.ec == std::errc() ? value : 0;
}

double parseReal(const char* text)
{
    const std::string_view view = numberStart(text);
    double value = 0.0;
    const auto result = std::from_chars(view.data(), view.data() + view.size(), value, std::chars_format::general);
    return result.ec == std::errc() ? value : 0.0;
}

bool parseBoolean(const char* text)
{
    if (text == nullptr) return false;
    if (std::strcmp(text, "true") == 0) return true;
    if (std::strcmp(text, "false") == 0) return false;
    return parseInteger(text) != 0;
}

} // namespace Morvik::GIS::detail
