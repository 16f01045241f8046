#include "io/ObjFileLoader.h"

#include "common/objects/Node.h"
#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "io/detail/FileText.h"
#include "io/detail/MappedFile.h"
#include "io/detail/MtlReader.h"
#include "io/detail/ObjLines.h"
#include "io/detail/TextNumbers.h"
#include "io/detail/VertexNormals.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>

namespace Morvik::IO {

using Objects::Node;
using Objects::Vector2;
using Objects::Vector3;

namespace {

// Vertex data ordinals after resolution: 0-based, or one of these.
constexpr std::int32_t kMissing = -1; // named, but no such entry: a zero vector
constexpr std::int32_t kAbsent = -2;  // not given by the face

enum class LineKind { Other, Position, TextureCoord, Normal, Face, MaterialLibrary, UseMaterial };

LineKind classify(std::string_view line, std::string_view& rest)
{
    const std::string_view word = detail::firstWord(line, rest);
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

struct Corner {
    std::int32_t v, t, n;
};

struct ChunkEvent {
    std::size_t triangle; // the event applies to triangles from this one on
    bool library;         // "mtllib" (true) or "usemtl"
    std::string text;
};

struct Chunk {
    std::size_t begin = 0, end = 0;
    // Vertex data lines in this chunk, then their first ordinals in the file.
    std::uint64_t counts[3] = {0, 0, 0};
    std::uint64_t bases[3] = {0, 0, 0};
    std::vector<Corner> corners; // three per triangle
    std::vector<ChunkEvent> events;
    std::uint64_t faces = 0;        // face lines that gave at least one triangle
    std::uint64_t droppedFaces = 0; // faces left out: a corner names no vertex of the file
};

enum Table { PositionTable = 0, TextureTable = 1, NormalTable = 2 };

struct TriangleRange {
    std::size_t chunk, begin, end;
};

struct LoadNode {
    std::shared_ptr<Node> node;
    std::wstring name;
    std::vector<TriangleRange> ranges;
};

// All vertex data of the file, by ordinal.
struct VertexTables {
    std::vector<Vector3<float>> positions;
    std::vector<Vector2<float>> textureCoords;
    std::vector<Vector3<float>> normals;
};

void readFloats(std::string_view rest, float* values, int count)
{
    const char* p = rest.data();
    const char* end = p + rest.size();
    for (int i = 0; i < count; ++i)
        if (!detail::readFloat(p, end, values[i])) break;
}

std::size_t chunkSizeFor(std::size_t bytes)
{
    const std::size_t target = bytes / 64;
    return std::clamp<std::size_t>(target, std::size_t(1) << 18, std::size_t(1) << 24);
}

} // namespace

class ObjFileLoader::Impl {
public:
    std::shared_ptr<Objects::Model> load(const std::wstring& path, MeshStatus& status);

    std::deque<std::shared_ptr<Node>> nodeList;
    std::wstring notes;

private:
    void countChunk(const char* text, Chunk& chunk) const;
    void parseChunk(const char* text, Chunk& chunk, VertexTables& tables) const;
    void parseFace(std::string_view rest, Chunk& chunk, const std::uint64_t* seen, std::size_t positionCount,
                   std::vector<Corner>& faceCorners) const;
    void assignFaces(std::vector<Chunk>& chunks, Objects::Model& model);
    void assembleNode(LoadNode& node, const std::vector<Chunk>& chunks, const VertexTables& tables) const;

