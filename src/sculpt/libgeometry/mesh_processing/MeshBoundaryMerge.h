#pragma once
// Joins pairs of boundary loops (of one or two meshes) step by step: each
// step moves the loop vertices towards each other (or onto a join curve)
// and remeshes a seam region, following the remesher's edits with loop
// trackers; a final repair welds what did not meet. Used by the mesh
// boolean. Meshes, layers, surfaces and trackers are not owned.

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <map>
#include <set>
#include <vector>

namespace gsk {

class BorderEdgeCurveSet;
class IMeshOctree;
class MeshChangeTracker;
class MeshRefinement;
class SegmentSet;
class UVLayerMesh;
class VFTriangleMesh;

struct MergeLoop
{
    VFTriangleMesh* pMesh = nullptr;
    // Layers whose coordinates follow the moved loop vertices.
    std::vector<UVLayerMesh*> vUVLayers;
    bool bFlag = false;
    // Surface the moved vertices are projected onto (may be null).
    IMeshOctree* pProjectSurf = nullptr;
    // Layers of the projection surface, parallel to vUVLayers.
    std::vector<UVLayerMesh*> vSurfaceUVLayers;
    boost::shared_ptr<BorderEdgeCurveSet> pBorderCurves;
    std::vector<unsigned> vInitialLoop;
    float fMeanEdgeLength = 0;
    std::vector<unsigned> vCurrentLoop;
    std::vector<Vector3f> vNewPositions;
};

struct MergeLoopPair
{
    MergeLoop Loop1;
    MergeLoop Loop2;
    // Both loops should meet on it; at least one segment when given.
    boost::shared_ptr<SegmentSet> pJoinCurve;
};

struct MergeMeshRecord
{
    VFTriangleMesh* pMesh = nullptr;
    MeshChangeTracker* pChangeTracker = nullptr;
    IMeshOctree* pProjectSurf = nullptr;
    std::vector<UVLayerMesh*> vUVLayers;
    std::vector<std::vector<unsigned>> vLoops;
    std::vector<MergeLoop*> vLoopRecords;
    std::set<unsigned> LoopVertices;
    float fEdgeLengthSum = 0;
    int nEdgeLengthCount = 0;
    std::vector<unsigned> vSeamROI;
    std::vector<unsigned> vLastRefined;
    std::set<unsigned> AllRefined;
};

class MeshBoundaryMerge
{
public:
    MeshBoundaryMerge() = default;
    ~MeshBoundaryMerge() = default;

    // Call before the first AddLoopPair on that mesh.
    void SetChangeTracker(VFTriangleMesh* pMesh, MeshChangeTracker* pTracker);
    void AddLoopPair(VFTriangleMesh* pMesh1, const std::vector<UVLayerMesh*>& vUVLayers1,
                     const std::vector<unsigned>& vLoop1, bool bFlag1, VFTriangleMesh* pMesh2,
                     const std::vector<UVLayerMesh*>& vUVLayers2, const std::vector<unsigned>& vLoop2, bool bFlag2,
                     IMeshOctree* pProjectSurf1, IMeshOctree* pProjectSurf2,
                     const std::vector<UVLayerMesh*>* pSurfaceUVLayers1,
                     const std::vector<UVLayerMesh*>* pSurfaceUVLayers2,
                     const boost::shared_ptr<BorderEdgeCurveSet>& pBorderCurves1,
                     const boost::shared_ptr<BorderEdgeCurveSet>& pBorderCurves2,
                     const boost::shared_ptr<SegmentSet>& pJoinCurve);
    // Mode 0: fLength is the absolute target edge length; other modes: a
    // scale of each mesh's mean loop edge length.
    void SetEdgeLengthParameters(int nMode, float fLength, float fMinLengthFactor, float fSmoothSpeed);
    void SetROIRings(int nRings) { m_nROIRings = nRings; }
    void SetGroupAwareRefinement(bool b) { m_bGroupAwareRefinement = b; }
    void SetPreserveGroupBorders(bool b) { m_bPreserveGroupBorders = b; }
    void SetPreserveCreases(bool b) { m_bPreserveCreases = b; }

