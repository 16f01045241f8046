#pragma once
// Closedness, orientation and volume of meshes that cutting and solid
// making promise to close.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <map>
#include <utility>

namespace solidcheck {

// Every directed edge appears once and its reverse once: closed, manifold
// along edges and consistently wound.
inline bool IsClosedAndOriented(const gsk::VFTriangleMesh& mesh)
{
    std::map<std::pair<unsigned, unsigned>, int> directed;
    for (unsigned t : mesh.Triangles()) {
        const unsigned* v = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            if (++directed[{v[k], v[(k + 1) % 3]}] > 1)
                return false;
    }
    for (const auto& entry : directed)
        if (directed.count({entry.first.second, entry.first.first}) == 0)
            return false;
    return !directed.empty();
}

// Signed volume (positive for outward winding).
inline double SignedVolume(const gsk::VFTriangleMesh& mesh)
{
    double fVolume = 0;
    for (unsigned t : mesh.Triangles()) {
        gsk::Vector3d p[3];
        mesh.GetTriVertices(t, p);
        fVolume += p[0].Dot(p[1].Cross(p[2])) / 6.0;
    }
    return fVolume;
}

} // namespace solidcheck
