#pragma once
// One vertex of one chunk, named by the chunk's node address.

#include "common/objects/OctreeNodeAddress.h"

#include <cstdint>

namespace Morvik::Objects {

struct OctreeCellVertexIndex {
    OctreeNodeAddress address;
    std::uint32_t index = 0;

    OctreeCellVertexIndex() = default;
    OctreeCellVertexIndex(const OctreeNodeAddress& nodeAddress, std::uint32_t vertexIndex)
        : address(nodeAddress), index(vertexIndex) {}
    OctreeCellVertexIndex(const OctreeCellVertexIndex&) = default;
    OctreeCellVertexIndex(OctreeCellVertexIndex&&) = default;
    OctreeCellVertexIndex& operator=(const OctreeCellVertexIndex&) = default;
    OctreeCellVertexIndex& operator=(OctreeCellVertexIndex&&) = default;
    ~OctreeCellVertexIndex() = default;

    virtual bool operator==(const OctreeCellVertexIndex& other) const
    {
        return index == other.index && address == other.address;
    }
    virtual bool operator!=(const OctreeCellVertexIndex& other) const { return !operator==(other); }
    virtual bool operator<(const OctreeCellVertexIndex& other) const
    {
        if (address < other.address)
            return true;
        if (address > other.address)
            return false;
        return index < other.index;
    }
};

} // namespace Morvik::Objects
