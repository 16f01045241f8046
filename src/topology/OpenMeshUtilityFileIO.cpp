// Mesh files through OpenMesh's input/output manager: the reader or writer is
// chosen by the file extension. Files are read and written as streams over
// UTF-8 paths; a written file appears under its name only when complete.
#include "topology/OpenMeshUtility.h"

#include "common/objects/Model.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/TextCodec.h"
#include "topology/detail/MeshFileCheck.h"
#include "topology/detail/TopologyCheck.h"

#include <OpenMesh/Core/IO/MeshIO.hh>
#include <OpenMesh/Core/IO/reader/OBJReader.hh>
#include <OpenMesh/Core/IO/reader/OFFReader.hh>
#include <OpenMesh/Core/IO/reader/OMReader.hh>
#include <OpenMesh/Core/IO/reader/PLYReader.hh>
#include <OpenMesh/Core/IO/reader/STLReader.hh>
#include <OpenMesh/Core/IO/writer/OBJWriter.hh>
#include <OpenMesh/Core/IO/writer/OFFWriter.hh>
#include <OpenMesh/Core/IO/writer/OMWriter.hh>
#include <OpenMesh/Core/IO/writer/PLYWriter.hh>
#include <OpenMesh/Core/IO/writer/STLWriter.hh>

#include <fstream>
#include <optional>

namespace Morvik::Topology {

namespace {

typedef OpenMeshUtility::Topology Topology;

// The readers and writers register themselves through static objects of
// OpenMesh's library; touching each one keeps them from being dropped and
// makes sure they exist before the manager is asked.
void ensureFormatsRegistered()
{
    static const bool registered = [] {
        OpenMesh::IO::OBJReader();
        OpenMesh::IO::OFFReader();
        OpenMesh::IO::OMReader();
        OpenMesh::IO::PLYReader();
        OpenMesh::IO::STLReader();
        OpenMesh::IO::OBJWriter();
        OpenMesh::IO::OFFWriter();
        OpenMesh::IO::OMWriter();
        OpenMesh::IO::PLYWriter();
        OpenMesh::IO::STLWriter();
        return true;
    }();
    (void)registered;
}

// Texture information a reader reports goes into the topology's own
// "TextureMapping" (8-bit index to UTF-8 name); a repeated index replaces
// the earlier name.
class TopologyImporter : public OpenMesh::IO::ImporterT<Topology> {
public:
    explicit TopologyImporter(Topology& mesh) : ImporterT<Topology>(mesh), m_mesh(mesh) {}
    void add_texture_information(int id, std::string name) override
    {
        m_mesh.property(m_mesh.requestTextureMapping())[static_cast<unsigned char>(id & 0xFF)] = std::move(name);
    }

private:
    Topology& m_mesh;
};

// From the last dot to the end, each wide character narrowed to 8 bits.
std::optional<std::string> extensionOf(const std::wstring& path)
{
    const auto dot = path.rfind(L'.');
    if (dot == std::wstring::npos) return std::nullopt;
    std::string extension;
    for (std::size_t i = dot; i < path.size(); ++i) extension.push_back(static_cast<char>(path[i] & 0xFF));
    return extension;
}

bool needsCleanCopy(const Topology& mesh)
{
    for (auto vh : mesh.all_vertices())
        if (mesh.status(vh).deleted() || !mesh.halfedge_handle(vh).is_valid()) return true;
    for (auto fh : mesh.all_faces())
        if (mesh.status(fh).deleted()) return true;
    return false;
}

// The file is written under a unique name beside the target and moved over it
// only when complete, so a failed write never leaves a half-written mesh.
bool writeThroughTemporary(const std::string& target, const std::string& extension, const Topology& mesh,
                           OpenMesh::IO::Options options)
{
    platform::win::ReplacementFile replacement;
    if (!replacement.create(target)) return false;
    bool written = false;
    {
        std::ofstream out(replacement.writePath(), std::ios::binary | std::ios::trunc);
        if (!out) {
            replacement.discard();
            return false;
        }
        OpenMesh::IO::ExporterT<Topology> exporter(mesh);
        written = OpenMesh::IO::IOManager().write(out, extension, exporter, options, 6);
        out.flush();
        written = written && out.good();
    }
    if (!written) {
        replacement.discard();
        return false;
    }
    return replacement.commit();
}

} // namespace

Topology* OpenMeshUtility::ReadMesh(const wchar_t* path)
{
    if (!path) return nullptr;
    ensureFormatsRegistered();
    const std::wstring widePath(path);
    auto topology = std::make_unique<Topology>();
    SetMeshPath(topology.get(), widePath);
    const auto extension = extensionOf(widePath);
    if (!extension) return nullptr;
    std::ifstream in(platform::win::toOsText(widePath), std::ios::binary);
    if (!in.is_open()) return nullptr;
    topology->clear();
    TopologyImporter importer(*topology);
    OpenMesh::IO::Options options;
    if (!detail::checkMeshStream(in, *extension, options).empty()) return nullptr;
    try {
        if (!OpenMesh::IO::IOManager().read(in, *extension, importer, options)) return nullptr;
    } catch (const std::exception&) {
        return nullptr; // a reader giving up on malformed data
    }
    if (!detail::hasConsistentLinks(*topology)) return nullptr;
    return topology.release();
}

std::shared_ptr<Objects::Model> OpenMeshUtility::ReadToRawMesh(const wchar_t* path)
{
    std::unique_ptr<Topology> topology(ReadMesh(path));
    if (!topology) return {};
    return ToModel(topology.get());
}

bool OpenMeshUtility::WriteMesh(const wchar_t* path, const Topology* topology, bool normals,
                                unsigned long long* removedFaces)
{
    if (removedFaces) *removedFaces = 0;
    if (!path || !topology) return false;
    ensureFormatsRegistered();
    const std::wstring widePath(path);
    const auto extension = extensionOf(widePath);
    if (!extension) return false;

    const bool hasTexCoords = topology->has_vertex_texcoords2D();
    const bool withNormals = normals && topology->has_vertex_normals();
    OpenMesh::IO::Options options;
    if (widePath.find(L".stl") != std::wstring::npos) {
        options += OpenMesh::IO::Options::Binary;
    } else if (widePath.find(L".ply") != std::wstring::npos) {
        options += OpenMesh::IO::Options::Binary;
        if (withNormals) options += OpenMesh::IO::Options::VertexNormal;
    } else {
        if (withNormals) options += OpenMesh::IO::Options::VertexNormal;
        if (hasTexCoords) options += OpenMesh::IO::Options::VertexTexCoord;
    }

    // Repairs happen on a copy: the caller's topology keeps all its faces.
    const Topology* toWrite = topology;
    std::optional<Topology> repaired;
    const bool repairNonManifold = !hasTexCoords && HasNonManifoldVertices(*topology);
    if (repairNonManifold || needsCleanCopy(*topology)) {
        repaired.emplace(*topology);
        if (repairNonManifold) {
            const auto removed = RemoveFacesConnectedToNonManifoldVertices(*repaired, false, 16);
            if (removedFaces) *removedFaces = removed;
        }
        repaired->delete_isolated_vertices();
        repaired->garbage_collection(true, true, true);
        toWrite = &*repaired;
    }
    return writeThroughTemporary(platform::win::toOsText(widePath), *extension, *toWrite,
                                 options);
}

} // namespace Morvik::Topology
