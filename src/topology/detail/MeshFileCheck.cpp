#include "topology/detail/MeshFileCheck.h"

#include "platform/bytes/ByteCursor.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <limits>
#include <sstream>
#include <vector>

namespace Morvik::Topology::detail {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::uint64_t streamSize(std::istream& in)
{
    in.clear();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(0, std::ios::beg);
    return end < 0 ? 0 : std::uint64_t(end);
}

std::string readPrefix(std::istream& in, std::size_t count)
{
    std::string prefix(count, '\0');
    in.read(prefix.data(), std::streamsize(count));
    prefix.resize(std::size_t(in.gcount()));
    in.clear();
    in.seekg(0, std::ios::beg);
    return prefix;
}

bool parseCount(const std::string& token, std::uint64_t& value)
{
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

int plyTypeSize(const std::string& type)
{
    static const std::pair<const char*, int> sizes[] = {
        {"char", 1},  {"int8", 1},   {"uchar", 1},  {"uint8", 1},   {"short", 2},   {"int16", 2},
        {"ushort", 2}, {"uint16", 2}, {"int", 4},    {"int32", 4},   {"uint", 4},    {"uint32", 4},
        {"float", 4}, {"float32", 4}, {"double", 8}, {"float64", 8}};
    for (const auto& [name, size] : sizes)
        if (type == name) return size;
    return 0;
}

// Checks the header strictly (known keywords only, properties only inside an
// element, one of the three formats at version 1.0, an end_header line) and
// bounds the element counts by the bytes that follow.
std::string checkPly(std::istream& in, std::uint64_t size)
{
    const std::string head = readPrefix(in, std::size_t(std::min<std::uint64_t>(size, kMaxHeaderBytes)));
    if (head.rfind("ply\n", 0) != 0 && head.rfind("ply\r\n", 0) != 0)
        return "PLY file does not start with a \"ply\" line (byte 0)";

    bool ascii = true;
    bool sawFormat = false;
    bool inElement = false;
    std::uint64_t minimum = 0;
    std::uint64_t elementCount = 0;
    std::uint64_t elementBytes = 0;
    std::uint64_t elementProperties = 0;
    auto closeElement = [&]() -> bool {
        if (!inElement) return true;
        const std::uint64_t each = ascii ? 2 * std::max<std::uint64_t>(elementProperties, 1) : elementBytes;
        if (each != 0 && elementCount > (std::numeric_limits<std::uint64_t>::max() - minimum) / each) return false;
        minimum += elementCount * each;
        return true;
    };

    std::size_t offset = head.find('\n') + 1;
    for (std::size_t lineNumber = 2;; ++lineNumber) {
        const std::size_t end = head.find('\n', offset);
        if (end == std::string::npos) return "PLY header has no end_header line within its first 64 KiB";
        std::string line = head.substr(offset, end - offset);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = " (header line " + std::to_string(lineNumber) + ")";
        offset = end + 1;

        std::istringstream words(line);
        std::string keyword, extra;
        words >> keyword;
        if (keyword == "end_header") {
            if (words >> extra) return "PLY end_header line has trailing text" + where;
            break;
        }
        if (keyword == "comment" || keyword == "obj_info") continue;
        if (keyword == "format") {
            std::string format, version;
            words >> format >> version;
            if ((format != "ascii" && format != "binary_little_endian" && format != "binary_big_endian") ||
                version != "1.0" || (words >> extra) || sawFormat)
                return "PLY format line is not valid" + where;
            ascii = format == "ascii";
            sawFormat = true;
        } else if (keyword == "element") {
            if (!sawFormat) return "PLY element comes before the format line" + where;
            if (!closeElement()) return "PLY element counts overflow" + where;
            std::string name, count;
            words >> name >> count;
            if (name.empty() || !parseCount(count, elementCount) || (words >> extra))
                return "PLY element line is not valid" + where;
            inElement = true;
            elementBytes = 0;
            elementProperties = 0;
        } else if (keyword == "property") {
            if (!inElement) return "PLY property outside an element" + where;
            std::string type, name;
            words >> type;
            int bytes = 0;
            if (type == "list") {
                std::string countType, itemType;
                words >> countType >> itemType;
                bytes = plyTypeSize(itemType) == 0 ? 0 : plyTypeSize(countType);
            } else {
                bytes = plyTypeSize(type);
            }
            words >> name;
            if (bytes == 0 || name.empty() || (words >> extra)) return "PLY property line is not valid" + where;
            elementBytes += std::uint64_t(bytes);
            ++elementProperties;
        } else {
            return "PLY header keyword \"" + keyword + "\" is unknown" + where;
        }
    }
    if (!sawFormat) return "PLY header has no format line";
    if (!closeElement()) return "PLY element counts overflow";
    const std::uint64_t body = size - offset;
    if (minimum > body)
        return "PLY file is truncated: its header needs at least " + std::to_string(minimum) + " bytes of data, " +
               std::to_string(body) + " follow";
    return {};
}

std::string checkOff(std::istream& in, std::uint64_t size)
{
    const std::string head = readPrefix(in, std::size_t(std::min<std::uint64_t>(size, kMaxHeaderBytes)));
    std::istringstream words(head);
    std::string token;
    // Skip the keyword line (OFF, COFF, NOFF, STOFF, "OFF BINARY", ...) and
    // comment lines, then read the three counts.
    std::string line;
    if (!std::getline(words, line) || line.find("OFF") == std::string::npos) return "OFF file has no OFF keyword";
    const bool binary = line.find("BINARY") != std::string::npos;
    std::uint64_t counts[3] = {0, 0, 0};
    int read = 0;
    while (read < 3 && words >> token) {
        if (token[0] == '#') {
            std::getline(words, line);
            continue;
        }
        if (binary) break; // binary counts are not text; the size check below covers the rest
        if (!parseCount(token, counts[read++])) return "OFF counts are not numbers";
    }
    if (binary) return {};
    if (read < 3) return "OFF file ends before its vertex, face and edge counts";
    const std::uint64_t minimum = counts[0] * 6 + counts[1] * 8; // "x y z\n" and "3 a b c\n" at their shortest
    if (counts[0] > size || counts[1] > size || minimum > size)
        return "OFF file is truncated: " + std::to_string(counts[0]) + " vertices and " + std::to_string(counts[1]) +
               " faces cannot fit in " + std::to_string(size) + " bytes";
    return {};
}

std::string checkStl(std::istream& in, std::uint64_t size, OpenMesh::IO::Options& options)
{
    const std::string head = readPrefix(in, 84);
    if (head.size() == 84) {
        const std::uint64_t triangles = ::platform::bytes::loadLittle<std::uint32_t>(head.data() + 80);
        if (84 + 50 * triangles == size) {
            options += OpenMesh::IO::Options::Binary;
            return {};
        }
    }
    if (lower(head.substr(0, 5)) == "solid") return {};
    return "STL file is neither ASCII (\"solid\") nor binary of the size its triangle count gives";
}

// The fixed header: "OM", mesh kind, version, then the vertex, face and edge
// counts as 32-bit little-endian values. Each element takes bytes of its own
// in the chunks that follow, so no count can exceed the file size.
std::string checkOm(std::istream& in, std::uint64_t size)
{
    const std::string head = readPrefix(in, 16);
    if (head.size() < 16 || head[0] != 'O' || head[1] != 'M') return "OM file has no valid header (byte 0)";
    for (int field = 0; field < 3; ++field) {
        const std::uint64_t count = ::platform::bytes::loadLittle<std::uint32_t>(head.data() + 4 + 4 * field);
        if (count > size) return "OM element count exceeds the file size (byte " + std::to_string(4 + 4 * field) + ")";
    }
    return {};
}

} // namespace

std::string checkMeshStream(std::istream& in, const std::string& extension, OpenMesh::IO::Options& options)
{
    const std::uint64_t size = streamSize(in);
    const std::string ext = lower(extension);
    std::string problem;
    if (ext == ".ply")
        problem = checkPly(in, size);
    else if (ext == ".off")
        problem = checkOff(in, size);
    else if (ext == ".stl")
        problem = checkStl(in, size, options);
    else if (ext == ".om")
        problem = checkOm(in, size);
    in.clear();
    in.seekg(0, std::ios::beg);
    return problem;
}

} // namespace Morvik::Topology::detail
