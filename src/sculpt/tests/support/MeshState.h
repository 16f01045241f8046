#pragma once
// Exact text picture of everything an undo record must give back: every
// used vertex with its position, normal and colour, and every used triangle
// with its corners, group and flag word, all under their IDs. Floats are
// written in hexadecimal so that equal text means equal bits.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cstdio>
#include <string>

namespace meshcheck {

// Without bNormals the vertex normals are left out (UV layers, whose
// normals carry nothing).
inline std::string FullState(const gsk::VFTriangleMesh& m, bool bNormals = true)
{
    std::string s;
    char buffer[256];
    for (unsigned v : m.Vertices()) {
        const auto& r = m.GetVertexRecord(v);
        std::snprintf(buffer, sizeof buffer, "v%u p(%a %a %a) n(%a %a %a) c(%a %a %a %a)\n", v,
                      double(r.vPosition[0]), double(r.vPosition[1]), double(r.vPosition[2]), double(r.vNormal[0]),
                      double(r.vNormal[1]), double(r.vNormal[2]), double(r.vColor.r), double(r.vColor.g),
                      double(r.vColor.b), double(r.vColor.a));
        if (!bNormals) {
            std::snprintf(buffer, sizeof buffer, "v%u p(%a %a %a) c(%a %a %a %a)\n", v, double(r.vPosition[0]),
                          double(r.vPosition[1]), double(r.vPosition[2]), double(r.vColor.r), double(r.vColor.g),
                          double(r.vColor.b), double(r.vColor.a));
        }
        s += buffer;
    }
    for (unsigned t : m.Triangles()) {
        const auto& r = m.GetTriangleRecord(t);
        std::snprintf(buffer, sizeof buffer, "t%u [%u %u %u] g%u f%x\n", t, r.nVertices[0], r.nVertices[1],
                      r.nVertices[2], unsigned(r.nGroupID), unsigned(r.nFlags));
        s += buffer;
    }
    return s;
}

} // namespace meshcheck
