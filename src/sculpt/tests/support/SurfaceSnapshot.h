#pragma once
// Everything of a surface that an undone edit must give back: the used
// vertices with their positions, the used triangles with their corners and
// groups, each UV layer the same way, and the materials by ID and name.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace meshfix {

struct MeshSnapshot {
    std::map<unsigned, std::array<float, 3>> vertices;
    std::map<unsigned, std::array<unsigned, 4>> triangles; // corners and group
    bool operator==(const MeshSnapshot&) const = default;
};

inline MeshSnapshot Snapshot(const gsk::VFTriangleMesh& mesh)
{
    MeshSnapshot s;
    for (unsigned v : mesh.Vertices()) {
        const gsk::Vector3f& p = mesh.GetVertexRecord(v).vPosition;
        s.vertices[v] = {p[0], p[1], p[2]};
    }
    for (unsigned t : mesh.Triangles()) {
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        s.triangles[t] = {tri[0], tri[1], tri[2], mesh.GetTriangleGroup(t)};
    }
    return s;
}

struct SurfaceSnapshot {
    MeshSnapshot mesh;
    std::vector<MeshSnapshot> layers;
    std::map<int, std::string> materials;
    bool operator==(const SurfaceSnapshot&) const = default;
};

inline SurfaceSnapshot Snapshot(const gsk::GSurface& surface)
{
    SurfaceSnapshot s;
    s.mesh = Snapshot(surface.Mesh());
    for (const gsk::UVLayerMesh* pLayer : surface.UVLayers())
        s.layers.push_back(Snapshot(*pLayer));
    if (surface.GetMaterials())
        for (const auto& pMaterial : surface.GetMaterials()->Materials())
            s.materials[pMaterial->GetID()] = pMaterial->GetName();
    return s;
}

// Readable failure output: one line a vertex, triangle and material.
inline std::ostream& operator<<(std::ostream& os, const MeshSnapshot& s)
{
    for (const auto& [v, p] : s.vertices)
        os << "\n  v" << v << " (" << p[0] << ", " << p[1] << ", " << p[2] << ")";
    for (const auto& [t, c] : s.triangles)
        os << "\n  t" << t << " [" << c[0] << " " << c[1] << " " << c[2] << "] group " << c[3];
    return os;
}

inline std::ostream& operator<<(std::ostream& os, const SurfaceSnapshot& s)
{
    os << "mesh:" << s.mesh;
    for (std::size_t i = 0; i < s.layers.size(); ++i)
        os << "\nlayer " << i << ":" << s.layers[i];
    for (const auto& [id, name] : s.materials)
        os << "\nmaterial " << id << " " << name;
    return os;
}

} // namespace meshfix
