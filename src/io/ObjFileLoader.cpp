#include "io/ObjFileLoader.h"

#include "common/objects/Node.h"
#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "io/detail/DecimalFloat.h"
#include "io/detail/DigitRuns.h"
#include "io/detail/FileText.h"
#include "io/detail/MappedFile.h"
#include "io/detail/MtlReader.h"
#include "io/detail/ObjLines.h"
#include "io/detail/TextNumbers.h"
#include "io/detail/VertexNormals.h"
#include "platform/bytes/ParallelSplits.h"
#include "platform/bytes/UninitializedArray.h"
#include "platform/bytes/WeldTable.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <type_traits>

namespace Morvik::IO {

using Objects::Node;
using Objects::Vector2;
using Objects::Vector3;

namespace {

// Vertex data ordinals after resolution: 0-based, or one of these.
constexpr std::int32_t kMissing = -1; // named, but no such entry: a zero vector
constexpr std::int32_t kAbsent = -2;  // not given by the face

enum class LineKind { Other, Position, TextureCoord, Normal, Face, MaterialLibrary, UseMaterial };

LineKind classifyWord(std::string_view word)
{
    if (word.empty()) return LineKind::Other;
    if (word[0] == 'v') {
        if (word.size() == 1) return LineKind::Position;
        if (word[1] == 't') return LineKind::TextureCoord;
        if (word[1] == 'n') return LineKind::Normal;
        return LineKind::Other;
    }
    if (word[0] == 'f') return LineKind::Face;
    if (word == "mtllib") return LineKind::MaterialLibrary;
    if (word == "usemtl") return LineKind::UseMaterial;
    return LineKind::Other;
}

// Whether c ends a token of a line; a line feed ends the line too.
bool endsToken(char c) { return detail::isSpace(c); }

struct Corner {
    std::int32_t v, t, n;
};

struct ChunkEvent {
    std::size_t triangle; // the event applies to triangles from this one on
    bool library;         // "mtllib" (true) or "usemtl"
    std::string text;
};

enum Table { PositionTable = 0, TextureTable = 1, NormalTable = 2 };

// The vertex data of one chunk while it is read.
struct VertexTables {
    std::vector<Vector3<float>> positions;
    std::vector<Vector2<float>> textureCoords;
    std::vector<Vector3<float>> normals;
};

// All vertex data of the file, by ordinal: sized once the chunks are counted
// and filled from them in parallel, so left unfilled until then.
struct FileTables {
    ::platform::bytes::UninitializedArray<Vector3<float>> positions;
    ::platform::bytes::UninitializedArray<Vector2<float>> textureCoords;
    ::platform::bytes::UninitializedArray<Vector3<float>> normals;
};

struct Chunk {
    std::size_t begin = 0, end = 0;
    // Vertex data lines in this chunk, then their first ordinals in the file.
    std::uint64_t counts[3] = {0, 0, 0};
    std::uint64_t bases[3] = {0, 0, 0};
    VertexTables data; // read in the first pass, then copied into the file's tables
    std::vector<Corner> corners; // three per triangle
    std::vector<ChunkEvent> events;
    std::uint64_t faces = 0;        // face lines that gave at least one triangle
    std::uint64_t droppedFaces = 0; // faces left out: a corner names no vertex of the file
    // What the first pass, which knows neither the vertex data before the
    // chunk nor the file's position count, cannot settle: an index counting
    // back, or a position beyond those it can see. Such chunks read their
    // faces again once the whole file is counted.
    bool countsBack = false;
    std::int64_t highestPosition = -1;
};

struct TriangleRange {
    std::size_t chunk, begin, end;
};

struct LoadNode {
    std::shared_ptr<Node> node;
    std::wstring name;
    std::vector<TriangleRange> ranges;
};

// Reads up to count numbers, stopping at the first that cannot be read;
// returns where reading stopped (never past the line's end).
const char* readFloats(const char* p, const char* end, float* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!detail::readDecimalFloat(p, end, values[i])) break;
    return p;
}

const char* lineEnd(const char* p, const char* end)
{
    const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return feed ? static_cast<const char*>(feed) : end;
}

std::size_t chunkSizeFor(std::size_t bytes)
{
    const std::size_t smallest = ::platform::bytes::parallelSplits().textChunk;
    return std::clamp<std::size_t>(bytes / 64, smallest, std::max(smallest, std::size_t(1) << 24));
}

// One pass over the lines of a chunk. The first pass stores the chunk's
// vertex data and reads its faces as far as it can without the rest of the
// file; the second, for the chunks it could not settle, knows where the
// chunk's vertex data stands in the file and how many positions the file
// holds, and reads the faces and material lines alone.
class ChunkReader {
public:
    // The first pass.
    explicit ChunkReader(Chunk& chunk) : m_chunk(chunk), m_positionCount(std::numeric_limits<std::size_t>::max()) {}
    // The second pass.
    ChunkReader(Chunk& chunk, std::size_t positionCount) : m_chunk(chunk), m_positionCount(positionCount), m_second(true)
    {
        chunk.corners.clear();
        chunk.events.clear();
        chunk.faces = chunk.droppedFaces = 0;
    }

