#pragma once
// Cuts a mesh with a plane: finds where edges touch or cross the plane,
// chains the crossings into closed loops and open spans, and builds the
// clipped copy of the mesh on the plane's back side, optionally capped.
// On-plane vertices are nudged off the plane for the run and put back
// afterwards. The source mesh is not owned; the result mesh is.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/PolyLine3.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cstdint>
#include <map>
#include <vector>

namespace gsk {

class UVLayerMesh;

class MeshPlaneSlicer
{
public:
    struct CrossedEdge
    {
        // 0 at the edge's first stored vertex, 1 at its second.
        double t = 0;
        Vector3d vPoint;
        // The end normals blended with t, not normalised again.
        Vector3f vNormal;
        // Result-mesh vertex made for the crossing (InvalidID until made).
        unsigned nVertexID = IMesh::InvalidID;
    };
    using CrossingMap = std::map<unsigned, CrossedEdge>;

    struct CrossedTriangle
    {
        CrossingMap::iterator pFirst;
        CrossingMap::iterator pSecond;
        // Edge indices in the triangle: 0 (v0, v1), 1 (v1, v2), 2 (v2, v0).
        int nFirstEdge = 0;
        int nSecondEdge = 0;
    };

    struct PerturbedVertex
    {
        unsigned vID;
        Vector3f vOldPosition;
    };

    MeshPlaneSlicer();
    ~MeshPlaneSlicer();
    MeshPlaneSlicer(const MeshPlaneSlicer&) = delete;
    MeshPlaneSlicer& operator=(const MeshPlaneSlicer&) = delete;

    void SetMesh(VFTriangleMesh* pMesh, UVLayerMesh* pUVLayer);
    // The plane through the frame's origin with its Z axis as normal.
    void SetPlane(const Frame3f& plane);
    void Clear();

    // Closed loops first (each ending with a copy of its first point), then
    // the open spans; false when finding or chaining the crossings fails.
    bool ComputeIntersectionCurves(std::vector<PolyLine3<float>>& vCurves);
    void PerturbOnPlaneVertices();
    void RestorePerturbedVertices();
    bool ComputeCrossings();
    bool ChainCurves();

    // Perturbation, crossings, chaining and the clipped copy, each only when
    // the one before succeeded; a null output mesh means m_ResultMesh.
    bool Slice(VFTriangleMesh* pOutMesh, UVLayerMesh* pOutUVLayer);
    bool BuildClippedMesh(VFTriangleMesh* pOutMesh, UVLayerMesh* pOutUVLayer);
    // Close the loops (spans by the chord from last to first point) in
    // m_ResultMesh.
    bool CapLoops();
    bool CapSpans();
    void GetLoopVertexIDs(std::vector<std::vector<unsigned>>& vLoops) const;
    void GetSpanVertexIDs(std::vector<std::vector<unsigned>>& vSpans) const;

    VFTriangleMesh* m_pMesh = nullptr;
    UVLayerMesh* m_pUVLayer = nullptr;
    Frame3f m_Plane;
    // Set when a crossed edge has more than two triangles; never reset.
    std::int32_t m_bNonManifoldEdge = 0;
    CrossingMap m_EdgeCrossings;
    std::map<unsigned, CrossedTriangle> m_TriangleCrossings;
    std::vector<std::vector<CrossingMap::iterator>> m_vLoops;
    std::vector<std::vector<unsigned>> m_vLoopTriangles;
    std::vector<std::vector<CrossingMap::iterator>> m_vSpans;
    std::vector<std::vector<unsigned>> m_vSpanTriangles;
    VFTriangleMesh m_ResultMesh;
    // Source vertex -> result vertex (InvalidID when not kept).
    std::vector<unsigned> m_vVertexMap;
    std::vector<PerturbedVertex> m_vPerturbed;
    bool m_bPerturbOnPlaneVertices = true;
};

} // namespace gsk
