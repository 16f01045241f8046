#include "io/detail/PlyCheck.h"

#include "io/detail/ObjLines.h"
#include "platform/bytes/ByteCursor.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace Morvik::IO::detail {

namespace {

enum class Format { Ascii, BinaryLittle, BinaryBig };

struct Property {
    std::size_t size = 0;      // scalar size, or the item size of a list
    std::size_t countSize = 0; // 0 for a scalar
    bool isFloat = false;
    bool isFaceIndex = false;
};

struct Element {
    std::string name;
    std::uint64_t count = 0;
    std::vector<Property> properties;
};

std::optional<std::pair<std::size_t, bool>> typeSize(std::string_view type)
{
    struct Entry {
        const char* name;
        std::size_t size;
        bool isFloat;
    };
    static const Entry table[] = {{"char", 1, false},   {"uchar", 1, false},  {"int8", 1, false},
                                  {"uint8", 1, false},  {"short", 2, false},  {"ushort", 2, false},
                                  {"int16", 2, false},  {"uint16", 2, false}, {"int", 4, false},
                                  {"uint", 4, false},   {"int32", 4, false},  {"uint32", 4, false},
                                  {"float", 4, true},   {"float32", 4, true}, {"double", 8, true},
                                  {"float64", 8, true}};
    for (const Entry& e : table)
        if (type == e.name) return std::make_pair(e.size, e.isFloat);
    return std::nullopt;
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::string_view rest = line;
    for (;;) {
        std::string_view next;
        const std::string_view word = firstWord(rest, next);
        if (word.empty()) return result;
        result.push_back(word);
        rest = next;
    }
}

class BodyCheck {
public:
    BodyCheck(const char* data, std::size_t begin, std::size_t size, Format format)
        : m_cursor(data, size), m_format(format)
    {
        m_cursor.seek(begin);
    }

    std::string run(const std::vector<Element>& elements, std::uint64_t vertexCount)
    {
        for (const Element& element : elements) {
            if (element.properties.empty() && element.count > 0)
                return "element \"" + element.name + "\" has items but no properties";
            for (std::uint64_t item = 0; item < element.count; ++item)
                for (const Property& property : element.properties) {
                    std::string error = checkProperty(property, vertexCount);
                    if (!error.empty()) return "element \"" + element.name + "\" item " + std::to_string(item) + ": " + error;
                }
        }
        return {};
    }

private:
    std::string where() const { return " at byte " + std::to_string(m_cursor.fileOffset()); }

    std::string checkProperty(const Property& property, std::uint64_t vertexCount)
    {
        if (property.countSize == 0) {
            double ignored;
            return readValue(property.size, property.isFloat, ignored) ? "" : "value missing" + where();
        }
        double count;
        if (!readValue(property.countSize, false, count) || count < 0) return "list count missing" + where();
        if (m_format != Format::Ascii &&
            !::platform::bytes::countFits(std::uint64_t(count), property.size, m_cursor.remaining()))
            return "list of " + std::to_string(std::uint64_t(count)) + " items runs past the end" + where();
        for (std::uint64_t i = 0; i < std::uint64_t(count); ++i) {
            double value;
            if (!readValue(property.size, property.isFloat, value)) return "list item missing" + where();
            if (property.isFaceIndex && (value < 0 || value >= double(vertexCount)))
                return "vertex index " + std::to_string(std::int64_t(value)) + " outside 0.." +
                       std::to_string(vertexCount) + where();
        }
        return {};
    }

    bool readValue(std::size_t size, bool isFloat, double& value)
    {
        if (m_format == Format::Ascii) return readText(isFloat, value);
        if (!m_cursor.has(size)) return false;
        // Integers are checked by magnitude; the sign of a narrow type matters
        // only for list counts and indices, where negative values are refused.
        if (isFloat)
            value = size == 4 ? field<float>() : field<double>();
        else if (size == 1)
            value = field<std::uint8_t>();
        else if (size == 2)
            value = field<std::int16_t>();
        else
            value = field<std::int32_t>();
        return true;
    }

    template <class T>
    T field()
    {
        return m_format == Format::BinaryBig ? m_cursor.big<T>() : m_cursor.little<T>();
    }

    bool readText(bool isFloat, double& value)
    {
        const char* text = reinterpret_cast<const char*>(m_cursor.here());
        const std::size_t left = m_cursor.remaining();
        std::size_t begin = 0;
        while (begin < left && isSpace(text[begin])) ++begin;
        std::size_t end = begin;
        while (end < left && !isSpace(text[end])) ++end;
        if (end == begin) return false;
        const char* first = text + begin;
        if (*first == '+') ++first;
        std::from_chars_result result;
        if (isFloat) {
            result = std::from_chars(first, text + end, value);
        } else {
            std::int64_t integer = 0;
            result = std::from_chars(first, text + end, integer);
            value = double(integer);
        }
        if (result.ec != std::errc() || result.ptr != text + end) return false;
        m_cursor.skip(end);
        return true;
    }

