#include "io/detail/PlyDirectReader.h"

#include "common/objects/RawMesh.h"
#include "io/detail/ObjLines.h"
#include "io/detail/PlyHeader.h"
#include "platform/bytes/ByteCursor.h"
#include "platform/bytes/ParallelSplits.h"
#include "platform/bytes/WeldTable.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace Morvik::IO::detail {

namespace {

using ::platform::bytes::ByteCursor;
using ::platform::bytes::loadBig;
using ::platform::bytes::loadLittle;

enum class Step { Ok, Refused, NeedsReference };

constexpr std::uint32_t kUnset = 0xFFFFFFFFu;
constexpr std::size_t kFacesOfThree = 13; // a one-byte count and three 32-bit indices

// Keeps the lowest corner index given for a vertex, from any thread.
inline void lowerFirstCorner(std::uint32_t& slot, std::size_t corner)
{
    std::atomic_ref<std::uint32_t> first(slot);
    std::uint32_t held = first.load(std::memory_order_relaxed);
    while (corner < held && !first.compare_exchange_weak(held, static_cast<std::uint32_t>(corner), std::memory_order_relaxed)) {
    }
}

bool isIndexList(const PlyProperty& p) { return p.name == "vertex_indices" || p.name == "vertex_index"; }

// Vertex positions as little-endian float fields at a fixed stride: the
// mapped file itself when it holds them so, or a decoded copy.
struct PositionSource {
    const std::uint8_t* base = nullptr;
    std::size_t stride = 12;
    std::size_t offset[3] = {0, 4, 8};

    Objects::Vector3<float> at(std::size_t i) const
    {
        const std::uint8_t* p = base + i * stride;
        return {loadLittle<float>(p + offset[0]), loadLittle<float>(p + offset[1]), loadLittle<float>(p + offset[2])};
    }
};

double decoded(const std::uint8_t* at, PlyType type, bool big)
{
    switch (type) {
    case PlyType::Int8: return big ? loadBig<std::int8_t>(at) : loadLittle<std::int8_t>(at);
    case PlyType::UInt8: return at[0];
    case PlyType::Int16: return big ? loadBig<std::int16_t>(at) : loadLittle<std::int16_t>(at);
    case PlyType::UInt16: return big ? loadBig<std::uint16_t>(at) : loadLittle<std::uint16_t>(at);
    case PlyType::Int32: return big ? loadBig<std::int32_t>(at) : loadLittle<std::int32_t>(at);
    case PlyType::UInt32: return big ? loadBig<std::uint32_t>(at) : loadLittle<std::uint32_t>(at);
    case PlyType::Float32: return big ? loadBig<float>(at) : loadLittle<float>(at);
    case PlyType::Float64: return big ? loadBig<double>(at) : loadLittle<double>(at);
    }
    return 0;
}

// A count or an index as the whole-file check reads it: one byte unsigned,
// two and four bytes signed. A signed byte past 127 is read differently by
// the topology path, which then has the last word.
Step integerOf(const std::uint8_t* at, PlyType type, bool big, std::int64_t& value)
{
    switch (plyTypeSize(type)) {
    case 1:
        value = at[0];
        return type == PlyType::Int8 && value > 127 ? Step::NeedsReference : Step::Ok;
    case 2: value = big ? loadBig<std::int16_t>(at) : loadLittle<std::int16_t>(at); return Step::Ok;
    default: value = big ? loadBig<std::int32_t>(at) : loadLittle<std::int32_t>(at); return Step::Ok;
    }
}

bool fitsType(std::int64_t value, PlyType type)
{
    switch (type) {
    case PlyType::Int8: return value >= -128 && value <= 127;
    case PlyType::UInt8: return value >= 0 && value <= 255;
    case PlyType::Int16: return value >= -32768 && value <= 32767;
    case PlyType::UInt16: return value >= 0 && value <= 65535;
    case PlyType::Int32: return value >= INT32_MIN && value <= INT32_MAX;
    case PlyType::UInt32: return value >= 0 && value <= UINT32_MAX;
    default: return true;
    }
}

// One value after another, in either encoding, with the checks of the
// whole-file check: a value that is missing or does not parse whole refuses
// the file.
class ValueReader {
public:
    ValueReader(PlyFormat format, const char* data, std::size_t size, std::size_t begin)
        : m_format(format), m_cursor(data + begin, size - begin, begin)
    {
    }

