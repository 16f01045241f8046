// Conversion between the common model and the topology. Vertices weld on
// the exact (position, texture coordinate) key; materials travel as an 8-bit
// face texture index plus the "TextureMapping" mesh property.
#include "topology/OpenMeshUtility.h"

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "common/objects/RawMaterial.h"
#include "common/objects/RawMesh.h"
#include "common/util/Util.h"
#include "platform/bytes/WeldTable.h"
#include "topology/detail/FaceBuilder.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/concurrent_vector.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace Morvik::Topology {

namespace {

typedef OpenMeshUtility::Topology Topology;
using Objects::Util;

constexpr std::size_t kTextureIndexCount = 256;

std::wstring materialNodeName(std::size_t index)
{
    return L"Material_" + std::to_wstring(index);
}

// The texture index for the material, handing out a new one on first
// arrival. False when all 256 are taken by other names.
bool textureIndexFor(Topology& topology, const Objects::RawMaterial& material, unsigned char& index,
                     bool& isNew)
{
    const std::string name = Util::ConvertToChar(material.materialName());
    const auto found = topology.materialIndices.find(name);
    isNew = found == topology.materialIndices.end();
    if (!isNew) {
        index = found->second;
        return true;
    }
    if (topology.materialIndices.size() >= kTextureIndexCount) return false;
    index = static_cast<unsigned char>(topology.materialIndices.size());
    return true;
}

// The corners of the faces in list order, each face walked from its own
// halfedge, gathered in parallel. False (and nothing to use) when a face of
// the list is not a triangle; the caller then walks the faces itself.
bool triangleCornersOf(const Topology& mesh, const std::vector<OpenMesh::FaceHandle>& faces,
                       std::vector<std::uint32_t>& corners)
{
    corners.resize(faces.size() * 3);
    std::atomic<bool> allTriangles{true};
    const std::size_t grain = ::platform::bytes::parallelSplits().fillGrain;
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, faces.size(), grain), [&](const auto& r) {
        for (std::size_t f = r.begin(); f != r.end(); ++f) {
            const OpenMesh::HalfedgeHandle h0 = mesh.halfedge_handle(faces[f]);
            const OpenMesh::HalfedgeHandle h1 = mesh.next_halfedge_handle(h0);
            const OpenMesh::HalfedgeHandle h2 = mesh.next_halfedge_handle(h1);
            if (mesh.next_halfedge_handle(h2) != h0) {
                allTriangles.store(false, std::memory_order_relaxed);
                return;
            }
            corners[3 * f] = static_cast<std::uint32_t>(mesh.to_vertex_handle(h0).idx());
            corners[3 * f + 1] = static_cast<std::uint32_t>(mesh.to_vertex_handle(h1).idx());
            corners[3 * f + 2] = static_cast<std::uint32_t>(mesh.to_vertex_handle(h2).idx());
        }
    });
    return allTriangles.load();
}

} // namespace

std::shared_ptr<Topology> OpenMeshUtility::fromModel(std::shared_ptr<Objects::Model> model, std::size_t* refusedFaces)
{
    std::map<std::wstring, Objects::RawMaterial*> materials;
    for (Objects::RawMaterial& material : model->materials) {
        std::wstring name = material.materialName();
        if (name.empty()) name = L"Default";
        materials[name] = &material;
    }
    VertexWeldMap weldMap;
    RawMeshVertexTable indexTable;
    auto topology = std::make_shared<Topology>();
    for (const auto& group : model->nodes) {
        auto* node = dynamic_cast<Objects::Node*>(group.get());
        if (!node || node->lodLevel < Objects::Node::kFullResolutionLevel) continue;
        const auto found = materials.find(node->name.c_str() ? std::wstring(node->name.c_str()) : std::wstring());
        Objects::RawMaterial* material = found != materials.end() ? found->second : nullptr;
        const bool added = AddRawMesh(topology.get(), &node->mesh, &weldMap, &indexTable, material, refusedFaces);
        if (!added && refusedFaces && node->mesh.isValid()) *refusedFaces += node->mesh.indicesSize() / 3;
    }
    return topology;
}