    std::wstring m_directory;
    std::vector<LoadNode> m_nodes;
};

void ObjFileLoader::Impl::countChunk(const char* text, Chunk& chunk) const
{
    std::string scratch;
    detail::forEachObjLine(text + chunk.begin, text + chunk.end, scratch, [&](std::string_view line) {
        std::string_view rest;
        switch (classify(line, rest)) {
        case LineKind::Position: ++chunk.counts[PositionTable]; break;
        case LineKind::TextureCoord: ++chunk.counts[TextureTable]; break;
        case LineKind::Normal: ++chunk.counts[NormalTable]; break;
        default: break;
        }
    });
}

void ObjFileLoader::Impl::parseFace(std::string_view rest, Chunk& chunk, const std::uint64_t* seen,
                                    std::size_t positionCount, std::vector<Corner>& faceCorners) const
{
    faceCorners.clear();
    bool allTextured = true;
    // A number becomes an ordinal of its table: n counts from 1, -n counts
    // back from the last entry read before this line.
    auto resolve = [&](std::string_view part, Table table) -> std::int32_t {
        if (part.empty()) return kAbsent;
        const char* p = part.data();
        std::int32_t number = 0;
        if (!detail::readInt(p, part.data() + part.size(), number) || number == 0) return kMissing;
        const std::int64_t ordinal = number > 0 ? std::int64_t(number) - 1
                                                : std::int64_t(chunk.bases[table] + seen[table]) + number;
        return ordinal < 0 ? kMissing : static_cast<std::int32_t>(ordinal);
    };
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && detail::isSpace(rest[i])) ++i;
        std::size_t j = i;
        while (j < rest.size() && !detail::isSpace(rest[j])) ++j;
        if (j == i) break;
        const std::string_view token = rest.substr(i, j - i);
        i = j;
        std::string_view parts[3];
        std::size_t start = 0;
        for (int k = 0; k < 3 && start <= token.size(); ++k) {
            std::size_t slash = token.find('/', start);
            if (slash == std::string_view::npos) slash = token.size();
            parts[k] = token.substr(start, slash - start);
            start = slash + 1;
        }
        Corner corner{resolve(parts[0], PositionTable), resolve(parts[1], TextureTable),
                      resolve(parts[2], NormalTable)};
        if (corner.v == kAbsent) corner.v = kMissing;
        if (corner.t == kAbsent) allTextured = false;
        faceCorners.push_back(corner);
    }
    if (faceCorners.size() < 3) return;
    // A corner without a vertex of the file would put a made-up point into
    // the model: the whole face is left out and counted instead.
    for (const Corner& c : faceCorners)
        if (c.v < 0 || static_cast<std::size_t>(c.v) >= positionCount) {
            ++chunk.droppedFaces;
            return;
        }
    ++chunk.faces;
    if (!allTextured)
        for (Corner& c : faceCorners) c.t = kAbsent;
    // A fan that keeps the face's winding: (c[k], c[0], c[k-1]).
    for (std::size_t k = 2; k < faceCorners.size(); ++k) {
        chunk.corners.push_back(faceCorners[k]);
        chunk.corners.push_back(faceCorners[0]);
        chunk.corners.push_back(faceCorners[k - 1]);
    }
}

void ObjFileLoader::Impl::parseChunk(const char* text, Chunk& chunk, VertexTables& tables) const
{
    std::string scratch;
    std::uint64_t seen[3] = {0, 0, 0};
    std::vector<Corner> faceCorners;
    detail::forEachObjLine(text + chunk.begin, text + chunk.end, scratch, [&](std::string_view line) {
        std::string_view rest;
        switch (classify(line, rest)) {
        case LineKind::Position: {
            float xyz[3] = {0, 0, 0};
            readFloats(rest, xyz, 3);
            tables.positions[chunk.bases[PositionTable] + seen[PositionTable]++] = Vector3<float>(xyz[0], xyz[1], xyz[2]);
            break;
        }
        case LineKind::TextureCoord: {
            float uv[2] = {0, 0};
            readFloats(rest, uv, 2);
            tables.textureCoords[chunk.bases[TextureTable] + seen[TextureTable]++] = Vector2<float>(uv[0], 1.0f - uv[1]);
            break;
        }
        case LineKind::Normal: {
            float xyz[3] = {0, 0, 0};
            readFloats(rest, xyz, 3);
            tables.normals[chunk.bases[NormalTable] + seen[NormalTable]++] = Vector3<float>(xyz[0], xyz[1], xyz[2]);
            break;
        }
        case LineKind::Face: parseFace(rest, chunk, seen, tables.positions.size(), faceCorners); break;
        case LineKind::MaterialLibrary:
            chunk.events.push_back({chunk.corners.size() / 3, true, std::string(detail::trimmed(rest))});
            break;
        case LineKind::UseMaterial: {
            std::string_view after;
            chunk.events.push_back({chunk.corners.size() / 3, false, std::string(detail::firstWord(rest, after))});
            break;
        }
        case LineKind::Other: break;
        }
    });
}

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

namespace {

// Welds corners that name the same position, texture coordinate and normal.
// Positions index a flat head table when the node uses a fair share of
// them; otherwise an open-addressing hash table keeps memory to the node's size.
class CornerWelder {
public:
    CornerWelder(std::size_t positionCount, std::size_t cornerCount)
    {
        m_direct = positionCount + 1 <= cornerCount * 4;
        if (m_direct) {
            m_heads.assign(positionCount + 1, kNone);
        } else {
            std::size_t size = 64;
            while (size < cornerCount) size <<= 1;
            m_table.assign(size, Slot{kMissing - 1, 0, 0, 0});
        }
    }

    // The vertex of the corner, with `isNew` set when it was made now.
    std::uint32_t weld(const Corner& c, bool& isNew)
    {
        isNew = false;
        if (m_direct) {
            std::uint32_t& head = m_heads[static_cast<std::size_t>(c.v + 1)];
            for (std::uint32_t i = head; i != kNone; i = m_next[i])
                if (m_keys[i].t == c.t && m_keys[i].n == c.n) return i;
            const auto index = static_cast<std::uint32_t>(m_keys.size());
            m_keys.push_back(c);
            m_next.push_back(head);
            head = index;
            isNew = true;
            return index;
        }
        if ((m_keys.size() + 1) * 2 > m_table.size()) grow();
        Slot& slot = find(c);
        if (slot.v == kMissing - 1) {
            slot = Slot{c.v, c.t, c.n, static_cast<std::uint32_t>(m_keys.size())};
            m_keys.push_back(c);
            isNew = true;
        }
        return slot.vertex;
    }

