#pragma once
// Grows a forest of supports under the overhangs of an object: tips are
// placed at the sampled overhang points, grown downwards inside cones,
// merged with each other, ended on the ground or on the object, optimised by
// a force relaxation, pruned, braced and strutted, and previewed as tube
// meshes handed to a geometry sink. Interactive edits add and connect posts
// and braces. One thread at a time; the surface and policy are shared with
// the caller, the graph and scratch meshes are owned.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshPointSampler.h"

#include <boost/shared_ptr.hpp>

#include <climits>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace gsk {

class GSurface;
class ProgressMonitor;
class SupportGenPolicy;
class SurfaceChange;

// Receives the preview tubes: records the mesh into the change and gives the
// geometry an ID; false when it added nothing.
class ISupportGeometryGenerator
{
public:
    virtual ~ISupportGeometryGenerator() = default;
    virtual bool GenerateGeometry(VFTriangleMesh& mesh, const boost::shared_ptr<SurfaceChange>& change,
                                  std::int32_t& nID) = 0;
};

class SupportForestGenerator
{
public:
    using NodeHandle = SupportPostGraph::NodeHandle;

    // Creates the default policy (a generic copy of the filament policy).
    SupportForestGenerator();

    // Takes the sampler's samples, sorts them, and builds a new graph with
    // its tips and terminators ("Initialisation").
    void Initialize(const MeshPointSampler& sampler);
    // Adopts a stored graph instead.
    void SetGraph(const boost::shared_ptr<SupportPostGraph>& pGraph) { m_pGraph = pGraph; }
    // Builds the supports and their preview geometry into the change.
    void Generate(const boost::shared_ptr<SurfaceChange>& change);

    void SortSamples();
    void SortSamplesByVertex();
    // At most 10 saved values ("m_vToleranceStack.size() < 10").
    void PushTolerance(float t);
    void PopTolerance();
    // Nearest node within 3 post radii.
    bool SnapToNode(const Vector3f& p, Vector3f& vOut);

    // ---- initialization ----
    void InitializeGraph();
    // A clear position for the node hanging below (or, upward, standing
    // above) vFrom, on a ring of cones at the height of vOther.
    bool FindTipBase(const Vector3f& vFrom, const Vector3f& vOther, float fAngle, Vector3f& vOut, bool bUpward);
    void SampleObjectTerminators(std::vector<Vector3f>& vOut, const Vector3f& vUp, float fAngle);
    void SampleGroundPlane(std::vector<Vector3f>& vOut, float fSpacing, const Frame3f& frame);
    bool IsColumnClear(const Vector3f& p, float fTopRadius, float fBottomRadius, float fLength,
                       VFTriangleMesh& scratch);
    bool IsInBuildArea(const Vector3f& p, float fMargin) const;

    // ---- growth ----
    // A way for a growing node to go on: a meeting point with a neighbour, a
    // node to join directly, or a terminator to land on.
    struct Candidate
    {
        NodeHandle hTarget;
        Vector3f vMeet;
        // Height of the meeting point or of the target; -10000 without one.
        float fHeight = -10000.0f;
        float fAngle = 3.4028235e38f;
        float fCost = 0;
        bool bDirect = false;
        bool bTerminal = false;
    };

    void GrowSupports();
    // True when the segment is blocked; a negative tolerance means the
    // current one. Types: 3 post, 4 post ending on the ground, 6 strut.
    bool TestSegment(const Vector3f& vFrom, const Vector3f& vTo, int nType, float fTolerance);
    void FindMergeCandidates(NodeHandle q, std::set<NodeHandle, SupportPostGraph::NodeOrder>::iterator itNext,
                             float fAngle, float fRadius, std::vector<Candidate>& vOut);
    void FindTerminalCandidates(NodeHandle q, float fAngleDegrees, float fRadius, std::vector<Candidate>& vOut);
    void FindConeCandidates(NodeHandle q, float fAngle, float fRadius, std::vector<Candidate>& vOut);
    static void SortCandidates(std::vector<Candidate>& vCandidates);
    bool SelectCandidate(NodeHandle q, const std::vector<Candidate>& vCandidates, Candidate& chosen,
                         bool& bDirectJoin);
    // Nodes created.
    int ConnectCandidate(NodeHandle q, const Candidate& candidate, bool bDirect, float fRadius);
    bool TryStepDown(NodeHandle c, float fStep, float fAngle, Vector3f& vOut);
    bool FindStepPosition(NodeHandle c, float fStep, Vector3f& vOut, float fAngle);
    NodeHandle FindNearestNodeInCone(NodeHandle hFrom, float fAngle, float fMaxDistance, bool bCheckCollisions);
    // The new current node.
    NodeHandle StepTo(NodeHandle c, const Vector3f& p);
    bool FindGroundPointInCone(NodeHandle p, float fOpenAngle, bool bCheckCollisions, Vector3f& vOut);
    void HandleAborted_RelaxedTolerances(std::vector<NodeHandle>& vAborted);
    void HandleAborted_BacktrackThenDelete(std::vector<NodeHandle>& vAborted);
    void HandleAborted_IgnoreCollisions(std::vector<NodeHandle>& vAborted);
    void HandleAborted_DeleteUpstream(std::vector<NodeHandle>& vAborted);

