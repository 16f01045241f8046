#pragma once

#include <cstdint>

namespace Kpx::Objects {

// Primitive kinds of a mesh.
enum EPrimitiveType : int {
    ePointList = 1,
    eLineList = 2,
    eLineStrip = 3,
    eTriangleList = 4,
    eTriangleStrip = 5,
};

// Vertex elements, OR-ed into a vertex-format code. In a vertex the elements
// follow in this order; a colour is one packed 32-bit value (one float slot).
enum EVertexFormat : std::uint32_t {
    eVFPosition = 0x1,
    eVFNormal = 0x2,
    eVFColor = 0x80,
    eVFTexCoord0 = 0x10000,
};

} // namespace Kpx::Objects