    bool ascii() const { return m_format == PlyFormat::Ascii; }
    bool big() const { return m_format == PlyFormat::BinaryBig; }
    ByteCursor& cursor() { return m_cursor; }

    // A scalar that is not kept.
    Step skip(PlyType type)
    {
        if (!ascii()) return m_cursor.skip(plyTypeSize(type)) ? Step::Ok : Step::Refused;
        std::string_view token;
        if (!nextToken(token)) return Step::Refused;
        if (plyTypeIsFloat(type)) {
            double ignored;
            return parseFloat(token, ignored);
        }
        std::int64_t ignored;
        return parseInteger(token, type, ignored);
    }

    // A coordinate, as a float the way the topology path makes it.
    Step coordinate(PlyType type, float& value)
    {
        if (!ascii()) {
            const std::uint8_t* at = m_cursor.take(plyTypeSize(type));
            if (!at) return Step::Refused;
            value = static_cast<float>(decoded(at, type, big()));
            return Step::Ok;
        }
        std::string_view token;
        if (!nextToken(token)) return Step::Refused;
        if (plyTypeIsFloat(type)) {
            double wide;
            const Step step = parseFloat(token, wide);
            if (step != Step::Ok) return step;
            if (type == PlyType::Float64) {
                value = static_cast<float>(wide);
                return Step::Ok;
            }
            const char* first = token.data() + (token[0] == '+');
            const auto r = std::from_chars(first, token.data() + token.size(), value, std::chars_format::general);
            return r.ec == std::errc() ? Step::Ok : Step::NeedsReference;
        }
        std::int64_t integer;
        const Step step = parseInteger(token, type, integer);
        value = static_cast<float>(integer);
        return step;
    }

    // A list count or an index: negative values refuse the file.
    Step integer(PlyType type, std::int64_t& value)
    {
        if (plyTypeIsFloat(type)) return Step::NeedsReference;
        if (!ascii()) {
            const std::uint8_t* at = m_cursor.take(plyTypeSize(type));
            if (!at) return Step::Refused;
            const Step step = integerOf(at, type, big(), value);
            if (step != Step::Ok) return step;
            return value < 0 ? Step::Refused : Step::Ok;
        }
        std::string_view token;
        if (!nextToken(token)) return Step::Refused;
        const Step step = parseInteger(token, type, value);
        if (step != Step::Ok) return step;
        return value < 0 ? Step::Refused : Step::Ok;
    }

    // Room for a binary list of count items.
    bool listFits(std::int64_t count, PlyType item)
    {
        return ascii() || m_cursor.fits(static_cast<std::uint64_t>(count), plyTypeSize(item));
    }

private:
    bool nextToken(std::string_view& token)
    {
        const char* p = reinterpret_cast<const char*>(m_cursor.here());
        const char* end = p + m_cursor.remaining();
        const char* start = p;
        while (start < end && isSpace(*start)) ++start;
        const char* stop = start;
        while (stop < end && !isSpace(*stop)) ++stop;
        if (stop == start) return false;
        m_cursor.skip(static_cast<std::size_t>(stop - p));
        token = std::string_view(start, static_cast<std::size_t>(stop - start));
        return true;
    }

    // Plain decimals only: the spellings of infinity and NaN that the
    // whole-file check lets through are not read alike by the topology path.
    static bool plain(std::string_view token, bool fraction)
    {
        std::size_t i = token[0] == '+' || token[0] == '-' ? 1 : 0;
        return i < token.size() && ((token[i] >= '0' && token[i] <= '9') || (fraction && token[i] == '.'));
    }

    static Step parseFloat(std::string_view token, double& value)
    {
        const char* first = token.data() + (token[0] == '+');
        const char* end = token.data() + token.size();
        const auto r = std::from_chars(first, end, value, std::chars_format::general);
        if (r.ec != std::errc() || r.ptr != end) return Step::Refused;
        return plain(token, true) ? Step::Ok : Step::NeedsReference;
    }

    static Step parseInteger(std::string_view token, PlyType type, std::int64_t& value)
    {
        const char* first = token.data() + (token[0] == '+');
        const char* end = token.data() + token.size();
        const auto r = std::from_chars(first, end, value);
        if (r.ec != std::errc() || r.ptr != end) return Step::Refused;
        return plain(token, false) && fitsType(value, type) ? Step::Ok : Step::NeedsReference;
    }