    // ---- optimization and refinement ----
    void OptimizateSupportGraph2();
    bool IsValidMove(NodeHandle h, const Vector3f& vPosition, bool bDownIsGround, bool bQuick);
    float MaxSegmentAngle(NodeHandle h, const Vector3f& vPosition, bool bDownIsGround);
    bool AdjustDirection(NodeHandle h, Vector3f& vDirection, bool bDownIsGround);
    bool PrunePass();
    void RemoveUngroundedSupports();
    void GenerateStruts();
    void GenerateBraces();
    bool GeneratePreview(const boost::shared_ptr<SurfaceChange>& change);
    NodeHandle FindConnectableNode(NodeHandle h, float fAngle, float fRadius, bool bCheckCollisions);
    bool FindBraceTarget(const Vector3f& p, float fMinDistance, float fMaxDistance, Vector3f& vOut);
    // False when the path gives fewer than two sections.
    bool BuildPathTube(const std::vector<NodeHandle>& vPath, VFTriangleMesh& mesh);
    // The closed strut between two points (end radii 0.75 of the given
    // ones); false when they coincide.
    bool BuildStrut(const Vector3f& vFrom, const Vector3f& vTo, float fFromRadius, float fToRadius,
                    VFTriangleMesh& mesh) const;

    // ---- interactive edits (true when the sink accepted geometry) ----
    // Connects the nearest node within 10 post radii to the forest.
    bool AddSupportAtPoint(const Vector3f& p, const boost::shared_ptr<SurfaceChange>& change);
    // A new support whose tip is at the point.
    bool AddSupportTip(const Vector3f& p, const boost::shared_ptr<SurfaceChange>& change);
    bool ConnectNodeToForest(NodeHandle h, const boost::shared_ptr<SurfaceChange>& change, bool bCheck,
                             const std::vector<NodeHandle>* pPrefix);
    bool AddPostToGround(const Vector3f& p, bool bNewTip, const Vector3f& vGround, bool bCheck,
                         const boost::shared_ptr<SurfaceChange>& change);
    bool AddPostBetween(const Vector3f& p, bool bPIsNewTip, const Vector3f& q, bool bQIsNewTerminator, bool bCheck,
                        const boost::shared_ptr<SurfaceChange>& change);
    bool AddBraceAtNode(const Vector3f& p, const Vector3f& q, bool bSnap, bool bCheck,
                        const boost::shared_ptr<SurfaceChange>& change);
    // What an edit must put back when it fails after changing the graph:
    // edits only append nodes and records, link, and shift weights.
    struct GraphMark
    {
        std::int32_t nNextID = 0;
        bool bIsEmpty = true;
        std::size_t nExtraLinkNodes = 0;
        std::vector<std::pair<NodeHandle, std::int32_t>> vWeights;
    };
    GraphMark MarkGraph() const;
    // Removes every node made since the mark with its records and links and
    // restores the weights and flags.
    void RollBackGraph(const GraphMark& mark);

    // Removes the node nearest to the point when it lies within 10 post
    // radii.
    bool RemoveSupportAt(const Vector3f& p, const boost::shared_ptr<SurfaceChange>& change);

    ProgressMonitor* m_pProgress = nullptr;
    boost::shared_ptr<GSurface> m_pSurface;
    ISupportGeometryGenerator* m_pGeometrySink = nullptr;
    Frame3f m_BuildFrame;
    boost::shared_ptr<SupportGenPolicy> m_pPolicy;
    float m_fUnitScale = 1.0f;
    float m_fLayerHeight = 0.1f;
    float m_fPostRadius = 0;
    float m_fTipRadius = 0;
    float m_fTipLength = 0;
    float m_fBaseRadius = 0;
    float m_fBaseHeight = 0;
    float m_fTaperFactor = 5.0f;
    float m_fTolerance = 0;
    float m_fTerminatorDensity = 1.0f;
    std::int32_t m_nStrutThreshold = INT_MAX;
    std::uint32_t m_nTubeSegments = 16;
    std::int32_t m_nOptimizeRounds = 20;
    bool m_bObjectTerminators = true;
    bool m_bGroundedOnly = false;
    bool m_bSubStagesOpen = false;
    Box3f m_BuildBox{{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f}, {3.4028235e38f, 3.4028235e38f, 3.4028235e38f}};
    bool m_bUseBuildBox = false;
    std::int32_t m_nAbortedStrategy = 1;
    // Degrees; growth cones open by (90 - angle) from the vertical.
    float m_fOverhangAngle = 45.0f;
    boost::shared_ptr<SupportPostGraph> m_pGraph;
    std::vector<MeshPointSampler::Sample> m_vSamples;
    std::set<NodeHandle, SupportPostGraph::NodeOrder> m_ActiveNodes;
    std::vector<NodeHandle> m_vAborted;
    std::vector<float> m_vToleranceStack;
    VFTriangleMesh m_CollisionMesh;
    VFTriangleMesh m_PreviewMesh;

private:
    // Progress reporting; every call is skipped without a monitor.
    void BeginGenerateStage(int nIndex, const char* sText, int nKind, bool bSubStages);
    void RunPruneStage(int nIndex);
    // The text with %1 and %2 replaced by the two numbers.
    void ReportText(int nArg1, int nArg2, const char* sText);
    void ReportProgressText(int nCurrent, int nTotal, const char* sText);
    void ReportProgress(int nCurrent, int nTotal);
    // Hands the preview mesh to the sink and tags the edges between
    // consecutive path nodes with the geometry ID; false when rejected.
    bool EmitPathGeometry(const std::vector<NodeHandle>& vPath, const boost::shared_ptr<SurfaceChange>& change);
    // A tip contact node at the point and its lower node a tip length
    // below (moved by the tip-base search when asked and the policy wants
    // it), linked; the lower node is returned.
    NodeHandle AppendTip(const Vector3f& vContact, bool bSearchBase);
    // The ground terminator at G, its attach node above it and the edge
    // between them; the attach node is returned.
    NodeHandle AppendGroundTerminator(const Vector3f& vGround, float fAttachLift);
};

} // namespace gsk