    void read(const char* begin, const char* end)
    {
        if (!m_second) m_chunk.corners.reserve(static_cast<std::size_t>(end - begin) / 8);
        const auto size = static_cast<std::size_t>(end - begin);
        if (size > 0 && !std::memchr(begin, '\\', size) && !std::memchr(begin, '\0', size)) {
            // No continuation and no NUL: lines end at line feeds only, and
            // each is read where it lies, its end found on the way.
            for (const char* p = begin; p < end;) {
                const char* stop = readLine(p, end);
                const char* feed = stop < end && *stop == '\n' ? stop : lineEnd(stop, end);
                p = feed < end ? feed + 1 : end;
            }
        } else {
            std::string scratch;
            detail::forEachObjLine(begin, end, scratch,
                                   [&](std::string_view line) { readLine(line.data(), line.data() + line.size()); });
        }
        if (!m_second)
            for (int t = 0; t < 3; ++t) m_chunk.counts[t] = m_seen[t];
    }

private:
    // Reads the line at p, which ends at the first line feed or at `end`;
    // returns where reading stopped, never past the line feed.
    const char* readLine(const char* p, const char* end)
    {
        while (p < end && *p != '\n' && detail::isSpace(*p)) ++p;
        const char* word = p;
        while (p < end && !detail::isSpace(*p)) ++p;
        switch (classifyWord(std::string_view(word, static_cast<std::size_t>(p - word)))) {
        case LineKind::Position: {
            float xyz[3] = {0, 0, 0};
            p = readFloats(p, end, xyz, 3);
            if (!m_second) m_chunk.data.positions.emplace_back(xyz[0], xyz[1], xyz[2]);
            ++m_seen[PositionTable];
            return p;
        }
        case LineKind::TextureCoord: {
            float uv[2] = {0, 0};
            p = readFloats(p, end, uv, 2);
            if (!m_second) m_chunk.data.textureCoords.emplace_back(uv[0], 1.0f - uv[1]);
            ++m_seen[TextureTable];
            return p;
        }
        case LineKind::Normal: {
            float xyz[3] = {0, 0, 0};
            p = readFloats(p, end, xyz, 3);
            if (!m_second) m_chunk.data.normals.emplace_back(xyz[0], xyz[1], xyz[2]);
            ++m_seen[NormalTable];
            return p;
        }
        case LineKind::Face: return readFace(p, end);
        case LineKind::MaterialLibrary: {
            const char* stop = lineEnd(p, end);
            const std::string_view rest(p, static_cast<std::size_t>(stop - p));
            m_chunk.events.push_back({m_chunk.corners.size() / 3, true, std::string(detail::trimmed(rest))});
            return stop;
        }
        case LineKind::UseMaterial: {
            const char* stop = lineEnd(p, end);
            std::string_view after;
            const std::string_view name = detail::firstWord(std::string_view(p, static_cast<std::size_t>(stop - p)), after);
            m_chunk.events.push_back({m_chunk.corners.size() / 3, false, std::string(name)});
            return stop;
        }
        case LineKind::Other: break;
        }
        return p;
    }

