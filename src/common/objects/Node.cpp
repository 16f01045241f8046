#include "common/objects/Node.h"

#include <cmath>

namespace Morvik::Objects {

Node::Node(const Norvel::Esmira::Common::LMUUID& nodeId, MeshIndexType indexType, std::uint16_t level)
    : mesh(indexType), id(nodeId), lodLevel(level)
{
}

Node::Node(MeshIndexType indexType, std::uint16_t level) : mesh(indexType), lodLevel(level) {}

Node::~Node() = default;

void Node::CalculateBoundingBox()
{
    boundingBox = mesh.getBoundindBox(true);
}

void Node::CalculateVertexNormals()
{
    const std::size_t count = mesh.positionsSize();
    if (count >= 1 && mesh.normalsSize() == count) {
        const Vector3<float>& first = mesh.normalAt(0);
        const float length = std::sqrt(first.x * first.x + first.y * first.y + first.z * first.z);
        if (length >= 0.999f && length <= 1.001f)
            return;
    }
    mesh.calculate_normals();
}

} // namespace Morvik::Objects
