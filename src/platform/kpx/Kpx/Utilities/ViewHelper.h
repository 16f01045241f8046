#pragma once

#include "platform/kpx/Kpx/Objects/SBox3.h"

#include <cstdint>

namespace Kpx::Objects {
class IWorld;
}

namespace Kpx::Utilities {

class ViewHelper {
public:
    // The box of a world's content (empty for a null world). lod and flags
    // are handed to the world; visibleOnly is accepted for callers that ask
    // for it, and every node is bounded.
    static Objects::SBox3 GetWorldBox(double lod, std::uint32_t flags, const Objects::IWorld* world,
                                      bool visibleOnly);
};

} // namespace Kpx::Utilities
