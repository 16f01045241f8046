#pragma once
// Maps a (u, v) position of an exponential map back to a point (and normal)
// on the source surface, through a 2D triangulation of the mapped vertices.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshBVTree.h"

#include <cstdint>
#include <vector>

namespace gsk {

class IMesh;

class ExpMapUVLookup
{
public:
    ExpMapUVLookup();
    ~ExpMapUVLookup();

    void SetSource(const IMesh* pMesh);
    // Copies both lists (of equal length).
    void SetData(const IMesh* pMesh, const std::vector<std::uint32_t>& vIDs,
                 const std::vector<Wm4::Vector2<float>>& vUVs);
    bool Build();
    Vector3f Lookup(const Wm4::Vector2<float>& vUV, Vector3f* pNormal = nullptr, bool* pInside = nullptr);

private:
    const IMesh* m_pSource = nullptr;
    std::vector<std::uint32_t> m_vIDs;
    std::vector<Wm4::Vector2<float>> m_vUVs;
    VFTriangleMesh m_UVMesh;
    IMeshBVTree m_BVTree;
};

} // namespace gsk