    PlyFormat m_format;
    ByteCursor m_cursor;
};

// The faces and positions a body gives.
struct BodyResult {
    PositionSource positions;
    std::vector<float> decodedPositions;
    std::uint64_t vertexCount = 0;
    // The corners of the triangles, by file vertex: here, or in the mesh's
    // own index array when the fast path wrote them there.
    std::vector<std::uint32_t> corners;
    bool cornersInMesh = false;
    // The first corner of every file vertex, when the fast path found them.
    std::vector<std::uint32_t> firstCorner;
};

class BodyReader {
public:
    BodyReader(const PlyHeader& header, const char* data, std::size_t size, std::uint64_t vertexCount,
               Objects::RawMesh& mesh)
        : m_header(header), m_values(header.format, data, size, header.bodyOffset), m_vertexCount(vertexCount),
          m_mesh(mesh)
    {
    }

    Step read(BodyResult& result)
    {
        for (const PlyElement& element : m_header.elements) {
            if (element.properties.empty() && element.count > 0) return Step::Refused;
            Step step;
            if (element.name == "vertex") step = readVertices(element, result);
            else if (element.name == "face") step = readFaces(element, result);
            else step = skipElement(element);
            if (step != Step::Ok) return step;
        }
        return Step::Ok;
    }

private:
    static bool allScalar(const PlyElement& element)
    {
        return std::none_of(element.properties.begin(), element.properties.end(),
                            [](const PlyProperty& p) { return p.isList; });
    }
    static std::size_t strideOf(const PlyElement& element)
    {
        std::size_t stride = 0;
        for (const PlyProperty& p : element.properties) stride += plyTypeSize(p.type);
        return stride;
    }

    Step skipElement(const PlyElement& element)
    {
        if (!m_values.ascii() && allScalar(element)) {
            const std::size_t stride = strideOf(element);
            return m_values.cursor().fits(element.count, stride) && m_values.cursor().skip(element.count * stride)
                       ? Step::Ok
                       : Step::Refused;
        }
        for (std::uint64_t item = 0; item < element.count; ++item)
            for (const PlyProperty& property : element.properties) {
                const Step step = property.isList ? skipList(property) : m_values.skip(property.type);
                if (step != Step::Ok) return step;
            }
        return Step::Ok;
    }

    Step skipList(const PlyProperty& property)
    {
        std::int64_t count = 0;
        Step step = m_values.integer(property.countType, count);
        if (step != Step::Ok) return step;
        if (!m_values.listFits(count, property.type)) return Step::Refused;
        for (std::int64_t i = 0; i < count; ++i)
            if ((step = m_values.skip(property.type)) != Step::Ok) return step;
        return Step::Ok;
    }

