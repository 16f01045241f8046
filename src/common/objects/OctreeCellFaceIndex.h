#pragma once
// One face of one chunk, named by the chunk's node address.

#include "common/objects/OctreeNodeAddress.h"

#include <cstdint>

namespace Morvik::Objects {

struct OctreeCellFaceIndex {
    OctreeNodeAddress address;
    std::uint32_t index = 0;

    OctreeCellFaceIndex() = default;
    OctreeCellFaceIndex(const OctreeNodeAddress& nodeAddress, std::uint32_t faceIndex)
        : address(nodeAddress), index(faceIndex) {}
    OctreeCellFaceIndex(const OctreeCellFaceIndex&) = default;
    OctreeCellFaceIndex(OctreeCellFaceIndex&&) = default;
    OctreeCellFaceIndex& operator=(const OctreeCellFaceIndex&) = default;
    OctreeCellFaceIndex& operator=(OctreeCellFaceIndex&&) = default;
    ~OctreeCellFaceIndex() = default;

    virtual bool operator==(const OctreeCellFaceIndex& other) const
    {
        return index == other.index && address == other.address;
    }
    virtual bool operator!=(const OctreeCellFaceIndex& other) const { return !operator==(other); }
};

} // namespace Morvik::Objects
