#pragma once
// The support post graph: nodes (tips, posts, terminators on the ground or
// on the object) linked downwards, each node's primary link (hNext) and
// secondary links, and the edge records of the segments between them. Node
// order: higher fY first, equal fY by ascending node ID. Stored as a binary
// block "SupportPostGraph 1.1" (also reads 1.0). No lock.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"

#include <cstdint>
#include <list>
#include <set>
#include <vector>

namespace gsk {

class BinarySerializer;
class MeshTransform;

class SupportPostGraph
{
public:
    struct Node;
    using NodeHandle = std::list<Node>::iterator;

    struct Node
    {
        std::int32_t nID = 0;
        Vector3f vPosition;
        // (vPosition - frame origin) . frame Z axis.
        float fY = 0;
        float fRadius = 0;
        bool bIsTip = false;
        bool bIsGroundTerminator = false;
        bool bIsObjectTerminator = false;
        // 1-based terminator index of the node's tree; 0 until assigned.
        std::int32_t nTreeID = 0;
        // Upstream count.
        std::int32_t nWeight = 0;
        NodeHandle hSelf;
        // Primary downward link (invalid_node() when none).
        NodeHandle hNext;
        // Nodes whose hNext is this node, in link order.
        std::vector<NodeHandle> vParents;
        // Secondary downward links.
        std::vector<NodeHandle> vExtraNext;
    };

    struct NodeOrder
    {
        bool operator()(const NodeHandle& a, const NodeHandle& b) const
        {
            return a->fY != b->fY ? a->fY > b->fY : a->nID < b->nID;
        }
    };

    // A segment from the upper node to the lower one.
    struct Edge
    {
        NodeHandle hFrom;
        NodeHandle hTo;
        // ID of the mesh piece built for the edge (-1 when none).
        std::int32_t nMeshID = -1;
        // 1 marks a brace edge.
        std::int32_t nType = 0;
    };
    using EdgeIterator = std::vector<Edge>::iterator;

    struct Path
    {
        std::vector<NodeHandle> vPath;
        // The edge records of consecutive pairs of vPath (valid until vEdges
        // changes).
        std::vector<Edge*> vEdges;
    };

    SupportPostGraph();

    NodeHandle invalid_node() { return lNodes.end(); }

    // ---- building ----
    // Precondition |vPos.x| < 999999.
    NodeHandle AppendNode(const Vector3f& vPos, float fRadius);
    void SetPosition(NodeHandle h, const Vector3f& vPos);
    // Creates no link; clears bIsEmpty unless bKeepEmpty.
    EdgeIterator AddEdgeRecord(NodeHandle hFrom, NodeHandle hTo, bool bKeepEmpty);
    void Link(NodeHandle hFrom, NodeHandle hTo);
    void LinkExtra(NodeHandle hFrom, NodeHandle hTo);
    void AddChain(NodeHandle hFrom, NodeHandle hTo, float fRadius, float fStep, std::vector<NodeHandle>* pNodes);
    std::int32_t AddExtraChain(NodeHandle hFrom, NodeHandle hTo, float fRadius, float fStep,
                               std::vector<NodeHandle>* pNodes);
    void InsertAttach(NodeHandle h);

    // ---- removing ----
    bool RemoveEdge(NodeHandle hFrom, NodeHandle hTo, bool bUnlink);
    void RemoveNode(NodeHandle h);
    bool RemoveParent(NodeHandle hNode, NodeHandle hParent);
    void RemoveEdgesAndDetach(const std::vector<NodeHandle>& vNodes, const std::vector<Edge>& vEdgeKeys,
                              std::vector<NodeHandle>* pDetached);
    void Disconnect(NodeHandle hFrom, NodeHandle hTo, std::vector<NodeHandle>* pDetached);

    // ---- queries ----
    // The first record with both handles, or the end of vEdges.
    EdgeIterator FindEdge(NodeHandle hFrom, NodeHandle hTo);
    // With bPlainOnly tips and terminators are skipped.
    NodeHandle FindNearestNode(const Vector3f& vPos, bool bPlainOnly);
    NodeHandle FindChainEnd(NodeHandle h);
    void FindEdgeCrossings(const Vector3f& vPos, std::vector<Vector3f>& vPoints, float fRadius);
    void FindNodesInCone(const Vector3f& vPos, float fAngle, float fMaxDist, std::vector<NodeHandle>& vOut,
                         bool bAllowObject, bool bAllowGround);
    void FindTerminatorFeeders(const Vector3f& vApex, const Vector3f& vAxis, float fAngle, float fMaxDist,
                               std::vector<NodeHandle>& vOut);
    void FindJoinCandidates(NodeHandle h, float fLimit, float fMaxDist, std::vector<NodeHandle>& vOut);
    bool IsDownstream(NodeHandle hFrom, NodeHandle hTarget);

    // ---- whole graph ----
    void AssignTreeIDs();
    void ExtractPaths(std::vector<Path>& vPaths, bool bSplitAtMerges);
    // The chains of nodes (posts and struts), each from one end to the other.
    void ExtractNodePaths(std::vector<std::vector<NodeHandle>>& vPaths);
    // Maps the frame origin and every node position, forward or inverse.
    void Transform(const MeshTransform& xf, bool bForward);

    // ---- storage ----
    void Store(BinarySerializer& s) const;
    // False after "[SupportPostGraph::Restore] missing header!\n" or
    // "[SupportPostGraph::Restore] unknown version!\n", or a failed read.
    bool Restore(BinarySerializer& s);

    Frame3f frame;
    bool bIsEmpty = true;
    std::int32_t nNextID = 0;
    std::list<Node> lNodes;
    std::set<NodeHandle, NodeOrder> AttachSet;
    std::vector<Edge> vEdges;
    std::vector<NodeHandle> vExtraLinkNodes;
};

} // namespace gsk