    Step readVertices(const PlyElement& element, BodyResult& result)
    {
        std::size_t axis[3] = {0, 0, 0};
        std::size_t byteOffset[3] = {0, 0, 0};
        std::size_t at = 0;
        for (std::size_t k = 0; k < element.properties.size(); ++k) {
            const PlyProperty& p = element.properties[k];
            for (int a = 0; a < 3; ++a)
                if (p.name == std::string_view("xyz" + a, 1)) {
                    axis[a] = k;
                    byteOffset[a] = at;
                }
            at += plyTypeSize(p.type);
        }
        result.vertexCount = element.count;
        const std::size_t count = element.count;
        if (!m_values.ascii()) {
            const std::size_t stride = at;
            ByteCursor& cursor = m_values.cursor();
            if (!cursor.fits(count, stride)) return Step::Refused;
            const std::uint8_t* base = cursor.take(count * stride);
            if (!base) return Step::Refused;
            const bool little = m_header.format == PlyFormat::BinaryLittle;
            const bool floats = element.properties[axis[0]].type == PlyType::Float32 &&
                                element.properties[axis[1]].type == PlyType::Float32 &&
                                element.properties[axis[2]].type == PlyType::Float32;
            if (little && floats) {
                result.positions.base = base;
                result.positions.stride = stride;
                std::copy(byteOffset, byteOffset + 3, result.positions.offset);
                return Step::Ok;
            }
            result.decodedPositions.resize(count * 3);
            float* out = result.decodedPositions.data();
            const bool big = !little;
            const PlyType types[3] = {element.properties[axis[0]].type, element.properties[axis[1]].type,
                                      element.properties[axis[2]].type};
            tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, ::platform::bytes::parallelSplits().fillGrain),
                              [&](const auto& r) {
                                  for (std::size_t i = r.begin(); i != r.end(); ++i)
                                      for (int a = 0; a < 3; ++a)
                                          out[3 * i + a] = static_cast<float>(
                                              decoded(base + i * stride + byteOffset[a], types[a], big));
                              });
            result.positions.base = reinterpret_cast<const std::uint8_t*>(out);
            return Step::Ok;
        }
        result.decodedPositions.resize(count * 3);
        float* out = result.decodedPositions.data();
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t k = 0; k < element.properties.size(); ++k) {
                const PlyProperty& p = element.properties[k];
                Step step;
                if (k == axis[0]) step = m_values.coordinate(p.type, out[3 * i]);
                else if (k == axis[1]) step = m_values.coordinate(p.type, out[3 * i + 1]);
                else if (k == axis[2]) step = m_values.coordinate(p.type, out[3 * i + 2]);
                else step = m_values.skip(p.type);
                if (step != Step::Ok) return step;
            }
        result.positions.base = reinterpret_cast<const std::uint8_t*>(out);
        return Step::Ok;
    }

    Step readFaces(const PlyElement& element, BodyResult& result)
    {
        if (!m_values.ascii() && element.properties.size() == 1) {
            const PlyProperty& p = element.properties[0];
            if (plyTypeSize(p.countType) == 1 && plyTypeSize(p.type) == 4) {
                const Step step = readTriangleRecords(element.count, result);
                if (step != Step::NeedsReference) return step;
            }
        }
        std::vector<std::uint32_t>& corners = result.corners;
        corners.clear();
        for (std::uint64_t item = 0; item < element.count; ++item)
            for (const PlyProperty& property : element.properties) {
                const Step step = property.isList ? (isIndexList(property) ? readFace(property, corners)
                                                                           : skipList(property))
                                                  : m_values.skip(property.type);
                if (step != Step::Ok) return step;
            }
        return Step::Ok;
    }

    Step readFace(const PlyProperty& property, std::vector<std::uint32_t>& corners)
    {
        std::int64_t count = 0;
        Step step = m_values.integer(property.countType, count);
        if (step != Step::Ok) return step;
        if (!m_values.listFits(count, property.type)) return Step::Refused;
        // Polygons are triangulated by the topology path in a way that hangs
        // on its halfedge structure; files with them are left to it.
        if (count > 3) return Step::NeedsReference;
        std::int64_t index[3] = {0, 0, 0};
        for (std::int64_t i = 0; i < count; ++i) {
            if ((step = m_values.integer(property.type, index[i])) != Step::Ok) return step;
            if (static_cast<std::uint64_t>(index[i]) >= m_vertexCount) return Step::Refused;
        }
        if (count == 3 && index[0] != index[1] && index[1] != index[2] && index[0] != index[2])
            for (std::int64_t v : index) corners.push_back(static_cast<std::uint32_t>(v));
        return Step::Ok;
    }

    // Faces stored as a one-byte count of 3 and three 32-bit indices, read in
    // parallel; any other count hands the element back to the general path.
    Step readTriangleRecords(std::uint64_t count, BodyResult& result)
    {
        ByteCursor& cursor = m_values.cursor();
        if (!::platform::bytes::countFits(count, kFacesOfThree, cursor.remaining())) return Step::NeedsReference;
        const std::uint8_t* records = cursor.here();
        const bool big = m_header.format == PlyFormat::BinaryBig;
        // Straight into the mesh: the corners are renumbered in place later.
        m_mesh.resizeIndices(count * 3);
        auto* corners = static_cast<std::uint32_t*>(m_mesh.indicesData());
        std::atomic<bool> otherCounts{false}, outside{false}, repeats{false};
        const std::uint64_t vertexCount = m_vertexCount;
        std::vector<std::uint32_t>& firstCorner = result.firstCorner;
        firstCorner.assign(vertexCount, kUnset);
        const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, grain), [&](const auto& r) {
            bool notThree = false, badIndex = false, repeated = false;
            for (std::size_t f = r.begin(); f != r.end(); ++f) {
                const std::uint8_t* p = records + f * kFacesOfThree;
                notThree |= p[0] != 3;
                std::uint32_t v[3];
                for (int k = 0; k < 3; ++k) {
                    // Read signed, as the whole-file check does: past 2^31 is negative.
                    const std::int32_t index = big ? loadBig<std::int32_t>(p + 1 + 4 * k)
                                                   : loadLittle<std::int32_t>(p + 1 + 4 * k);
                    badIndex |= index < 0 || static_cast<std::uint64_t>(index) >= vertexCount;
                    v[k] = static_cast<std::uint32_t>(index);
                }
                repeated |= v[0] == v[1] || v[1] == v[2] || v[0] == v[2];
                std::memcpy(&corners[3 * f], v, sizeof v);
                if (!badIndex)
                    for (int k = 0; k < 3; ++k) lowerFirstCorner(firstCorner[v[k]], 3 * f + k);
            }
            if (notThree) otherCounts.store(true, std::memory_order_relaxed);
            if (badIndex) outside.store(true, std::memory_order_relaxed);
            if (repeated) repeats.store(true, std::memory_order_relaxed);
        });
        if (otherCounts.load() || outside.load() || repeats.load()) std::vector<std::uint32_t>().swap(firstCorner);
        if (otherCounts.load()) {
            m_mesh.resizeIndices(0);
            return Step::NeedsReference;
        }
        if (outside.load()) return Step::Refused;
        cursor.skip(count * kFacesOfThree);
        if (repeats.load()) {
            // Faces that name a vertex twice are left out, as the topology path does.
            std::size_t kept = 0;
            for (std::size_t f = 0; f < count; ++f) {
                const std::uint32_t* v = &corners[3 * f];
                if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;
                std::memmove(&corners[3 * kept], v, 3 * sizeof(std::uint32_t));
                ++kept;
            }
            m_mesh.resizeIndices(kept * 3);
        }
        result.cornersInMesh = true;
        return Step::Ok;
    }

    const PlyHeader& m_header;
    ValueReader m_values;
    std::uint64_t m_vertexCount;
    Objects::RawMesh& m_mesh;
};

