#pragma once
// The remeshing engine: drives the edge lengths of a region of interest
// (ROI) of a mesh towards [min, max] by split, collapse, tip, flip and
// smoothing passes, one RefineStep at a time. The analysis of each pass runs
// as parallel block jobs that only read the mesh; every edit, signal and
// change-tracker call happens on the calling thread. Remeshing after
// M. Botsch and L. Kobbelt, "A remeshing approach to multiresolution
// modeling", 2004.
//
// Calling order: SetMesh, optional UV layers and change tracker, the
// parameters and SetROI, then RefineStep as often as wanted; callers read
// the ROI, the removed and the modified elements afterwards. One engine is
// used by one thread at a time; it owns none of the objects it points to.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <boost/signals2/signal.hpp>

#include <set>
#include <utility>
#include <vector>

namespace gsk {

class DisplacedVertexStore;
class IFunctionXYZToScalar;
class IMeshOctree;
class MeshChangeTracker;
class UVLayerMesh;
template <typename Real>
class IVertexFunction;

class MeshRefinement
{
public:
    // Treatment of the mesh's open boundary.
    enum BoundaryRefineMode : int { FreeBoundary = 0, FixedBoundary = 1, RefinedFixedBoundary = 2 };

    // A split or moved vertex: mesh-space position and normal, then the
    // displaced-space pair (used when a displacement store is set).
    struct SplitPoint
    {
        Vector3f vPosition;
        Vector3f vNormal;
        Vector3f vDisplacedPosition;
        Vector3f vDisplacedNormal;
    };

    MeshRefinement();
    virtual ~MeshRefinement();
    MeshRefinement(const MeshRefinement&) = delete;
    MeshRefinement& operator=(const MeshRefinement&) = delete;

    // ---- set-up ----
    // Also empties the UV-layer list.
    void SetMesh(VFTriangleMesh* pMesh, DisplacedVertexStore* pDisplace);
    void AddUVLayer(UVLayerMesh* pLayer);
    void AddUVLayers(const std::vector<UVLayerMesh*>& vLayers);
    void SetChangeTracker(MeshChangeTracker* pTracker);
    // With bRecord the change tracker saves every listed triangle first.
    void SetROI(const std::vector<unsigned>& vTriangles, bool bRecord);
    void AddConstrainedEdge(unsigned a, unsigned b);
    void RemoveCreaseEdge(unsigned a, unsigned b);
    void ZeroROIBorderAlpha();
    void ResetVertexAlpha();
    void SetVertex(unsigned vID, const SplitPoint& point);

    // ---- parameters ----
    // A maximum of FLT_MAX disables splits, a minimum of 0 collapses.
    void SetEdgeLengthRange(float fMin, float fMax);
    void SetBoundaryRefineMode(int eMode);
    // true gives FixedBoundary, false FreeBoundary.
    void SetFixedBoundary(bool bFixed);
    void SetPreserveROIBoundary(bool b);
    void SetCollapseTowardROIBoundary(bool b);
    void SetGroupAware(bool b);
    void SetFixGroupBoundaryVertices(bool b);
    void SetPreserveUVSeams(bool b);
    void SetPreventFlips(bool b);
    void SetCollapseTips(bool b);
    void SetCurvedSplitsAtBorders(bool b);
    void SetPreserveCreases(bool b);
    // An interior edge is a crease when its two triangle normals have a dot
    // product below this value.
    void SetCreaseThreshold(float f);
    void SetProtectBoundaryJoins(bool b);
    // 0 plain collapse test, other values normal-aware.
    void SetCollapseMode(int eMode);
    // 1 curved split points, other values linear midpoints.
    void SetSplitPositionMode(int eMode);
    // Clamped to [0, 1]; 0 disables smoothing.
    void SetSmoothSpeed(float fSpeed);
    // Each pointer setter clears the other pointer of its pair.
    void SetSmoothWeightVertexFunction(IVertexFunction<float>* pFunction);
    void SetSmoothWeightFunction(IFunctionXYZToScalar* pFunction);
    void SetSmoothWeightFromAlpha(bool b);
    void SetLengthScaleVertexFunction(IVertexFunction<float>* pFunction);
    void SetLengthScaleFunction(IFunctionXYZToScalar* pFunction);
    void SetLengthScaleFromAlpha(bool b);
    void SetEnableFlips(bool b);
    // 1 valence, other values longest edge.
    void SetFlipMode(int eMode);
    void SetFlipPlanarityTolerance(float f);
    // The second angle (radians) is the normal-aware collapse limit; the
    // first is stored only.
    void SetCollapseAngles(float fFirst, float fSecond);
    void SetRemoveBoundarySlivers(bool b);
    void SetEmitChangeSignals(bool b);