    // One field of a corner token ("v/t/n"), which runs to the next '/' or the
    // token's end; its number becomes an ordinal of its table: n counts from
    // 1, -n counts back from the last entry read before this line. Anything
    // behind the number in the field is ignored.
    std::int32_t readField(const char*& p, const char* end, Table table)
    {
        if (p >= end || *p == '/' || endsToken(*p)) return kAbsent;
        // The common case, a plain number of up to seven digits, eight bytes at a time.
        if (end - p >= 8) {
            const std::uint64_t chunk = detail::eightBytes(p);
            const unsigned n = detail::leadingDigits(chunk);
            if (n > 0 && n < 8 && (p[n] == '/' || endsToken(p[n]))) {
                const std::uint32_t value = detail::digitsValue(chunk, n);
                p += n;
                return value == 0 ? kMissing : static_cast<std::int32_t>(value - 1);
            }
        }
        // Up to nine plain digits cannot overflow: read at once.
        std::uint32_t digits = 0;
        const char* q = p;
        for (unsigned d; q < end && q - p < 9 && (d = unsigned(*q) - '0') < 10; ++q) digits = digits * 10 + d;
        if (q > p && (q == end || *q == '/' || endsToken(*q))) {
            p = q;
            return digits == 0 ? kMissing : static_cast<std::int32_t>(digits - 1);
        }
        std::int32_t number = 0;
        const bool read = detail::readInt(p, end, number);
        while (p < end && *p != '/' && !endsToken(*p)) ++p;
        if (!read || number == 0) return kMissing;
        if (number > 0) return number - 1;
        if (!m_second) {
            m_chunk.countsBack = true;
            return kMissing;
        }
        const std::int64_t ordinal = std::int64_t(m_chunk.bases[table] + m_seen[table]) + number;
        return ordinal < 0 ? kMissing : static_cast<std::int32_t>(ordinal);
    }

    const char* readFace(const char* p, const char* end)
    {
        m_faceCorners.clear();
        bool allTextured = true;
        for (;;) {
            while (p < end && *p != '\n' && detail::isSpace(*p)) ++p;
            if (p >= end || *p == '\n') break;
            std::int32_t fields[3] = {kAbsent, kAbsent, kAbsent};
            for (int k = 0; k < 3; ++k) {
                fields[k] = readField(p, end, Table(k));
                if (p >= end || *p != '/') break;
                ++p;
            }
            while (p < end && !endsToken(*p)) ++p; // fields behind the third
            Corner corner{fields[0] == kAbsent ? kMissing : fields[0], fields[1], fields[2]};
            if (corner.t == kAbsent) allTextured = false;
            m_faceCorners.push_back(corner);
        }
        if (m_faceCorners.size() < 3) return p;
        // A corner without a vertex of the file would put a made-up point into
        // the model: the whole face is left out and counted instead.
        std::int32_t highest = -1;
        for (const Corner& c : m_faceCorners) {
            if (c.v < 0 || static_cast<std::size_t>(c.v) >= m_positionCount) {
                ++m_chunk.droppedFaces;
                return p;
            }
            highest = std::max(highest, c.v);
        }
        m_chunk.highestPosition = std::max<std::int64_t>(m_chunk.highestPosition, highest);
        ++m_chunk.faces;
        if (!allTextured)
            for (Corner& c : m_faceCorners) c.t = kAbsent;
        // A fan that keeps the face's winding: (c[k], c[0], c[k-1]).
        const std::size_t n = m_faceCorners.size();
        std::vector<Corner>& out = m_chunk.corners;
        const std::size_t at = out.size();
        out.resize(at + 3 * (n - 2));
        Corner* fan = out.data() + at;
        for (std::size_t k = 2; k < n; ++k, fan += 3) {
            fan[0] = m_faceCorners[k];
            fan[1] = m_faceCorners[0];
            fan[2] = m_faceCorners[k - 1];
        }
        return p;
    }