// The layouts the fast reader answers for, which the topology path's reader
// reads in the plain way: one vertex element of scalar properties, x, y and
// z once each in floating point and any others in floating point or bytes;
// then at most one face element holding only its index list, counted in a
// byte or an int, with integer indices. That reader reads other layouts in
// ways of its own (other elements, other types, face properties before or
// beside the list), so they go to it.
bool vertexPropertyTaken(const PlyProperty& p)
{
    const bool axis = p.name == "x" || p.name == "y" || p.name == "z";
    return !p.isList && (plyTypeIsFloat(p.type) || (!axis && p.type == PlyType::UInt8));
}

bool indexListTaken(const PlyProperty& p)
{
    const bool countTaken = p.countTypeName == "uchar" || p.countTypeName == "uint8" || p.countTypeName == "int";
    return p.isList && isIndexList(p) && countTaken && !plyTypeIsFloat(p.type);
}

Step checkStructure(const PlyHeader& header, std::uint64_t& vertexCount)
{
    const std::vector<PlyElement>& elements = header.elements;
    if (elements.empty() || elements.size() > 2 || elements[0].name != "vertex") return Step::NeedsReference;
    const PlyElement& vertices = elements[0];
    int axes[3] = {0, 0, 0};
    for (const PlyProperty& p : vertices.properties) {
        if (!vertexPropertyTaken(p)) return Step::NeedsReference;
        for (int a = 0; a < 3; ++a) axes[a] += p.name == std::string_view("xyz" + a, 1);
    }
    if (axes[0] != 1 || axes[1] != 1 || axes[2] != 1) return Step::NeedsReference;
    if (elements.size() == 2) {
        const PlyElement& faces = elements[1];
        if (faces.name != "face" || faces.properties.size() != 1 || !indexListTaken(faces.properties[0]))
            return Step::NeedsReference;
    }
    vertexCount = vertices.count;
    return Step::Ok;
}

// The first corner of every file vertex, in parallel.
void findFirstCorners(const std::uint32_t* corners, std::size_t cornerCount, std::vector<std::uint32_t>& firstCorner)
{
    const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, cornerCount, grain), [&](const auto& r) {
        for (std::size_t k = r.begin(); k != r.end(); ++k) lowerFirstCorner(firstCorner[corners[k]], k);
    });
}