    // ---- running ----
    void RefineStep();
    void RefineStepNoSplit(bool bAllowFullCollapse);
    // Erodes fins (triangles with at most one edge neighbour) of the ROI,
    // continuing into neighbours that become fins; bAlways reports a
    // removed triangle without neighbour too.
    void RemoveFins(bool bAlways);

    // ---- results ----
    const std::vector<unsigned>& GetROITriangles();
    // Hands the removed and the ROI triangles to the octree (with bFull also
    // to its bookkeeping of removed and updated triangles).
    void UpdateOctree(IMeshOctree* pOctree, bool bFull);

    // ---- queries ----
    bool IsFixedBoundaryMode() const { return m_eBoundaryRefineMode == FixedBoundary; }
    float GetSmoothSpeed() const { return m_fSmoothSpeed; }
    bool IsConstrainedVertex(unsigned vID) const;
    bool IsConstrainedEdge(unsigned a, unsigned b) const;
    bool IsCreaseEdge(unsigned a, unsigned b) const;
    bool IsCreaseEdgeID(unsigned eID) const;
    bool IsCreaseCorner(unsigned vID) const;
    bool IsFixedVertex(unsigned vID) const;
    bool HasSmallAngle(unsigned tID) const;

    // ---- passes (each called by RefineStep) ----
    void SplitPass();
    // 0 edge gone, 1 skipped, 2 refused by the mesh, 3 split.
    int SplitEdge(unsigned a, unsigned b, unsigned t0, unsigned t1, float fScaledLengthSqr, EdgeSplitInfo* pInfo,
                  std::vector<EdgeSplitInfo>* pUVSplits);
    void ComputeSplitPoint(unsigned a, unsigned b, SplitPoint& out, bool bLinearOnly) const;
    bool IsSplitPointValid(unsigned tID, unsigned a, unsigned b, const Vector3f& vPoint) const;
    void CollapsePass();
    // A triangle's corners, positions, edge lengths, shortest edge k (from
    // corner k to k + 1) and whether it is a needle.
    struct CollapseCandidate;
    // False when the triangle is gone or the shortest edge names a removed
    // vertex; otherwise (a, b) is the shortest edge.
    bool ShortestCollapseEdge(unsigned tID, CollapseCandidate& c, unsigned& a, unsigned& b) const;
    bool FindCollapseEdge(unsigned tID, unsigned& a, unsigned& b) const;
    bool FindCollapseEdgeNormalAware(unsigned tID, unsigned& a, unsigned& b) const;
    bool FindCollapseEdgeByMode(unsigned tID, unsigned& a, unsigned& b) const;
    void CollapseEdge(unsigned a, unsigned b);
    void FlipPass();
    bool FindFlipEdge(unsigned tID, unsigned& eID, unsigned vOpposite[2]) const;
    bool FlipEdge(unsigned eID, const unsigned vOpposite[2]);
    void SmoothPass(int nIterations, bool bAreaAdaptive);
    void UpdateUVLayersAfterSmooth(const std::vector<unsigned>& vROI, const std::vector<unsigned char>& vFixed);
    void TipCollapsePass();
    void RemoveBoundarySlivers();
    void BuildCreaseEdges();
    void UpdateBoundaryBits();
    bool AddTriangleToROI(unsigned tID);
    void GrowROI();
    void StepDebugCheck(bool bSkipBoundaryBits);
    // Some open-boundary vertex of y's one-ring other than x is not in x's.
    bool WouldJoinBoundaries(unsigned x, unsigned y) const;
    // Moving vMove to vTarget turns over or flattens one of its triangles
    // that does not contain vOther.
    bool CollapseFlipsTriangle(unsigned vMove, unsigned vOther, const Vector3f& vTarget) const;
    // The first element of some crease pair.
    bool IsCreaseVertex(unsigned vID) const;
    // Preserved ROI border: never moves, never disappears.
    bool IsROIBorderFixed(unsigned vID) const;
    // The per-vertex scale s(v) of the split and collapse thresholds.
    float LengthScale(unsigned vID) const;
    Vector3f Position(unsigned vID) const;
    // |valence + nDelta - target|, target 4 on the open boundary, else 6.
    int ValenceDeviation(unsigned vID, int nDelta) const;
    // The damping g(v) of the smoothing step.
    float SmoothDamping(unsigned vID) const;
    // A fin the erosion may remove: not on a preserved ROI border, and
    // without an open-boundary edge unless the boundary is free.
    bool IsEligibleFin(unsigned tID) const;
    // Interior vertex of three triangles that the tip pass may remove.
    bool IsTipCandidate(unsigned vID) const;

