#include "io/detail/PlyModelReading.h"

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "common/objects/RawMaterial.h"
#include "io/detail/MappedFile.h"
#include "io/detail/PlyCheck.h"
#include "io/detail/PlyDirectReader.h"
#include "io/detail/TemporaryCopy.h"
#include "topology/OpenMeshUtility.h"

namespace Morvik::IO::detail {

namespace {

// The name the topology conversion gives the material and node of a model
// without texture mapping.
constexpr wchar_t kMaterialName[] = L"Material_0";

const std::wstring kNoFaces = L": the file holds no faces, so there is no model to load";

std::wstring narrowText(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The model the topology conversion makes of one untextured mesh.
std::shared_ptr<Objects::Model> modelOf(std::shared_ptr<Objects::Node> node, const std::wstring& path)
{
    auto model = std::make_shared<Objects::Model>();
    model->setFilePath(path);
    Objects::RawMaterial material;
    material.materialName(kMaterialName);
    model->materials.push_back(material);
    node->name = Objects::VxmBasicString<wchar_t>(kMaterialName);
    node->CalculateBoundingBox();
    model->modelExtents = node->boundingBox;
    model->octreeWorldExtents = node->boundingBox;
    model->octreeWorldExtents.makeCube();
    model->numberOfNodes = 1;
    model->nodes.push_back(std::move(node));
    return model;
}

} // namespace

std::shared_ptr<Objects::Model> readPlyModel(const std::wstring& path, std::wstring& error, PlyReadPath* taken)
{
    if (taken) *taken = PlyReadPath::Direct;
    error.clear();
    {
        MappedFile file;
        if (!file.open(path)) {
            error = path + L": cannot be opened for reading";
            return {};
        }
        auto node = std::make_shared<Objects::Node>(Objects::UIntIndexType, Objects::Node::kFullResolutionLevel);
        switch (readPlyDirect(file.data(), file.size(), node->mesh)) {
        case PlyDirectOutcome::Read:
            if (node->mesh.indicesSize() == 0) {
                error = path + kNoFaces;
                return {};
            }
            return modelOf(std::move(node), path);
        case PlyDirectOutcome::Refused: {
            const std::string problem = checkPly(file.data(), file.size());
            if (!problem.empty()) {
                error = path + L": " + narrowText(problem);
                return {};
            }
            break; // the check finds nothing wrong: the topology path decides
        }
        case PlyDirectOutcome::NeedsReference: break;
        }
    }
    if (taken) *taken = PlyReadPath::Topology;
    return readPlyThroughTopology(path, error);
}

std::shared_ptr<Objects::Model> readPlyThroughTopology(const std::wstring& path, std::wstring& error)
{
    error.clear();
    // A copy of the file for the reader when the header needs mending.
    std::shared_ptr<std::wstring> mended;
    {
        // The topology interface's reader trusts its input; nothing damaged reaches it.
        MappedFile file;
        if (!file.open(path)) {
            error = path + L": cannot be opened for reading";
            return {};
        }
        PlyHeaderFacts header;
        const std::string problem = checkPly(file.data(), file.size(), &header);
        if (!problem.empty()) {
            error = path + L": " + narrowText(problem);
            return {};
        }
        // That reader also refuses header lines without a keyword, which
        // other readers skip as comments: it gets a copy without them.
        if (!header.strayLines.empty()) {
            const std::string text = withoutStrayLines(file.data(), file.size(), header.strayLines);
            mended = writeTemporaryCopy(L"header", L"ply", reinterpret_cast<const unsigned char*>(text.data()),
                                        text.size());
            if (!mended) {
                error = path + L": a copy with its header mended cannot be written to the temporary folder";
                return {};
            }
        }
    }
    const std::wstring& readPath = mended ? *mended : path;
    std::shared_ptr<Objects::Model> model = Topology::OpenMeshUtility::ReadToRawMesh(readPath.c_str());
    if (!model) {
        error = path + L": the file cannot be read as a mesh";
        return {};
    }
    model->setFilePath(path);
    std::size_t corners = 0;
    for (const auto& group : model->nodes) {
        // Every group the topology interface makes is a node; anything else
        // would be a broken model, reported as a failed load.
        auto node = std::dynamic_pointer_cast<Objects::Node>(group);
        if (!node) return {};
        corners += node->mesh.indicesSize();
        // The reader takes no normals from the file; what its vertices carry
        // in their place is no normal at all.
        node->mesh.resizeNormals(0);
    }
    // Points alone are no model: converting them would give an empty one.
    if (corners == 0) {
        error = path + kNoFaces;
        return {};
    }
    return model;
}

} // namespace Morvik::IO::detail
