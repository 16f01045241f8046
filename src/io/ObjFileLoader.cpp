#include "io/ObjFileLoader.h"

#include "common/objects/Node.h"
#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "io/detail/DecimalFloat.h"
#include "io/detail/FileText.h"
#include "io/detail/MappedFile.h"
#include "io/detail/MtlReader.h"
#include "io/detail/ObjLines.h"
#include "io/detail/TextNumbers.h"
#include "io/detail/VertexNormals.h"
#include "platform/bytes/ParallelSplits.h"
#include "platform/bytes/WeldTable.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>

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
        if (!detail::readDecimalFloat(p, end, values[i])) break;
}

std::size_t chunkSizeFor(std::size_t bytes)
{
    const std::size_t smallest = ::platform::bytes::parallelSplits().textChunk;
    return std::clamp<std::size_t>(bytes / 64, smallest, std::max(smallest, std::size_t(1) << 24));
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

    // Corners weld when they name the same position, texture coordinate and
    // normal; vertices are numbered in order of first use. Corners usually
    // name a good share of the positions, whose ordinals then index the table.
    std::vector<std::uint32_t> indices;
    indices.reserve(cornerCount);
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
        forEachKey([&](const auto& key) { indices.push_back(byPosition->insert(key).number); });
    } else {
        ::platform::bytes::WeldTable<3> table(cornerCount / 2);
        forEachKey([&](const auto& key) {
            const auto inserted = table.insert(key, static_cast<std::uint32_t>(hashedKeys.size()));
            if (inserted.isNew) hashedKeys.push_back(key);
            indices.push_back(inserted.value);
        });
    }
    const std::vector<::platform::bytes::WeldKey<3>>& vertices = byPosition ? byPosition->keys() : hashedKeys;

    const std::size_t vertexCount = vertices.size();
    Objects::RawMesh& mesh = loadNode.node->mesh;
    mesh.resizePositions(vertexCount);
    if (useTexture) mesh.resizeTextureCoords(vertexCount);
    if (allNormals) mesh.resizeNormals(vertexCount);
    Vector3<float>* positions = mesh.positionsData();
    Vector2<float>* textureCoords = useTexture ? mesh.textureCoordsData() : nullptr;
    Vector3<float>* normals = allNormals ? mesh.normalsData() : nullptr;
    for (std::size_t k = 0; k < vertexCount; ++k) {
        const auto v = static_cast<std::int32_t>(vertices[k].word[0]), t = static_cast<std::int32_t>(vertices[k].word[1]),
                   n = static_cast<std::int32_t>(vertices[k].word[2]);
        positions[k] = v >= 0 ? tables.positions[v] : Vector3<float>(0.0f);
        if (textureCoords) textureCoords[k] = t >= 0 ? tables.textureCoords[t] : Vector2<float>(0.0f);
        if (normals) normals[k] = n >= 0 ? tables.normals[n] : Vector3<float>(0.0f);
    }
    mesh.resizeIndices(cornerCount);
    std::memcpy(mesh.indicesData(), indices.data(), cornerCount * sizeof(std::uint32_t));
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