    const std::vector<Corner>& vertices() const { return m_keys; }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    struct Slot {
        std::int32_t v, t, n;
        std::uint32_t vertex;
    };

    static std::size_t hashOf(const Corner& c)
    {
        std::uint64_t h = std::uint64_t(std::uint32_t(c.v)) * 0x9E3779B97F4A7C15ull;
        h ^= std::uint64_t(std::uint32_t(c.t)) * 0xC2B2AE3D27D4EB4Full + (h >> 31);
        h ^= std::uint64_t(std::uint32_t(c.n)) * 0x165667B19E3779F9ull + (h >> 29);
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
    Slot& find(const Corner& c)
    {
        const std::size_t mask = m_table.size() - 1;
        std::size_t i = hashOf(c) & mask;
        for (;;) {
            Slot& slot = m_table[i];
            if (slot.v == kMissing - 1 || (slot.v == c.v && slot.t == c.t && slot.n == c.n)) return slot;
            i = (i + 1) & mask;
        }
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_table);
        m_table.assign(old.size() * 2, Slot{kMissing - 1, 0, 0, 0});
        for (const Slot& s : old)
            if (s.v != kMissing - 1) find(Corner{s.v, s.t, s.n}) = s;
    }

    bool m_direct = false;
    std::vector<std::uint32_t> m_heads;
    std::vector<std::uint32_t> m_next;
    std::vector<Slot> m_table;
    std::vector<Corner> m_keys;
};

} // namespace

void ObjFileLoader::Impl::assembleNode(LoadNode& loadNode, const std::vector<Chunk>& chunks,
                                       const VertexTables& tables) const
{
    std::size_t cornerCount = 0;
    bool anyTexture = false, allNormals = true;
    for (const TriangleRange& range : loadNode.ranges) {
        cornerCount += (range.end - range.begin) * 3;
        const Corner* c = chunks[range.chunk].corners.data();
        for (std::size_t i = range.begin * 3; i < range.end * 3; ++i) {
            anyTexture |= c[i].t != kAbsent;
            allNormals &= c[i].n != kAbsent;
        }
    }
    if (cornerCount == 0) return;
    // Texture coordinates belong to materials: the unnamed node has none.
    const bool useTexture = anyTexture && !loadNode.name.empty();
    auto inRange = [](std::int32_t ordinal, std::size_t size) {
        return ordinal >= 0 && static_cast<std::size_t>(ordinal) < size ? ordinal : kMissing;
    };

    CornerWelder welder(tables.positions.size(), cornerCount);
    std::vector<std::uint32_t> indices;
    indices.reserve(cornerCount);
    for (const TriangleRange& range : loadNode.ranges) {
        const Corner* c = chunks[range.chunk].corners.data();
        for (std::size_t i = range.begin * 3; i < range.end * 3; ++i) {
            const Corner key{inRange(c[i].v, tables.positions.size()),
                             useTexture ? (c[i].t == kAbsent ? kMissing : inRange(c[i].t, tables.textureCoords.size()))
                                        : kAbsent,
                             allNormals ? inRange(c[i].n, tables.normals.size()) : kAbsent};
            bool isNew;
            indices.push_back(welder.weld(key, isNew));
        }
    }

    const std::vector<Corner>& vertices = welder.vertices();
    Objects::RawMesh& mesh = loadNode.node->mesh;
    mesh.resizePositions(vertices.size());
    if (useTexture) mesh.resizeTextureCoords(vertices.size());
    if (allNormals) mesh.resizeNormals(vertices.size());
    Vector3<float>* positions = mesh.positionsData();
    Vector2<float>* textureCoords = useTexture ? mesh.textureCoordsData() : nullptr;
    Vector3<float>* normals = allNormals ? mesh.normalsData() : nullptr;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const Corner& key = vertices[k];
        positions[k] = key.v >= 0 ? tables.positions[key.v] : Vector3<float>(0.0f);
        if (textureCoords) textureCoords[k] = key.t >= 0 ? tables.textureCoords[key.t] : Vector2<float>(0.0f);
        if (normals) normals[k] = key.n >= 0 ? tables.normals[key.n] : Vector3<float>(0.0f);
    }
    mesh.resizeIndices(indices.size());
    std::memcpy(mesh.indicesData(), indices.data(), indices.size() * sizeof(std::uint32_t));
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

    tbb::parallel_for(std::size_t(0), chunks.size(), [&](std::size_t k) { countChunk(text, chunks[k]); });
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
    VertexTables tables;
    tables.positions.resize(totals[PositionTable]);
    tables.textureCoords.resize(totals[TextureTable]);
    tables.normals.resize(totals[NormalTable]);
    tbb::parallel_for(std::size_t(0), chunks.size(), [&](std::size_t k) { parseChunk(text, chunks[k], tables); });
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
