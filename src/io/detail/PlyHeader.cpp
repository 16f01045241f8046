#include "io/detail/PlyHeader.h"

#include "io/detail/ObjLines.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace Morvik::IO::detail {

namespace {

std::optional<PlyType> typeNamed(std::string_view name)
{
    struct Entry {
        const char* name;
        PlyType type;
    };
    static const Entry table[] = {{"char", PlyType::Int8},      {"uchar", PlyType::UInt8},    {"int8", PlyType::Int8},
                                  {"uint8", PlyType::UInt8},    {"short", PlyType::Int16},    {"ushort", PlyType::UInt16},
                                  {"int16", PlyType::Int16},    {"uint16", PlyType::UInt16},  {"int", PlyType::Int32},
                                  {"uint", PlyType::UInt32},    {"int32", PlyType::Int32},    {"uint32", PlyType::UInt32},
                                  {"float", PlyType::Float32},  {"float32", PlyType::Float32}, {"double", PlyType::Float64},
                                  {"float64", PlyType::Float64}};
    for (const Entry& e : table)
        if (name == e.name) return e.type;
    return std::nullopt;
}

// At most five words matter on a header line; a sixth only makes it wrong.
struct Words {
    std::string_view word[6];
    std::size_t count = 0;
};

Words wordsOf(std::string_view line)
{
    Words w;
    std::string_view rest = line;
    while (w.count < 6) {
        std::string_view next;
        const std::string_view word = firstWord(rest, next);
        if (word.empty()) break;
        w.word[w.count++] = word;
        rest = next;
    }
    return w;
}

} // namespace

std::size_t plyTypeSize(PlyType type)
{
    switch (type) {
    case PlyType::Int8:
    case PlyType::UInt8: return 1;
    case PlyType::Int16:
    case PlyType::UInt16: return 2;
    case PlyType::Int32:
    case PlyType::UInt32:
    case PlyType::Float32: return 4;
    case PlyType::Float64: return 8;
    }
    return 0;
}

bool plyTypeIsFloat(PlyType type) { return type == PlyType::Float32 || type == PlyType::Float64; }

std::string parsePlyHeader(const char* data, std::size_t size, PlyHeader& header)
{
    header = PlyHeader{};
    std::size_t at = 0, lineNumber = 0;
    auto nextLine = [&](std::string_view& line) {
        if (at >= size) return false;
        const void* feed = std::memchr(data + at, '\n', size - at);
        const std::size_t end = feed ? std::size_t(static_cast<const char*>(feed) - data) : size;
        line = std::string_view(data + at, end - at);
        at = feed ? end + 1 : size;
        ++lineNumber;
        return true;
    };
    auto lineError = [&](const std::string& what) { return "header line " + std::to_string(lineNumber) + ": " + what; };

    std::string_view line;
    if (!nextLine(line) || trimmed(line) != "ply") return lineError("the file does not start with \"ply\"");
    bool hasFormat = false;
    for (;;) {
        if (!nextLine(line)) return lineError("the header has no \"end_header\"");
        if (line.find('\0') != std::string_view::npos) return lineError("NUL byte in the header");
        const Words w = wordsOf(line);
        if (w.count == 0) continue; // an empty line or free text
        const std::string_view keyword = w.word[0];
        if (keyword == "end_header") {
            if (w.count != 1) return lineError("text after \"end_header\"");
            break;
        }
        if (keyword == "format") {
            if (hasFormat || w.count != 3 || w.word[2] != "1.0") return lineError("unsupported format line");
            if (w.word[1] == "ascii") header.format = PlyFormat::Ascii;
            else if (w.word[1] == "binary_little_endian") header.format = PlyFormat::BinaryLittle;
            else if (w.word[1] == "binary_big_endian") header.format = PlyFormat::BinaryBig;
            else return lineError("unknown format");
            hasFormat = true;
            continue;
        }
        if (keyword == "element") {
            if (w.count != 3) return lineError("an element needs a name and a count");
            PlyElement element;
            element.name = std::string(w.word[1]);
            const std::string_view count = w.word[2];
            const auto r = std::from_chars(count.data(), count.data() + count.size(), element.count);
            if (r.ec != std::errc() || r.ptr != count.data() + count.size()) return lineError("bad element count");
            // Every item takes at least one byte: larger counts cannot be present.
            if (element.count > size) return lineError("element count larger than the file");
            header.elements.push_back(std::move(element));
            continue;
        }
        if (keyword == "property") {
            if (header.elements.empty()) return lineError("property before any element");
            PlyProperty property;
            if (w.count == 5 && w.word[1] == "list") {
                const auto count = typeNamed(w.word[2]);
                const auto item = typeNamed(w.word[3]);
                if (!count || !item || plyTypeIsFloat(*count)) return lineError("bad list types");
                property.isList = true;
                property.countType = *count;
                property.countTypeName = std::string(w.word[2]);
                property.type = *item;
                property.name = std::string(w.word[4]);
            } else if (w.count == 3) {
                const auto type = typeNamed(w.word[1]);
                if (!type) return lineError("unknown property type");
                property.type = *type;
                property.name = std::string(w.word[2]);
            } else {
                return lineError("bad property line");
            }
            header.elements.back().properties.push_back(std::move(property));
            continue;
        }
        // "comment", "obj_info" and anything else: not read.
    }
    if (!hasFormat) return "the header has no format line";
    header.bodyOffset = at;
    return {};
}

} // namespace Morvik::IO::detail
