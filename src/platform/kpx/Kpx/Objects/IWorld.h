#pragma once

#include "platform/kpx/Kpx/Objects/SBox3.h"

#include <cstdint>

namespace Kpx::Objects {

// A container of render nodes that can be traversed and bounded.
class IWorld {
public:
    virtual ~IWorld() = default;
    virtual bool SupportsNotification() const = 0;
    // Box of the world's content; lod and flags are for worlds that can
    // bound coarser content cheaper (the plain world bounds every node).
    virtual SBox3 WorldBox(double lod, std::uint32_t flags) const = 0;
};

} // namespace Kpx::Objects