    Chunk& m_chunk;
    const std::size_t m_positionCount;
    const bool m_second = false;
    std::uint64_t m_seen[3] = {0, 0, 0};
    std::vector<Corner> m_faceCorners;
};

// A run of a node's corners and the place of its first among the node's corners.
struct CornerSpan {
    const Corner* corners;
    std::size_t count, first;
};

// Spans of at most a few tens of thousands of corners, so that a node held
// in a few chunks still splits over every thread.
std::vector<CornerSpan> cornerSpans(const LoadNode& node, const std::vector<Chunk>& chunks)
{
    const std::size_t most = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1) * 16;
    std::vector<CornerSpan> spans;
    std::size_t first = 0;
    for (const TriangleRange& range : node.ranges)
        for (std::size_t begin = range.begin * 3; begin < range.end * 3; begin += most) {
            const std::size_t count = std::min(most, range.end * 3 - begin);
            spans.push_back({chunks[range.chunk].corners.data() + begin, count, first});
            first += count;
        }
    return spans;
}

// Welds corners that name a position alone, in parallel: the first corner of
// each position becomes its vertex, numbered in order of first use, as the
// one-pass weld numbers them. Returns the position of every vertex and
// writes the vertex of every corner to `indices`.
// Precondition: every corner names a position below positionCount.
std::vector<std::uint32_t> weldPositionsInParallel(const std::vector<CornerSpan>& spans, std::size_t positionCount,
                                                   std::uint32_t* indices)
{
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::vector<std::uint32_t> firstCorner(positionCount, kNone);
    tbb::parallel_for(std::size_t(0), spans.size(), [&](std::size_t s) {
        const CornerSpan& span = spans[s];
        for (std::size_t i = 0; i < span.count; ++i) {
            std::atomic_ref<std::uint32_t> slot(firstCorner[static_cast<std::size_t>(span.corners[i].v)]);
            const auto corner = static_cast<std::uint32_t>(span.first + i);
            std::uint32_t seen = slot.load(std::memory_order_relaxed);
            while (corner < seen && !slot.compare_exchange_weak(seen, corner, std::memory_order_relaxed)) {
            }
        }
    });
    const auto isFirst = [&](const CornerSpan& span, std::size_t i) {
        return firstCorner[static_cast<std::size_t>(span.corners[i].v)] == span.first + i;
    };
    std::vector<std::uint32_t> firstsBefore(spans.size() + 1, 0);
    tbb::parallel_for(std::size_t(0), spans.size(), [&](std::size_t s) {
        std::uint32_t firsts = 0;
        for (std::size_t i = 0; i < spans[s].count; ++i) firsts += isFirst(spans[s], i);
        firstsBefore[s + 1] = firsts;
    });
    for (std::size_t s = 0; s < spans.size(); ++s) firstsBefore[s + 1] += firstsBefore[s];
    std::vector<std::uint32_t> vertexPosition(firstsBefore[spans.size()]);
    std::vector<std::uint32_t> positionVertex(positionCount);
    tbb::parallel_for(std::size_t(0), spans.size(), [&](std::size_t s) {
        std::uint32_t next = firstsBefore[s];
        for (std::size_t i = 0; i < spans[s].count; ++i)
            if (isFirst(spans[s], i)) {
                const auto position = static_cast<std::uint32_t>(spans[s].corners[i].v);
                vertexPosition[next] = position;
                positionVertex[position] = next++;
            }
    });
    tbb::parallel_for(std::size_t(0), spans.size(), [&](std::size_t s) {
        const CornerSpan& span = spans[s];
        for (std::size_t i = 0; i < span.count; ++i)
            indices[span.first + i] = positionVertex[static_cast<std::size_t>(span.corners[i].v)];
    });
    return vertexPosition;
}

} // namespace

class ObjFileLoader::Impl {
public:
    std::shared_ptr<Objects::Model> load(const std::wstring& path, MeshStatus& status);

    std::deque<std::shared_ptr<Node>> nodeList;
    std::wstring notes;

private:
    void assignFaces(std::vector<Chunk>& chunks, Objects::Model& model);
    void assembleNode(LoadNode& node, const std::vector<Chunk>& chunks, const FileTables& tables) const;

    std::wstring m_directory;
    std::vector<LoadNode> m_nodes;
};