bool OpenMeshUtility::AddRawMesh(Topology* topology, Objects::RawMesh* rawMesh, VertexWeldMap* weldMap,
                                 RawMeshVertexTable* indexTable, Objects::RawMaterial* material,
                                 std::size_t* refusedFaces)
{
    if (!rawMesh || !rawMesh->isValid() || !topology) return false;
    const Objects::RawMesh& raw = *rawMesh;
    Topology& mesh = *topology;

    // A 257th material name would wrap to index 0 and silently take over
    // another material's faces: refuse the mesh instead.
    unsigned char textureIndex = 0;
    bool newMaterial = false;
    if (material && !textureIndexFor(mesh, *material, textureIndex, newMaterial)) return false;

    VertexWeldMap ownWeldMap;
    RawMeshVertexTable ownIndexTable;
    VertexWeldMap& welds = weldMap ? *weldMap : ownWeldMap;
    RawMeshVertexTable& table = indexTable ? *indexTable : ownIndexTable;

    if (material) {
        mesh.requestTextureMapping();
        if (!mesh.has_face_texture_index()) mesh.request_face_texture_index();
    }
    const bool hasTangents = raw.tangentsSize() > 0;
    const bool hasBitangents = raw.bitangentsSize() > 0;
    const bool hasTexCoords = raw.textureCoordsSize() > 0;
    const bool hasNormals = raw.normalsSize() > 0;
    if (hasTangents && !mesh.tangentHandle.is_valid()) mesh.add_property(mesh.tangentHandle, "v:tangents");
    if (hasBitangents && !mesh.bitangentHandle.is_valid()) mesh.add_property(mesh.bitangentHandle, "v:bitangents");
    if (hasTexCoords) mesh.request_vertex_texcoords2D();
    if (hasNormals) mesh.request_vertex_normals();

    if (material) {
        const std::string name = Util::ConvertToChar(material->materialName());
        if (newMaterial) {
            mesh.materialIndices[name] = textureIndex;
            mesh.property(mesh.requestTextureMapping())[textureIndex] = Util::ConvertToChar(material->textureTag());
        }
    }

    const std::size_t positionCount = raw.positionsSize();
    std::vector<OpenMesh::VertexHandle>& vertices = table[reinterpret_cast<std::uint64_t>(rawMesh)];
    vertices.assign(positionCount, OpenMesh::VertexHandle());
    for (std::size_t i = 0; i < positionCount; ++i) {
        Objects::vxmvertex key;
        key.position = raw.positionAt(i);
        if (hasTexCoords) {
            const auto& t = raw.textureCoordAt(i);
            key.texCoord = Objects::Vector2<float>(t.x, 1.0f - t.y);
            key.hasTexCoord = true;
        }
        const auto found = welds.find(key);
        if (found != welds.end()) {
            vertices[i] = found->second;
            continue;
        }
        const auto& p = key.position;
        const OpenMesh::VertexHandle vh = mesh.add_vertex(OpenMesh::Vec3f(p.x, p.y, p.z));
        if (hasNormals) {
            const auto& n = raw.normalAt(i);
            mesh.set_normal(vh, OpenMesh::Vec3f(n.x, n.y, n.z));
        }
        if (hasTexCoords) {
            const auto& t = raw.textureCoordAt(i);
            mesh.set_texcoord2D(vh, OpenMesh::Vec2f(t.x, t.y));
        }
        if (hasTangents) {
            const auto& t = raw.tangentAt(i);
            mesh.property(mesh.tangentHandle, vh) = OpenMesh::Vec3f(t.x, t.y, t.z);
        }
        if (hasBitangents) {
            const auto& b = raw.bitangentAt(i);
            mesh.property(mesh.bitangentHandle, vh) = OpenMesh::Vec3f(b.x, b.y, b.z);
        }
        welds.emplace(key, vh);
        vertices[i] = vh;
    }

    const std::size_t triangleCount = raw.indicesSize() / 3;
    std::size_t refused = 0;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        OpenMesh::VertexHandle corner[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = raw.indexAt(3 * t + k);
            corner[k] = index < positionCount ? vertices[index] : OpenMesh::VertexHandle();
        }
        if (!corner[0].is_valid() || !corner[1].is_valid() || !corner[2].is_valid()) {
            ++refused; // an index outside the positions
            continue;
        }
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2])
            continue; // collapsed by welding: nothing of the surface is lost
        const OpenMesh::FaceHandle fh = detail::addFaceIfManifold(mesh, corner[0], corner[1], corner[2]);
        if (!fh.is_valid()) {
            ++refused;
            continue;
        }
        if (material) mesh.set_texture_index(fh, textureIndex);
    }
    if (refusedFaces) *refusedFaces += refused;
    return true;
}

