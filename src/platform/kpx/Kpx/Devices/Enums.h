#pragma once

#include <cstdint>

namespace Kpx::Devices {

enum EResourceUsage : int { eUsageDefault = 0, eUsageDynamic = 1 };
enum EAccessFlags : int { eAccessRead = 1, eAccessWrite = 2, eAccessReadWrite = 3, eAccessKeepCopy = 4 };
enum EBufferState : int { eBufferStatic = 2 };

// Render-node flags (ARenderNode::SetFlags / Test).
enum ENodeFlags : std::uint32_t {
    eNodeHidden = 0x1,
    // Left out of picking (previews, overlays, a second loaded model).
    eNodeNotPickable = 0x2,
    eNodeNoCulling = 0x800,
    // The traversal asks ARenderNode::mRealizeBoxCB for the node's box.
    eNodeWorldBoxHook = 0x4000,
    eNodeBillboard = 0x8000,
};

} // namespace Kpx::Devices
