#pragma once
// One chunk of a model: its triangles, the octree cell it belongs to, its id,
// bounds, level of detail and name. Level 15 is full resolution; counts and
// point sampling use only nodes of level 15 or more.

#include "common/objects/Box.h"
#include "common/objects/Group.h"
#include "common/objects/OctreeCellAdress.h"
#include "common/objects/RawMesh.h"
#include "common/objects/VxmBasicString.h"
#include "platform/nvl/common/LMUUID.h"

#include <cstdint>

namespace Morvik::Objects {

class Node : public Group {
public:
    // The level of detail of full-resolution nodes.
    static constexpr std::uint16_t kFullResolutionLevel = 15;

    Node(const Norvel::Esmira::Common::LMUUID& nodeId, MeshIndexType indexType, std::uint16_t level);
    // The node gets a fresh id.
    Node(MeshIndexType indexType, std::uint16_t level);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    // boundingBox becomes the mesh's bounds, recomputed.
    void CalculateBoundingBox();
    // Recomputes the mesh's normals unless there is one per position and the
    // first is of unit length (0.999 to 1.001); stored normals are kept.
    void CalculateVertexNormals();

    RawMesh mesh;
    OctreeCellAdress cellAddress;
    Norvel::Esmira::Common::LMUUID id;
    Box<double> boundingBox;
    std::uint16_t lodLevel;
    // Point sampling matches it against material names.
    VxmBasicString<wchar_t> name;
};

} // namespace Morvik::Objects
