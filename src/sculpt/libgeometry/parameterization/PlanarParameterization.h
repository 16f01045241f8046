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
    // A caller's UV for a vertex.
    struct PointConstraint
    {
        unsigned nVertexID = 0;
        Vector2f vUV;
    };
    // A caller's UV for a point inside a triangle (barycentric weights).
    struct FaceConstraint
    {
        unsigned nTriangleID = 0;
        double fBaryPoint[3] = {0, 0, 0};
        double vUV[2] = {0, 0};
    };

    PlanarParameterization() = default;

    // Read positions from the records' stored positions (blended towards
    // the one-ring centroid by fSmoothWeight); set before SetMesh (asserts
    // "m_pMesh == NULL").
    void SetUseLocalPositions(bool bUse, float fSmoothWeight);
    // Rebuilds the per-vertex records and boundary loops from the mesh.
    void Initialize();
    void AddPointConstraint(unsigned vID, const Vector2f& vUV);
    void AddFaceConstraint(unsigned tID, const double fBaryPoint[3], const double vUV[2]);
    void ClearConstraints();
    bool GetTriangleUVs(unsigned tID, Vector2f& uv0, Vector2f& uv1, Vector2f& uv2) const;
    void GetVertexPosition(unsigned vID, Vector3f& vPosition) const;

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
    bool m_bUseLocalPositions = false;
    float m_fSmoothWeight = 0.0f;
    std::vector<PointConstraint> m_vPointConstraints;
    std::vector<FaceConstraint> m_vFaceConstraints;
};

} // namespace gsk
