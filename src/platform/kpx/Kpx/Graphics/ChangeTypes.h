#pragma once

#include <cstdint>

namespace Kpx::Graphics {

// Bits of a change packet's change type, and what UpdateNode (run by
// SyncChanges) does for each. A posted value (matrix, mesh, effect, math
// model, clip planes) is applied only when its bit is set too: callers post
// the value and OR the bit, and a derived packet that applies a value its
// own way clears the bit before calling its base. Group packets set their
// child bits themselves when children are posted.
enum EChangeType : std::uint32_t {
    eChangeGeometry = 0x1,        // a new mesh was posted
    eChangeMatrix = 0x2,          // a new world matrix was posted
    eChangeEffect = 0x4,          // a new effect instance was posted
    eChangeHide = 0x10,           // sets the hidden flag
    eChangeShow = 0x20,           // clears the hidden flag (applied after hide)
    eChangePickable = 0x40,       // clears the not-pickable flag
    eChangeNotPickable = 0x80,    // sets the not-pickable flag (applied after pickable)
    eChangeStyle = 0x400,         // a new style graph was posted
    eChangeClipPlanes = 0x1000,   // new clip planes were posted
    // The node leaves the scene: after the packet is applied, the object
    // manager removes the node from its world. This holds for every packet
    // kind, so a packet carrying 0x8000 never leaves its node drawn.
    eChangeLeaveScene = 0x8000,
    eChangeBillboard = 0x4000000, // a new billboard (or none) was posted
    // New model data (a math model or per-face states) or, on group packets,
    // children added.
    eChangeModelData = 0x10000000,
    eChangeChildAdd = 0x10000000,
    eChangeChildRemove = 0x20000000,
    // Marks of undo and redo; carried, never acted on.
    eChangeUndoMark = 0x40000000,
    eChangeRedoMark = 0x80000000,
};

} // namespace Kpx::Graphics
