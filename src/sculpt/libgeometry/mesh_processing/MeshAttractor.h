#pragma once
// Moves the vertices of a mesh (or of a region of it) onto a target surface
// in bounded steps, alternating with remeshing, so that the mesh takes the
// target's shape. Steps run as parallel jobs; the mesh and target are not
// owned.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <set>
#include <vector>

namespace gsk {

class ISpatialTargetQuery;
class MeshRefinement;
class VFTriangleMesh;

class MeshAttractor
{
public:
    MeshAttractor() = default;
    virtual ~MeshAttractor();

    void SetMesh(VFTriangleMesh* pMesh) { m_pMesh = pMesh; }
    void SetTarget(ISpatialTargetQuery* pTarget) { m_pTarget = pTarget; }
    void SetFixBoundary(bool bFix) { m_bFixBoundary = bFix; }
    // With bMarkTriangles the triangles outside the set get flag bit 3.
    void SetROI(const std::set<unsigned>& vTriangles, bool bMarkTriangles);
    // Sets up a remesher for edge length fEdgeLength over the region.
    void ConfigureRefinement(MeshRefinement& refinement, float fEdgeLength);

    void SolveAttract(float fMaxStep, MeshRefinement* pRefinement, int nPasses);
    // Returns the last error.
    float SolveAttract_V2(float fMaxStep, MeshRefinement* pRefinement);
    void SolveAttractScheduled(float fMaxStep, float fEdgeLength, MeshRefinement* pRefinement);

    // Single steps; each leaves its error sum and mean.
    void StepFn(float fMaxStep, bool bFlag);
    void StepV(float fMaxStep, bool bSmooth, float fMaxMove);
    void StepF(float fMaxStep, bool bFlag, float fMaxMove);

    void CollectROITriangles(std::vector<unsigned>& vTriangles) const;
    void CollectROIVertices(std::vector<unsigned>& vVertices) const;
    bool IsTriangleOutsideROI(unsigned tID) const;
    bool IsVertexFixed(unsigned vID) const;

    VFTriangleMesh* m_pMesh = nullptr;
    ISpatialTargetQuery* m_pTarget = nullptr;
    bool m_bFixBoundary = true;
    bool m_bTrianglesMarked = false;
    bool m_bROIActive = false;
    BitSet m_FixedVertices;
    std::vector<unsigned> m_vROITriangles;
    float m_fMeanError = 0;
    float m_fErrorSum = 0;
    // Target points are moved this far along the target normal.
    float m_fTargetOffset = 0;
    std::vector<Vector3f> m_vDirections;
    std::vector<Vector3f> m_vNewPositions;
    std::vector<float> m_vDistances;
    std::vector<Vector3d> m_vPositionSums;
    std::vector<double> m_vWeights;
};

} // namespace gsk