std::shared_ptr<Objects::Model> OpenMeshUtility::ToModel(Topology* topology)
{
    if (!topology) return {};
    auto model = std::make_shared<Objects::Model>();
    const std::wstring path = GetMeshPath(topology);
    if (!path.empty()) model->setFilePath(path);

    OpenMesh::MPropHandleT<Topology::TextureMap> mapping;
    const bool textured = topology->getTextureMapping(mapping) && topology->has_face_texture_index();

    std::vector<std::vector<OpenMesh::FaceHandle>> groups(textured ? kTextureIndexCount : 1);
    if (textured) {
        for (const auto& [index, textureName] : topology->property(mapping)) {
            Objects::RawMaterial material;
            material.materialName(materialNodeName(index).c_str());
            const float shade = textureName.empty() ? 0.5f : 1.0f;
            material.ambient = Objects::Color3(shade, shade, shade);
            material.diffuse = Objects::Color3(shade, shade, shade);
            material.specular = Objects::Color3(0, 0, 0);
            material.textureTag(Util::ConvertToWchar(textureName).c_str());
            model->materials.push_back(material);
        }
    } else {
        Objects::RawMaterial material;
        material.materialName(materialNodeName(0).c_str());
        model->materials.push_back(material);
    }
    if (textured) {
        std::vector<std::size_t> counts(groups.size(), 0);
        for (auto fh : topology->all_faces())
            if (!topology->status(fh).deleted()) ++counts[topology->texture_index(fh)];
        for (std::size_t g = 0; g < groups.size(); ++g) groups[g].reserve(counts[g]);
        for (auto fh : topology->all_faces())
            if (!topology->status(fh).deleted()) groups[topology->texture_index(fh)].push_back(fh);
    } else {
        groups[0].reserve(topology->n_faces());
        for (auto fh : topology->all_faces())
            if (!topology->status(fh).deleted()) groups[0].push_back(fh);
    }

    tbb::concurrent_vector<std::shared_ptr<Objects::Node>> nodes;
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, groups.size(), 1), [&](const auto& r) {
        for (std::size_t g = r.begin(); g != r.end(); ++g) {
            if (groups[g].empty() && (textured || g != 0)) continue;
            auto node = std::make_shared<Objects::Node>(Objects::UIntIndexType, Objects::Node::kFullResolutionLevel);
            node->name = Objects::VxmBasicString<wchar_t>(materialNodeName(g).c_str());
            CreateRawMeshFromFaces(topology, groups[g], &node->mesh);
            node->CalculateBoundingBox();
            nodes.push_back(node);
        }
    });

    Objects::Box<double> box;
    for (const auto& node : nodes) {
        box.includeBox(node->boundingBox);
        model->nodes.push_back(node);
    }
    model->modelExtents = box;
    model->octreeWorldExtents = box;
    model->octreeWorldExtents.makeCube();
    model->numberOfNodes = static_cast<std::uint32_t>(nodes.size());
    return model;
}

Objects::RawMesh* OpenMeshUtility::CreateRawMeshFromFaces(Topology* topology,
                                                          const std::vector<OpenMesh::FaceHandle>& faces)
{
    if (!topology || faces.empty()) return nullptr;
    auto* raw = new Objects::RawMesh(Objects::UIntIndexType);
    CreateRawMeshFromFaces(topology, faces, raw);
    return raw;
}

