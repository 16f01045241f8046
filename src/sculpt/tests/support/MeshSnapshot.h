#pragma once
// Text picture of a mesh's elements, for "nothing changed" comparisons.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <sstream>
#include <string>

namespace meshcheck {

inline std::string Snapshot(const gsk::VFTriangleMesh& m)
{
    std::ostringstream s;
    for (unsigned v : m.Vertices()) {
        const auto& r = m.GetVertexRecord(v);
        s << "v" << v << "(" << r.vPosition.X() << "," << r.vPosition.Y() << "," << r.vPosition.Z() << ")";
    }
    for (unsigned t : m.Triangles()) {
        const unsigned* c = m.GetTriangle(t);
        s << " t" << t << "[" << c[0] << "," << c[1] << "," << c[2] << " g" << m.GetTriangleGroup(t) << "]";
    }
    for (unsigned e : m.Edges()) {
        const auto& r = m.GetEdgeRecord(e);
        s << " e" << e << "[" << r.nVertices[0] << "," << r.nVertices[1] << ":";
        for (unsigned t : r.nTriangles)
            s << t << ";";
        s << "]";
    }
    return s.str();
}

} // namespace meshcheck
