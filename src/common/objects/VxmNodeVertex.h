#pragma once
// One vertex of a chunk, named by the chunk's id alone.

#include "platform/nvl/common/LMUUID.h"

#include <cstdint>

namespace Morvik::Objects {

struct VxmNodeVertex {
    // A default vertex gets a fresh id, not the nil id.
    Norvel::Esmira::Common::LMUUID node;
    std::int32_t index = 0;

    VxmNodeVertex() = default;
    VxmNodeVertex(const Norvel::Esmira::Common::LMUUID& nodeId, std::int32_t vertexIndex) : node(nodeId), index(vertexIndex) {}
    VxmNodeVertex(const VxmNodeVertex&) = default;
    VxmNodeVertex(VxmNodeVertex&&) = default;
    VxmNodeVertex& operator=(const VxmNodeVertex&) = default;
    VxmNodeVertex& operator=(VxmNodeVertex&&) = default;
    ~VxmNodeVertex() = default;

    virtual bool operator==(const VxmNodeVertex& other) const { return index == other.index && node == other.node; }
    virtual bool operator!=(const VxmNodeVertex& other) const { return !operator==(other); }
    virtual bool operator<(const VxmNodeVertex& other) const
    {
        if (node < other.node)
            return true;
        if (other.node < node)
            return false;
        return index < other.index;
    }
};

} // namespace Morvik::Objects