// Walks the chunks in file order: reads material libraries as they are named
// and hands each run of triangles to the node of the material in use.
void ObjFileLoader::Impl::assignFaces(std::vector<Chunk>& chunks, Objects::Model& model)
{
    std::size_t current = std::numeric_limits<std::size_t>::max();
    auto addRange = [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        if (begin >= end) return;
        if (current == std::numeric_limits<std::size_t>::max()) {
            m_nodes.push_back({std::make_shared<Node>(Objects::UIntIndexType, std::uint16_t(15)), L"", {}});
            current = m_nodes.size() - 1;
        }
        m_nodes[current].ranges.push_back({chunk, begin, end});
    };
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        const Chunk& chunk = chunks[k];
        std::size_t from = 0;
        for (const ChunkEvent& event : chunk.events) {
            addRange(k, from, event.triangle);
            from = event.triangle;
            const std::wstring name = detail::wideFromFileText(event.text);
            if (event.library) {
                const std::wstring path = detail::resolveNamedFile(m_directory, name, notes);
                std::vector<Objects::RawMaterial> materials;
                if (path.empty() || !detail::readMtlLibrary(path, m_directory, materials, notes)) continue;
                for (const Objects::RawMaterial& material : materials) {
                    auto node = std::make_shared<Node>(Objects::UIntIndexType, std::uint16_t(15));
                    node->name = material.materialName();
                    m_nodes.push_back({node, material.materialName(), {}});
                    model.materials.push_back(material);
                }
            } else {
                // The most recently defined material of that name, in any letter case.
                for (std::size_t i = m_nodes.size(); i-- > 0;)
                    if (!m_nodes[i].name.empty() && Objects::Util::CaseInsensitiveCompare(m_nodes[i].name, name)) {
                        current = i;
                        break;
                    }
            }
        }
        addRange(k, from, chunk.corners.size() / 3);
    }
}

