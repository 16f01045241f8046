#include "common/objects/Model.h"

#include "platform/nvl/common/UnitType.h"

#include <map>

namespace Morvik::Objects {

namespace {

template <class Visit>
void forEachNode(const std::vector<std::shared_ptr<Group>>& nodes, const Visit& visit)
{
    for (const auto& element : nodes)
        if (const auto node = std::dynamic_pointer_cast<Node>(element))
            visit(node);
}

} // namespace

Model::Model()
    : units(Norvel::Esmira::Common::UNIT_MILLIMETER)
    , numberOfNodes(0)
    , originInGeographicCS(0.0, 0.0, 0.0)
    , source(0)
{
}

Model::Model(const Model& other) = default;

Model& Model::operator=(const Model& other)
{
    if (this == &other)
        return *this;
    version = other.version;
    worldMatrix = other.worldMatrix;
    modelExtents = other.modelExtents;
    octreeWorldExtents = other.octreeWorldExtents;
    units = other.units;
    numberOfNodes = other.numberOfNodes;
    nodes = other.nodes;
    borderInfo = other.borderInfo;
    materials = other.materials;
    metadata = other.metadata;
    camerasDocument = other.camerasDocument;
    geographicCS = other.geographicCS;
    originInGeographicCS = other.originInGeographicCS;
    source = other.source;
    filePath = other.filePath;
    return *this;
}

Model::~Model()
{
    nodes.clear();
    materials.clear();
}

std::uint64_t Model::faceCount() const
{
    std::uint64_t count = 0;
    forEachNode(nodes, [&](const std::shared_ptr<Node>& node) {
        if (node->lodLevel >= Node::kFullResolutionLevel)
            count += node->mesh.indicesSize() / 3;
    });
    return count;
}

std::uint64_t Model::vertexCount() const
{
    std::uint64_t count = 0;
    forEachNode(nodes, [&](const std::shared_ptr<Node>& node) {
        if (node->lodLevel >= Node::kFullResolutionLevel)
            count += node->mesh.positionsSize();
    });
    return count;
}

float Model::computeApproxUnitlessArea() const
{
    std::map<Norvel::Esmira::Common::LMUUID, std::shared_ptr<Node>> coarsestById;
    forEachNode(nodes, [&](const std::shared_ptr<Node>& node) {
        auto& kept = coarsestById[node->id];
        if (!kept || node->lodLevel < kept->lodLevel)
            kept = node;
    });
    float area = 0.0f;
    for (const auto& [id, node] : coarsestById)
        area += node->mesh.computeSurfaceArea();
    return area;
}

void Model::flipUVs()
{
    forEachNode(nodes, [](const std::shared_ptr<Node>& node) {
        if (!node->mesh.isEmpty())
            node->mesh.flipTextureCoordV();
    });
}

const std::wstring& Model::getFilePath() const
{
    return filePath;
}

void Model::setFilePath(const std::wstring& path)
{
    filePath = path;
}

void Model::setGeographicCS(const std::wstring& cs, const Vector3<double>& origin)
{
    units = Norvel::Esmira::Common::UNIT_METER;
    worldMatrix = Matrix4<float>::Scale(Vector3<float>(1000.0f, 1000.0f, 1000.0f), Vector3<float>(0.0f, 0.0f, 0.0f)) *
                  worldMatrix;
    geographicCS = cs;
    originInGeographicCS = origin;
}

} // namespace Morvik::Objects