    ::platform::bytes::ByteCursor m_cursor;
    Format m_format;
};

} // namespace

std::string checkPly(const char* data, std::size_t size, PlyHeaderFacts* facts)
{
    std::size_t at = 0, lineNumber = 0, lineStart = 0;
    auto nextLine = [&](std::string_view& line) {
        if (at >= size) return false;
        lineStart = at;
        const void* feed = std::memchr(data + at, '\n', size - at);
        const std::size_t end = feed ? std::size_t(static_cast<const char*>(feed) - data) : size;
        line = std::string_view(data + at, end - at);
        at = feed ? end + 1 : size;
        ++lineNumber;
        return true;
    };
    auto headerError = [&](const std::string& what) { return "header line " + std::to_string(lineNumber) + ": " + what; };

    std::string_view line;
    if (!nextLine(line) || trimmed(line) != "ply") return headerError("the file does not start with \"ply\"");
    std::optional<Format> format;
    std::vector<Element> elements;
    for (;;) {
        if (!nextLine(line)) return headerError("the header has no \"end_header\"");
        if (line.find('\0') != std::string_view::npos) return headerError("NUL byte in the header");
        const std::vector<std::string_view> w = words(line);
        // Lines without a known keyword (empty ones, free text that some
        // writers put into the header) are read as comments.
        if (w.empty()) {
            if (facts) facts->strayLines.push_back({lineStart, at});
            continue;
        }
        if (w[0] == "end_header") {
            if (w.size() != 1) return headerError("text after \"end_header\"");
            break;
        }
        if (w[0] == "format") {
            if (format || w.size() != 3 || w[2] != "1.0") return headerError("unsupported format line");
            if (w[1] == "ascii") format = Format::Ascii;
            else if (w[1] == "binary_little_endian") format = Format::BinaryLittle;
            else if (w[1] == "binary_big_endian") format = Format::BinaryBig;
            else return headerError("unknown format");
            continue;
        }
        if (w[0] == "element") {
            Element element;
            if (w.size() != 3) return headerError("an element needs a name and a count");
            element.name = std::string(w[1]);
            const auto r = std::from_chars(w[2].data(), w[2].data() + w[2].size(), element.count);
            if (r.ec != std::errc() || r.ptr != w[2].data() + w[2].size()) return headerError("bad element count");
            // Every item takes at least one byte: larger counts cannot be present.
            if (element.count > size) return headerError("element count larger than the file");
            elements.push_back(element);
            continue;
        }
        if (w[0] == "property") {
            if (elements.empty()) return headerError("property before any element");
            Property property;
            std::string_view name;
            if (w.size() == 5 && w[1] == "list") {
                const auto count = typeSize(w[2]);
                const auto item = typeSize(w[3]);
                if (!count || !item || count->second) return headerError("bad list types");
                property.countSize = count->first;
                property.size = item->first;
                property.isFloat = item->second;
                name = w[4];
            } else if (w.size() == 3) {
                const auto type = typeSize(w[1]);
                if (!type) return headerError("unknown property type");
                property.size = type->first;
                property.isFloat = type->second;
                name = w[2];
            } else {
                return headerError("bad property line");
            }
            property.isFaceIndex = elements.back().name == "face" && property.countSize != 0 &&
                                   (name == "vertex_indices" || name == "vertex_index");
            elements.back().properties.push_back(property);
            continue;
        }
        // Comments too are stray before the format line: readers expect it right
        // after "ply". The mesh reader takes every word after obj_info for a
        // keyword of its own (a "property" there declares one before any
        // element), so obj_info lines never reach it.
        const bool comment = w[0] == "comment";
        if ((!comment || !format) && facts) facts->strayLines.push_back({lineStart, at});
    }
    if (!format) return "the header has no format line";
    std::uint64_t vertexCount = 0;
    for (const Element& element : elements)
        if (element.name == "vertex") vertexCount = element.count;
    return BodyCheck(data, at, size, *format).run(elements, vertexCount);
}

std::string withoutStrayLines(const char* data, std::size_t size, const std::vector<ByteRange>& strayLines)
{
    std::string text;
    text.reserve(size);
    std::size_t copied = 0;
    for (const ByteRange& line : strayLines) {
        text.append(data + copied, line.begin - copied);
        copied = line.end;
    }
    text.append(data + copied, size - copied);
    return text;
}

} // namespace Morvik::IO::detail