    // ---- change signals (fired after each edit while enabled) ----
    // (edge vertex a, edge vertex b, new vertex)
    boost::signals2::signal<void(unsigned, unsigned, unsigned)> m_sigEdgeSplit;
    // (kept vertex, removed vertex)
    boost::signals2::signal<void(unsigned, unsigned)> m_sigEdgeCollapse;
    // (old edge a, old edge b, new edge c, new edge d)
    boost::signals2::signal<void(unsigned, unsigned, unsigned, unsigned)> m_sigEdgeFlip;
    // (removed tip vertex, new triangle)
    boost::signals2::signal<void(unsigned, unsigned)> m_sigTipCollapse;
    // (vertex 0, vertex 1, vertex 2, removed triangle, remaining neighbour)
    boost::signals2::signal<void(unsigned, unsigned, unsigned, unsigned, unsigned)> m_sigFinRemoved;
    // (vertex 0, vertex 1, vertex 2, removed triangle)
    boost::signals2::signal<void(unsigned, unsigned, unsigned, unsigned)> m_sigBoundaryTriangleRemoved;

    // ---- state read and written directly by callers ----
    VFTriangleMesh* m_pMesh = nullptr;
    DisplacedVertexStore* m_pDisplace = nullptr;
    std::vector<UVLayerMesh*> m_vUVLayers;
    bool m_bHaveUVLayers = false;
    MeshChangeTracker* m_pChangeTracker = nullptr;
    bool m_bEmitChangeSignals = false;
    int m_eBoundaryRefineMode = FixedBoundary;
    bool m_bPreserveROIBoundary = true;
    bool m_bCollapseTowardROIBoundary = true;
    bool m_bGroupAware = false;
    bool m_bFixGroupBoundaryVertices = false;
    bool m_bPreserveUVSeams = true;
    bool m_bPreventFlips = false;
    bool m_bCollapseTips = true;
    bool m_bCurvedSplitsAtBorders = true;
    bool m_bPreserveCreases = false;
    bool m_bCreaseEdgesValid = false;
    float m_fCreaseThreshold = 0.5f;
    bool m_bProtectBoundaryJoins = false;
    int m_eCollapseMode = 0;
    int m_eSplitPositionMode = 1;
    float m_fSmoothSpeed = 0.1f;
    IVertexFunction<float>* m_pSmoothWeightVertexFunction = nullptr;
    IFunctionXYZToScalar* m_pSmoothWeightFunction = nullptr;
    bool m_bSmoothWeightFromAlpha = false;
    IVertexFunction<float>* m_pLengthScaleVertexFunction = nullptr;
    IFunctionXYZToScalar* m_pLengthScaleFunction = nullptr;
    bool m_bLengthScaleFromAlpha = false;
    std::vector<unsigned> m_vInitialROITriangles;
    bool m_bEnableFlips = true;
    int m_eFlipMode = 0;
    float m_fFlipPlanarityTolerance = 0.2f;
    float m_fMinEdgeLength = 0.0f;
    float m_fMaxEdgeLength = 3.4028235e38f;
    float m_fCollapseNormalAngle = 0.0f;
    float m_fCollapseFirstAngle = -3.14159265f;
    bool m_bRemoveBoundarySlivers = false;
    float m_fSliverRadiusRatio = 1000.0f;
    bool m_bROIListValid = false;
    std::vector<unsigned> m_vROITriangleList;
    std::set<unsigned> m_ROIVertices;
    std::set<unsigned> m_ROITriangles;
    // Caller-owned set that follows the ROI triangles, when given.
    std::set<unsigned>* m_pTrackedTriangles = nullptr;
    std::set<unsigned> m_ROIBorderVertices;
    bool m_bHaveConstrainedEdges = false;
    std::set<std::pair<unsigned, unsigned>> m_ConstrainedEdges;
    BitSet m_ConstrainedVertices;
    std::set<std::pair<unsigned, unsigned>> m_CreaseEdges;
    bool m_bBoundaryBitsValid = false;
    std::vector<unsigned> m_vWorkTriangles;
    // Appended by the passes, never cleared here: callers read and clear.
    std::vector<unsigned> m_vRemovedVertices;
    std::vector<unsigned> m_vRemovedTriangles;
    std::set<unsigned> m_ModifiedVertices;
    std::vector<unsigned> m_vSortedROIVertices;
    std::vector<Vector3f> m_vSmoothPositions;
    bool m_bDebugChecks = false;
    VFTriangleMesh m_copyMesh;

private:
    void SetBoundaryBit(unsigned vID);
    void RemoveFromROI(unsigned tID);
};

} // namespace gsk
