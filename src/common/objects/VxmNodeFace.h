#pragma once
// One face of a chunk, named by the chunk's id alone.

#include "platform/nvl/common/LMUUID.h"

#include <cstdint>

namespace Morvik::Objects {

struct VxmNodeFace {
    // A default face gets a fresh id, not the nil id.
    Norvel::Esmira::Common::LMUUID node;
    std::int32_t index = 0;

    VxmNodeFace() = default;
    VxmNodeFace(const Norvel::Esmira::Common::LMUUID& nodeId, std::int32_t faceIndex) : node(nodeId), index(faceIndex) {}
    VxmNodeFace(const VxmNodeFace&) = default;
    VxmNodeFace(VxmNodeFace&&) = default;
    VxmNodeFace& operator=(const VxmNodeFace&) = default;
    VxmNodeFace& operator=(VxmNodeFace&&) = default;
    ~VxmNodeFace() = default;

    virtual bool operator==(const VxmNodeFace& other) const { return index == other.index && node == other.node; }
    virtual bool operator!=(const VxmNodeFace& other) const { return !operator==(other); }
    virtual bool operator<(const VxmNodeFace& other) const
    {
        if (node < other.node)
            return true;
        if (other.node < node)
            return false;
        return index < other.index;
    }
};

} // namespace Morvik::Objects
