#pragma once
// The model that the package kill test saves: every version has its own
// number of nodes, positions and metadata, so that a loaded package tells
// which version it holds and whether all of it is there.

#include "common/objects/Metadata.h"
#include "common/objects/Model.h"
#include "common/objects/Node.h"

#include <memory>

namespace KillTestModel {

constexpr int kGrid = 48; // vertices along each side of a node

inline int nodeCount(int version) { return 3 + version; }

inline std::shared_ptr<Morvik::Objects::Node> makeNode(int version, int index)
{
    auto node = std::make_shared<Morvik::Objects::Node>(Morvik::Objects::UIntIndexType, std::uint16_t(2 + index));
    auto& mesh = node->mesh;
    for (int row = 0; row < kGrid; ++row)
        for (int column = 0; column < kGrid; ++column) {
            mesh.pushBackPosition(Morvik::Objects::Vector3<float>(float(column), float(row), float(version * 100 + index)));
            mesh.pushBackNormal(Morvik::Objects::Vector3<float>(0.0f, 0.0f, 1.0f));
        }
    for (int row = 0; row + 1 < kGrid; ++row)
        for (int column = 0; column + 1 < kGrid; ++column) {
            const std::uint32_t corner = std::uint32_t(row * kGrid + column);
            for (std::uint32_t i : {corner, corner + 1, corner + kGrid, corner + kGrid, corner + 1, corner + kGrid + 1})
                mesh.pushBackIndex(i);
        }
    node->CalculateBoundingBox();
    return node;
}

inline std::shared_ptr<Morvik::Objects::Model> make(int version)
{
    auto model = std::make_shared<Morvik::Objects::Model>();
    for (int i = 0; i < nodeCount(version); ++i) model->nodes.push_back(makeNode(version, i));
    model->numberOfNodes = std::uint32_t(nodeCount(version));
    model->metadata = std::make_shared<Morvik::Objects::Metadata>();
    model->metadata->issuesState = std::uint32_t(version);
    return model;
}

} // namespace KillTestModel