void ObjFileLoader::Impl::assembleNode(LoadNode& loadNode, const std::vector<Chunk>& chunks,
                                       const FileTables& tables) const
{
    const std::vector<CornerSpan> spans = cornerSpans(loadNode, chunks);
    const std::size_t cornerCount = spans.empty() ? 0 : spans.back().first + spans.back().count;
    if (cornerCount == 0) return;
    std::atomic<bool> anyTextureSeen{false}, normalMissing{false};
    tbb::parallel_for(std::size_t(0), spans.size(), [&](std::size_t s) {
        bool texture = false, missing = false;
        for (std::size_t i = 0; i < spans[s].count; ++i) {
            texture |= spans[s].corners[i].t != kAbsent;
            missing |= spans[s].corners[i].n == kAbsent;
        }
        if (texture) anyTextureSeen.store(true, std::memory_order_relaxed);
        if (missing) normalMissing.store(true, std::memory_order_relaxed);
    });
    const bool anyTexture = anyTextureSeen.load(), allNormals = !normalMissing.load();
    // Texture coordinates belong to materials: the unnamed node has none.
    const bool useTexture = anyTexture && !loadNode.name.empty();
    auto inRange = [](std::int32_t ordinal, std::size_t size) {
        return ordinal >= 0 && static_cast<std::size_t>(ordinal) < size ? ordinal : kMissing;
    };

    Objects::RawMesh& mesh = loadNode.node->mesh;
    mesh.resizeIndices(cornerCount);
    auto* indices = static_cast<std::uint32_t*>(mesh.indicesData());
    const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);

    // Corners that name a position alone (no texture coordinates, no normals)
    // weld by position; large nodes do that in parallel.
    if (!useTexture && !allNormals && cornerCount > ::platform::bytes::parallelSplits().weldBlock) {
        const std::vector<std::uint32_t> vertexPosition =
            weldPositionsInParallel(spans, tables.positions.size(), indices);
        mesh.resizePositions(vertexPosition.size());
        Vector3<float>* positions = mesh.positionsData();
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, vertexPosition.size(), grain), [&](const auto& r) {
            for (std::size_t k = r.begin(); k != r.end(); ++k) positions[k] = tables.positions[vertexPosition[k]];
        });
        loadNode.node->CalculateBoundingBox();
        return;
    }

    // Corners weld when they name the same position, texture coordinate and
    // normal; vertices are numbered in order of first use. Corners usually
    // name a good share of the positions, whose ordinals then index the table.
    std::size_t corner = 0;
    auto forEachKey = [&](auto&& visit) {
        using ::platform::bytes::weldBits;
        for (const TriangleRange& range : loadNode.ranges) {
            const Corner* c = chunks[range.chunk].corners.data();
            for (std::size_t i = range.begin * 3; i < range.end * 3; ++i) {
                const std::int32_t t =
                    useTexture ? (c[i].t == kAbsent ? kMissing : inRange(c[i].t, tables.textureCoords.size())) : kAbsent;
                visit(::platform::bytes::WeldKey<3>{{weldBits(inRange(c[i].v, tables.positions.size())), weldBits(t),
                                                     weldBits(allNormals ? inRange(c[i].n, tables.normals.size())
                                                                         : kAbsent)}});
            }
        }
    };
    std::optional<::platform::bytes::IndexedWeldTable<3>> byPosition;
    std::vector<::platform::bytes::WeldKey<3>> hashedKeys;
    if (::platform::bytes::IndexedWeldTable<3>::suits(tables.positions.size(), cornerCount)) {
        byPosition.emplace(tables.positions.size(), std::min(tables.positions.size(), cornerCount));
        forEachKey([&](const auto& key) { indices[corner++] = byPosition->insert(key).number; });
    } else {
        ::platform::bytes::WeldTable<3> table(cornerCount / 2);
        forEachKey([&](const auto& key) {
            const auto inserted = table.insert(key, static_cast<std::uint32_t>(hashedKeys.size()));
            if (inserted.isNew) hashedKeys.push_back(key);
            indices[corner++] = inserted.value;
        });
    }
    const std::vector<::platform::bytes::WeldKey<3>>& vertices = byPosition ? byPosition->keys() : hashedKeys;

    const std::size_t vertexCount = vertices.size();
    mesh.resizePositions(vertexCount);
    if (useTexture) mesh.resizeTextureCoords(vertexCount);
    if (allNormals) mesh.resizeNormals(vertexCount);
    Vector3<float>* positions = mesh.positionsData();
    Vector2<float>* textureCoords = useTexture ? mesh.textureCoordsData() : nullptr;
    Vector3<float>* normals = allNormals ? mesh.normalsData() : nullptr;
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, vertexCount, grain), [&](const auto& r) {
        for (std::size_t k = r.begin(); k != r.end(); ++k) {
            const auto v = static_cast<std::int32_t>(vertices[k].word[0]),
                       t = static_cast<std::int32_t>(vertices[k].word[1]),
                       n = static_cast<std::int32_t>(vertices[k].word[2]);
            positions[k] = v >= 0 ? tables.positions[v] : Vector3<float>(0.0f);
            if (textureCoords) textureCoords[k] = t >= 0 ? tables.textureCoords[t] : Vector2<float>(0.0f);
            if (normals) normals[k] = n >= 0 ? tables.normals[n] : Vector3<float>(0.0f);
        }
    });
    loadNode.node->CalculateBoundingBox();
}

