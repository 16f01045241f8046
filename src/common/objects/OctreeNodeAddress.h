#pragma once
// One model chunk, named by its octree cell and its id.

#include "common/objects/OctreeCellAdress.h"
#include "platform/nvl/common/LMUUID.h"

namespace Morvik::Objects {

struct NodeState;

struct OctreeNodeAddress {
    OctreeCellAdress cell;
    Norvel::Esmira::Common::LMUUID id;

    // The root cell and the nil id.
    OctreeNodeAddress();
    OctreeNodeAddress(const OctreeCellAdress& cellAddress, const Norvel::Esmira::Common::LMUUID& nodeId);
    // The address of the node whose state this is.
    OctreeNodeAddress(const NodeState& state);
    OctreeNodeAddress(const OctreeNodeAddress& other) = default;
    OctreeNodeAddress& operator=(const OctreeNodeAddress& other) = default;
    ~OctreeNodeAddress() = default;

    bool operator==(const OctreeNodeAddress& other) const;
    bool operator!=(const OctreeNodeAddress& other) const;
    // Cell order first, then the cells' decimal values, then the ids. Stored
    // sets and maps of node addresses depend on this exact rule.
    bool operator<(const OctreeNodeAddress& other) const;
    bool operator>(const OctreeNodeAddress& other) const;
};

} // namespace Morvik::Objects
