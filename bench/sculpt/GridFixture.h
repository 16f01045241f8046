#pragma once

// The flat grid the sculpting benchmarks edit: 500 x 500 quads, two
// triangles each, and a 100 x 100 quad block in its middle.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <vector>

namespace sculpt_bench {

constexpr unsigned kQuads = 500;
constexpr unsigned kSide = kQuads + 1;

inline void buildGrid(gsk::VFTriangleMesh& m)
{
    for (unsigned i = 0; i < kSide; ++i)
        for (unsigned j = 0; j < kSide; ++j)
            m.AppendVertex(gsk::Vector3f(float(j), float(i), 0));
    for (unsigned i = 0; i < kQuads; ++i)
        for (unsigned j = 0; j < kQuads; ++j) {
            const unsigned a = i * kSide + j, b = a + 1, c = a + kSide, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

// The triangles of a 100 x 100 quad block in the middle of the grid.
inline std::vector<unsigned> region()
{
    std::vector<unsigned> tris;
    for (unsigned i = 200; i < 300; ++i)
        for (unsigned j = 200; j < 300; ++j) {
            tris.push_back(2 * (i * kQuads + j));
            tris.push_back(2 * (i * kQuads + j) + 1);
        }
    return tris;
}

} // namespace sculpt_bench
