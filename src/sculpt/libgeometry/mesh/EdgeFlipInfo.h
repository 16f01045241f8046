#pragma once

namespace gsk {

// What an edge flip works on and produced: the edge's ends (smaller ID
// first), its two triangles, their opposite vertices, and the triangles that
// hold the new edge (the same IDs).
struct EdgeFlipInfo {
    unsigned vEdge[2];
    unsigned origT[2];
    unsigned vOpposite[2];
    unsigned newT[2];
};

} // namespace gsk