    // One join-and-refine step moving fraction fT of the way.
    void DoStep(float fT);
    void DoRefineStep();
    // Largest vertex displacement of the last step.
    double GetStepError() const { return m_fStepError; }
    void ExplicitlyFixMergeFailures();
    // Appends, pair by pair, the current first and second loops.
    void GetLoops(std::vector<std::vector<unsigned>>& vLoops1, std::vector<std::vector<unsigned>>& vLoops2) const;
    // The mesh's triangles refined since the first step, ascending.
    void GetRefinedTriangles(const VFTriangleMesh* pMesh, std::vector<unsigned>& vTriangles) const;
    // Over all pairs and both sides; returns the standard deviation.
    double GetLoopEdgeStatistics(double& fMin, double& fMax, double& fMean, double& fVariance) const;

    // ---- steps ----
    // The record of a mesh, made on first use with its registered tracker.
    MergeMeshRecord& GetMeshRecord(VFTriangleMesh* pMesh, const std::vector<UVLayerMesh*>& vUVLayers);
    void InitializeStepData();
    // New positions for the moving loop; returns the largest move.
    double JoinLoop(MergeLoop& moving, MergeLoop& other, float fT, const boost::shared_ptr<SegmentSet>& pJoinCurve);
    void ApplyLoopPositions(MergeLoop& loop);
    void UpdateLoopUVs(MergeLoop& loop);
    // Loops, loop vertices and seam regions of every mesh record.
    void UpdateSeamData();
    // The refined vertices back onto the record's projection surface.
    void ProjectRefinedVertices(MergeMeshRecord& record);

    int m_nEdgeLengthMode = 1;
    float m_fTargetEdgeLength = 3.4028235e38f;
    float m_fEdgeLengthScale = 1.0f;
    float m_fMinLengthFactor = 0.5f;
    float m_fSmoothSpeed = 0.1f;
    bool m_bGroupAwareRefinement = false;
    bool m_bPreserveGroupBorders = false;
    bool m_bPreserveCreases = false;
    int m_nROIRings = 2;
    double m_fStepError = 0;
    std::map<const VFTriangleMesh*, MeshChangeTracker*> m_ChangeTrackers;
    std::vector<MergeLoopPair> m_vPairs;
    std::map<const VFTriangleMesh*, MergeMeshRecord> m_MeshRecords;
    bool m_bInitialized = false;
    std::vector<unsigned> m_vScratchTriangles;
    std::vector<unsigned> m_vScratchVertices;
    std::vector<Vector3f> m_vScratchPoints;
};

// Item i moves vertex i of the moving loop fraction fT towards the other
// loop (or the join curve).
class MeshBoundaryMerge_JoinStepJob : public ISimpleBlockJob
{
public:
    MeshBoundaryMerge_JoinStepJob(MergeLoop* pMoving, MergeLoop* pOther, float fT, bool bPreserveGroupBorders,
                                  const boost::shared_ptr<SegmentSet>& pJoinCurve);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    MergeLoop* m_pMoving;
    MergeLoop* m_pOther;
    float m_fT;
    bool m_bPreserveGroupBorders;
    boost::shared_ptr<SegmentSet> m_pJoinCurve;
};

// Follows one boundary loop through the remesher's edits (connected to its
// change signals; must not move while connected).
class BoundaryLoopTracker
{
public:
    // Keeps the listed vertices that lie on the boundary.
    void Initialize(VFTriangleMesh* pMesh, const std::vector<unsigned>& vLoop);
    void Connect(MeshRefinement& refinement);
    void Disconnect();
    void OnEdgeSplit(unsigned a, unsigned b, unsigned c);
    void OnEdgeCollapse(unsigned vKept, unsigned vRemoved);
    void OnEdgeFlip(unsigned a, unsigned b, unsigned c, unsigned d);
    void OnTipCollapse(unsigned vRemoved, unsigned tNew);
    void OnBoundaryTriangleRemoved(unsigned v0, unsigned v1, unsigned v2, unsigned tID);

    VFTriangleMesh* m_pMesh = nullptr;
    std::set<unsigned> m_Vertices;
    std::vector<boost::signals2::connection> m_Connections;
};

// Index in vLoop of the vertex nearest to the point, and its position.
int FindNearestLoopVertex(const Vector3f& vPoint, const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop,
                          Vector3f& vPosition, int& nIndex);

} // namespace gsk
