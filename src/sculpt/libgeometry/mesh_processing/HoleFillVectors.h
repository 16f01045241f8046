#pragma once
// Small vector helpers the hole filler's stages share. The fast
// normalisation is one Newton step from the bit-trick reciprocal square
// root: the stages' flip and fold decisions were tuned against its
// rounding, so it must stay this exact approximation.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cstdint>
#include <cstring>

namespace gsk::HoleFillVectors {

inline Vector3f PositionOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

// The zero vector for a zero input.
inline Vector3f Normalised(const Vector3f& v)
{
    const float len = v.Length();
    return len > 0 ? v / len : Vector3f(0, 0, 0);
}

inline Vector3f FastNormalise(const Vector3f& v)
{
    const float x = v.SquaredLength();
    std::uint32_t i;
    float y = x;
    std::memcpy(&i, &y, sizeof i);
    i = 0x5F3759DFu - (i >> 1);
    std::memcpy(&y, &i, sizeof y);
    y = y * (1.5f - 0.5f * x * y * y);
    return v * y;
}

} // namespace gsk::HoleFillVectors