// Numbers the file vertices that faces use in order of first use, welds them
// on their position and rewrites the corners to the welded numbers, which
// are the topology conversion's: positions in order of first use.
void buildMesh(const PositionSource& source, std::vector<std::uint32_t>& firstCorner, Objects::RawMesh& mesh)
{
    const std::size_t cornerCount = mesh.indicesSize();
    auto* corners = static_cast<std::uint32_t*>(mesh.indicesData());
    const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);

    // The first corners of each block, found in one pass and numbered in
    // corner order after a prefix count.
    const std::size_t blockSize = std::max<std::size_t>(grain, 1024) * 4;
    const std::size_t blocks = (cornerCount + blockSize - 1) / blockSize;
    std::vector<std::vector<std::uint32_t>> blockFirsts(blocks);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::vector<std::uint32_t>& firsts = blockFirsts[b];
        for (std::size_t k = b * blockSize; k < std::min(cornerCount, (b + 1) * blockSize); ++k)
            if (firstCorner[corners[k]] == k) firsts.push_back(static_cast<std::uint32_t>(k));
    });
    std::vector<std::size_t> firstsBefore(blocks + 1, 0);
    for (std::size_t b = 0; b < blocks; ++b) firstsBefore[b + 1] = firstsBefore[b] + blockFirsts[b].size();
    const std::size_t usedCount = firstsBefore[blocks];
    // Used vertices get their numbers, and their positions go to the mesh in
    // that order: when no two of them weld, that is the result.
    std::vector<std::uint32_t>& usedNumber = firstCorner; // read no more as first corners
    mesh.resizePositions(usedCount);
    Objects::Vector3<float>* positions = mesh.positionsData();
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        auto next = static_cast<std::uint32_t>(firstsBefore[b]);
        for (std::uint32_t k : blockFirsts[b]) {
            positions[next] = source.at(corners[k]);
            usedNumber[corners[k]] = next++;
        }
    });
    std::vector<std::vector<std::uint32_t>>().swap(blockFirsts);

    using ::platform::bytes::positionWeldKey;
    ::platform::bytes::WeldNumbering weld = ::platform::bytes::weldItems<3>(usedCount, [positions](std::size_t u) {
        return positionWeldKey(positions[u].x, positions[u].y, positions[u].z);
    });
    const std::size_t weldedCount = weld.vertexFirstItem.size();
    if (weldedCount == usedCount) {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, cornerCount, grain), [&](const auto& r) {
            for (std::size_t k = r.begin(); k != r.end(); ++k) corners[k] = usedNumber[corners[k]];
        });
        return;
    }
    // Some positions repeat: each welded vertex keeps its first position,
    // which comes no later than its own place, so the array compacts in place.
    for (std::size_t v = 0; v < weldedCount; ++v) positions[v] = positions[weld.vertexFirstItem[v]];
    mesh.resizePositions(weldedCount);
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, cornerCount, grain), [&](const auto& r) {
        for (std::size_t k = r.begin(); k != r.end(); ++k) corners[k] = weld.itemVertex[usedNumber[corners[k]]];
    });
}

PlyDirectOutcome outcomeOf(Step step)
{
    return step == Step::Refused ? PlyDirectOutcome::Refused : PlyDirectOutcome::NeedsReference;
}

} // namespace

PlyDirectOutcome readPlyDirect(const char* data, std::size_t size, Objects::RawMesh& mesh)
{
    PlyHeader header;
    if (!parsePlyHeader(data, size, header).empty()) return PlyDirectOutcome::Refused;
    std::uint64_t vertexCount = 0;
    Step step = checkStructure(header, vertexCount);
    if (step != Step::Ok) return outcomeOf(step);
    BodyResult body;
    step = BodyReader(header, data, size, vertexCount, mesh).read(body);
    if (step != Step::Ok) {
        mesh.resizeIndices(0);
        return outcomeOf(step);
    }
    if (!body.cornersInMesh) {
        mesh.resizeIndices(body.corners.size());
        if (!body.corners.empty())
            std::memcpy(mesh.indicesData(), body.corners.data(), body.corners.size() * sizeof(std::uint32_t));
        std::vector<std::uint32_t>().swap(body.corners);
    }
    if (mesh.indicesSize() >= std::size_t(kUnset)) {
        mesh.resizeIndices(0);
        return PlyDirectOutcome::NeedsReference;
    }
    if (mesh.indicesSize() == 0) return PlyDirectOutcome::Read;
    if (body.firstCorner.empty()) {
        body.firstCorner.assign(std::size_t(vertexCount), kUnset);
        findFirstCorners(static_cast<const std::uint32_t*>(mesh.indicesData()), mesh.indicesSize(), body.firstCorner);
    }
    buildMesh(body.positions, body.firstCorner, mesh);
    return PlyDirectOutcome::Read;
}

} // namespace Morvik::IO::detail