std::shared_ptr<Objects::Model> ObjFileLoader::Impl::load(const std::wstring& path, MeshStatus& status)
{
    status = LoadFailed;
    notes.clear();
    m_nodes.clear();
    detail::MappedFile file;
    if (!file.open(path)) {
        status = NotFound;
        notes = path + L": cannot be opened for reading";
        return {};
    }
    auto model = std::make_shared<Objects::Model>();
    model->setFilePath(path);
    m_directory = Objects::FileUtil::GetDirectoryPathFromFilePath(path);

    const char* text = file.data();
    const std::size_t size = file.size();
    std::vector<Chunk> chunks;
    const std::size_t step = chunkSizeFor(size);
    for (std::size_t start = 0; start < size;) {
        const std::size_t end = std::max(start + 1, detail::nextObjLineStart(text, size, std::min(size, start + step)));
        chunks.push_back(Chunk{});
        chunks.back().begin = start;
        chunks.back().end = std::min(end, size);
        start = chunks.back().end;
    }

    tbb::parallel_for(std::size_t(0), chunks.size(),
                      [&](std::size_t k) { ChunkReader(chunks[k]).read(text + chunks[k].begin, text + chunks[k].end); });
    std::uint64_t totals[3] = {0, 0, 0};
    for (Chunk& chunk : chunks)
        for (int t = 0; t < 3; ++t) {
            chunk.bases[t] = totals[t];
            totals[t] += chunk.counts[t];
        }
    for (std::uint64_t total : totals)
        if (total > std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
            notes = path + L": more vertex data lines than 32-bit indices can number";
            return {};
        }
    FileTables tables;
    tables.positions = decltype(tables.positions)(totals[PositionTable]);
    tables.textureCoords = decltype(tables.textureCoords)(totals[TextureTable]);
    tables.normals = decltype(tables.normals)(totals[NormalTable]);
    tbb::parallel_for(std::size_t(0), chunks.size(), [&](std::size_t k) {
        Chunk& chunk = chunks[k];
        const auto moveInto = [](auto& from, auto& to, std::uint64_t base) {
            std::copy(from.begin(), from.end(), to.data() + base);
            std::decay_t<decltype(from)>().swap(from);
        };
        moveInto(chunk.data.positions, tables.positions, chunk.bases[PositionTable]);
        moveInto(chunk.data.textureCoords, tables.textureCoords, chunk.bases[TextureTable]);
        moveInto(chunk.data.normals, tables.normals, chunk.bases[NormalTable]);
        if (chunk.countsBack || chunk.highestPosition >= std::int64_t(totals[PositionTable]))
            ChunkReader(chunk, tables.positions.size()).read(text + chunk.begin, text + chunk.end);
    });
    file.close();
    std::uint64_t faces = 0, droppedFaces = 0;
    for (const Chunk& chunk : chunks) {
        faces += chunk.faces;
        droppedFaces += chunk.droppedFaces;
    }
    if (faces == 0) {
        notes = path + (droppedFaces == 0 ? std::wstring(L": the file holds no faces, so there is no model to load")
                                          : L": none of its " + std::to_wstring(droppedFaces) +
                                                L" faces names only vertices that the file holds");
        return {};
    }
    if (droppedFaces > 0)
        notes += std::to_wstring(droppedFaces) + L" of " + std::to_wstring(faces + droppedFaces) +
                 L" faces name vertices that the file does not hold and are left out; ";

    assignFaces(chunks, *model);
    tbb::parallel_for(std::size_t(0), m_nodes.size(), [&](std::size_t k) { assembleNode(m_nodes[k], chunks, tables); });

    model->numberOfNodes = static_cast<std::uint32_t>(m_nodes.size());
    std::vector<std::shared_ptr<Node>> filled;
    for (LoadNode& loadNode : m_nodes)
        if (!loadNode.node->mesh.isEmpty()) filled.push_back(loadNode.node);
    m_nodes.clear();
    std::stable_sort(filled.begin(), filled.end(), [](const auto& a, const auto& b) {
        return a->mesh.positionsSize() > b->mesh.positionsSize();
    });
    Objects::Box<double> box;
    for (const auto& node : filled)
        if (node->mesh.positionsSize() > 0) box.includeBox(node->boundingBox);
    model->modelExtents = box;
    box.makeCube();
    model->octreeWorldExtents = box;
    nodeList.assign(filled.begin(), filled.end());
    status = StreamOpened;
    return model;
}

ObjFileLoader::ObjFileLoader() : m_impl(std::make_unique<Impl>()) {}

ObjFileLoader::~ObjFileLoader() = default;

std::vector<std::wstring> ObjFileLoader::fileExtensions() const { return {L"obj"}; }

std::shared_ptr<Objects::Model> ObjFileLoader::LoadStream(const std::wstring& path, MeshStatus& status)
{
    return m_impl->load(path, status);
}

std::shared_ptr<Objects::Group> ObjFileLoader::ReadGroup()
{
    if (m_impl->nodeList.empty()) return {};
    std::shared_ptr<Node> node = std::move(m_impl->nodeList.front());
    m_impl->nodeList.pop_front();
    if (m_impl->nodeList.empty()) node->isLast = true;
    detail::finishVertexNormals(*node);
    return node;
}

void ObjFileLoader::UnloadStream() { m_impl->nodeList.clear(); }

bool ObjFileLoader::EndOfStream() const { return m_impl->nodeList.empty(); }

const std::wstring& ObjFileLoader::errorText() const { return m_impl->notes; }

} // namespace Morvik::IO
