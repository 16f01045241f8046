#pragma once
// Flattens a disc-like triangle mesh into the plane, one UV per vertex that
// has a triangle, normalised to a target size.
//
// This form solves every method selector with one map: the longest boundary
// loop is fixed to a circle by arc length and every other vertex is placed at
// the mean of its one-ring (Tutte's barycentric embedding, W. T. Tutte, "How
// to draw a graph", 1963), solved by conjugate gradients. The result is
// fold-free for disc-like meshes; meshes without a boundary are refused.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

class VFTriangleMesh;

class PlanarParameterization
{
public:
    PlanarParameterization() = default;

    // Binds the mesh (not owned); results go to it for output modes 0 and 1.
    void SetMesh(VFTriangleMesh* pMesh) { m_pMesh = pMesh; }
    void SetMethod(int nMethod) { m_nMethod = nMethod; }

    // False for method selectors outside 0..8, a mesh without boundary or
    // without triangles.
    bool Parameterize();
    // UV of a vertex below the mesh's maximum vertex ID after a run.
    bool GetUV(unsigned vID, Vector2f& vUV) const;
    const std::vector<Vector2f>& VertexUVs() const { return m_vVertexUVs; }

    bool m_bNormalizeScale = true;
    float m_fScaleSize = 1.0f;
    bool m_bCenterUVs = true;
    int m_nMethod = 7;
    int m_nBoundaryMode = 3;
    // 0: UV set 0 of the mesh; 1: the vertices' own UVs; other: kept here.
    int m_nOutputMode = 0;

private:
    std::vector<unsigned> LongestBoundaryLoop() const;

    VFTriangleMesh* m_pMesh = nullptr;
    std::vector<Vector2f> m_vVertexUVs;
};

} // namespace gsk