bool OpenMeshUtility::CreateRawMeshFromFaces(Topology* topology, const std::vector<OpenMesh::FaceHandle>& faces,
                                             Objects::RawMesh* rawMesh)
{
    if (!topology || !rawMesh || faces.empty()) return false;
    const Topology& mesh = *topology;
    const Objects::RawMesh& raw = *rawMesh;
    const bool hasTexCoords = mesh.has_vertex_texcoords2D();
    const bool hasNormals = mesh.has_vertex_normals();
    const bool hasColors = mesh.has_vertex_colors();

    // Corners are first numbered by topology vertex, in order of first
    // appearance, with a flat array when the face list covers a good part of
    // the topology and a hash table when it is short (a few faces of a large
    // topology stay cheap, and the parallel groups of a model built from a
    // topology do not each hold an array over all its vertices). Each topology vertex is then keyed once, and
    // distinct vertices with equal keys weld through the key table.
    constexpr std::uint32_t kUnseen = std::numeric_limits<std::uint32_t>::max();
    const std::size_t vertexCount = mesh.n_vertices();
    std::vector<OpenMesh::VertexHandle> usedVertices;
    usedVertices.reserve(std::min(faces.size() * 3, vertexCount));
    // First the topology vertex of each corner, then, in place, its number.
    std::vector<std::uint32_t> cornerVertex;
    {
        const bool flatLookup = faces.size() * 3 * 2 >= vertexCount;
        std::vector<std::uint32_t> flat;
        ::platform::bytes::WeldTable<1> sparse(flatLookup ? 0 : usedVertices.capacity());
        if (flatLookup) flat.assign(vertexCount, kUnseen);
        auto number = [&](std::uint32_t vertex) {
            const auto next = static_cast<std::uint32_t>(usedVertices.size());
            std::uint32_t used;
            if (flatLookup) {
                if (flat[vertex] == kUnseen) flat[vertex] = next;
                used = flat[vertex];
            } else {
                used = sparse.insert({{vertex}}, next).value;
            }
            if (used == next) usedVertices.push_back(OpenMesh::VertexHandle(int(vertex)));
            return used;
        };
        if (!triangleCornersOf(mesh, faces, cornerVertex)) {
            cornerVertex.clear();
            cornerVertex.reserve(faces.size() * 3);
            for (auto fh : faces) {
                const OpenMesh::HalfedgeHandle start = mesh.halfedge_handle(fh);
                OpenMesh::HalfedgeHandle h = start;
                do {
                    cornerVertex.push_back(static_cast<std::uint32_t>(mesh.to_vertex_handle(h).idx()));
                    h = mesh.next_halfedge_handle(h);
                } while (h != start);
            }
        }
        for (std::uint32_t& corner : cornerVertex) corner = number(corner);
    }

    // Each used topology vertex is keyed once, and vertices with equal keys
    // weld, numbered in order of first appearance, so positions keep the
    // order in which the faces first reach them.
    using ::platform::bytes::weldBits;
    const std::size_t usedCount = usedVertices.size();
    const ::platform::bytes::WeldNumbering weld = ::platform::bytes::weldItems<5>(usedCount, [&](std::size_t u) {
        const OpenMesh::VertexHandle vh = usedVertices[u];
        const auto& p = mesh.point(vh);
        ::platform::bytes::WeldKey<5> key{{weldBits(p[0]), weldBits(p[1]), weldBits(p[2]), 0, 0}};
        if (hasTexCoords) {
            const auto& t = mesh.texcoord2D(vh);
            key.word[3] = weldBits(t[0]);
            key.word[4] = weldBits(t[1]);
        }
        return key;
    });
    const std::size_t firstPosition = raw.positionsSize();
    const std::vector<std::uint32_t>& vertexOfUsed = weld.itemVertex;
    const std::size_t newCount = weld.vertexFirstItem.size();
    const std::size_t grain = ::platform::bytes::parallelSplits().fillGrain;
    raw.resizePositions(firstPosition + newCount);
    if (hasNormals) raw.resizeNormals(raw.normalsSize() + newCount);
    if (hasColors) raw.resizevertexColors(raw.vertexColorsSize() + newCount);
    if (hasTexCoords) raw.resizeTextureCoords(raw.textureCoordsSize() + newCount);
    Objects::Vector3<float>* positions = raw.positionsData() + firstPosition;
    Objects::Vector3<float>* normals = hasNormals ? raw.normalsData() + raw.normalsSize() - newCount : nullptr;
    std::uint32_t* colors = hasColors ? raw.vertexColorsData() + raw.vertexColorsSize() - newCount : nullptr;
    Objects::Vector2<float>* texCoords =
        hasTexCoords ? raw.textureCoordsData() + raw.textureCoordsSize() - newCount : nullptr;
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, newCount, grain), [&](const auto& r) {
        for (std::size_t i = r.begin(); i != r.end(); ++i) {
            const OpenMesh::VertexHandle vh = usedVertices[weld.vertexFirstItem[i]];
            const auto& p = mesh.point(vh);
            positions[i] = Objects::Vector3<float>(p[0], p[1], p[2]);
            if (normals) {
                const auto& n = mesh.normal(vh);
                normals[i] = Objects::Vector3<float>(n[0], n[1], n[2]);
            }
            if (colors) {
                const auto& c = mesh.color(vh);
                colors[i] = 0xFF000000u | (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | std::uint32_t(c[2]);
            }
            if (texCoords) {
                const auto& t = mesh.texcoord2D(vh);
                texCoords[i] = Objects::Vector2<float>(t[0], t[1]);
            }
        }
    });

    const std::size_t cornerCount = cornerVertex.size();
    if (raw.indexType() != Objects::UIntIndexType) {
        // Only 32-bit index arrays take these indices; a 16-bit mesh keeps its
        // index list as it was.
        for (std::size_t c = 0; c < cornerCount; ++c)
            raw.pushBackIndex(static_cast<std::uint32_t>(firstPosition + vertexOfUsed[cornerVertex[c]]));
        return true;
    }
    const std::size_t firstIndex = raw.indicesSize();
    raw.resizeIndices(firstIndex + cornerCount);
    std::uint32_t* indices = static_cast<std::uint32_t*>(raw.indicesData()) + firstIndex;
    const auto base = static_cast<std::uint32_t>(firstPosition);
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, cornerCount, grain), [&](const auto& r) {
        for (std::size_t c = r.begin(); c != r.end(); ++c) indices[c] = base + vertexOfUsed[cornerVertex[c]];
    });
    return true;
}

} // namespace Morvik::Topology
