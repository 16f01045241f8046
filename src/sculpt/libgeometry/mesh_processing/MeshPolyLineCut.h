#pragma once
// Cuts a mesh along a closed curve seen along a view direction: the curve is
// projected onto a plane through the mesh's bounds centre, every segment's
// wall is imprinted into the mesh (vertices snapped, crossed edges split),
// vertices are labelled inside, outside or on the curve, one side is removed
// (or regrouped), and the openings are capped. Triangles carrying flag bit 3
// lie outside the region of interest and are never changed. The mesh is
// edited in place and not owned.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/PolyLine3.h"

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace gsk {

class IDMap;
class IMeshOctree;
class VFTriangleMesh;

class MeshPolyLineCut
{
public:
    enum Status : std::int32_t { NoFailure = 0, UnusableCurve = 1, CutFailed = 2, CapFillFailed = 3 };

    // Origin, scale and rotation with its inverse, in doubles.
    struct ProjectionFrame
    {
        Vector3d vOrigin{0, 0, 0};
        Vector3d vScale{1, 1, 1};
        Wm4::Matrix3<double> mRotation;
        Wm4::Matrix3<double> mInverse;
    };

    struct CapPolygon
    {
        std::int32_t nFace = 0;
        std::vector<unsigned> vVertices;
    };

    // A wall edge along a corner line and the vertices that subdivide it,
    // in order from its first vertex.
    struct WallEdgeSubdivision
    {
        unsigned vFirst = 0xFFFFFFFFu;
        unsigned vSecond = 0xFFFFFFFFu;
        std::vector<unsigned> vNew;
    };

    struct CapGroup
    {
        std::vector<CapPolygon> vPolygons;
        std::vector<unsigned> vLoops;
    };

    MeshPolyLineCut();
    virtual ~MeshPolyLineCut();
    MeshPolyLineCut(const MeshPolyLineCut&) = delete;
    MeshPolyLineCut& operator=(const MeshPolyLineCut&) = delete;

    // Also takes the bounds centre and the tolerance of the mesh's bounds.
    void SetMesh(VFTriangleMesh* pMesh);
    // The direction is normalised; the curve's points are copied.
    void SetCurve(const Vector3f& vViewDir, const PolyLine3<float>& curve);
    // Octree over the surface, octree triangle ID -> mesh triangle ID, and
    // the next free face-group ID.
    void SetSpatialData(IMeshOctree* pOctree, IDMap* pTriangleIDMap, std::int32_t nNextGroupID);
    // With bApply marks the triangles outside the set (flag bit 3).
    void SetROI(const std::set<unsigned>& vTriangles, bool bApply);
    // Cap mode 0 none, 1 caps, 2 refined caps; cut mode 0 keeps the inside,
    // 1 the outside, 2 regroups the inside. m_eStatus tells why a run failed.
    bool Cut(int nCapMode, int nCutMode, int nCapGroupMode);

    // ---- steps of a cut ----
    double VertexDepth(const Vector3f& vPoint) const;
    // Empties everything a run leaves behind, so a cutter can run again.
    void ResetRunState();
    bool ProjectCurve();
    // Components along the projection frame's first two axes (no origin
    // subtracted): the 2D space of every inside test.
    Wm4::Vector2<double> ToPlane(const Vector3f& p) const;
    bool ClassifyVertices();
    // 0 inside, 1 outside, 2 along the curve, 3 crossing the walls.
    int ClassifyTriangle(unsigned tID);
    bool RemoveSide();
    bool RegroupInside();
    bool SnapToSegment(unsigned nSegment);
    bool ImprintSegment(unsigned nSegment);
    bool CollectCornerVertices();
    void AddCornerVertex(unsigned vID, unsigned nCorner);
    void FindCutLoops();
    int ClassifyCornerVertex(unsigned nLoop, unsigned nPosition);
    bool BuildCapGroups();
    bool BuildCapGroup(unsigned nLoop);
    bool TraceCapPolygon(unsigned nLoop, unsigned nPosition, std::set<unsigned>& groupLoops,
                         std::vector<unsigned>& groupQueue, std::set<unsigned>& visited);
    bool NextOnCornerLine(unsigned vID, unsigned nCorner, bool bShallower, unsigned& vNext);
    bool FillCaps();
    bool FillCapFace(int nFace, const std::vector<CapPolygon>& vPolygons);
    void SumLoopEdgeLengths(unsigned nLoop, double& fSum, int& nCount);
    bool IsWallEdge(unsigned vA, unsigned vB, int nFace, unsigned& nCorner);
    // The subdivision of the wall edge keyed by vKey, in order or reversed.
    void AppendWallVertices(unsigned vKey, bool bForward, const std::map<unsigned, WallEdgeSubdivision>& records,
                            std::vector<unsigned>& vVertices);
    // Curve index of a vertex on the curve (-1 for others), its corner
    // class (0 when none), its label (0 beyond the labelled range) and depth.
    int CurveIndexOf(unsigned vID) const;
    int CornerClassOf(unsigned vID) const;
    int LabelOf(unsigned vID) const;
    double VertexDepthOf(unsigned vID) const;
    bool IsSteeperTowardsNext(const Vector3d& vViewDir, unsigned vPrev, unsigned vID, unsigned vNext);

    // 0 outside, 1 inside, 2 on a curve segment, 3 on a curve corner.
    std::vector<std::int32_t> m_vVertexLabels;
    // Per corner: (vertex, depth) on the line through it along the view
    // direction, sorted by depth; owned.
    std::map<unsigned, std::vector<std::pair<unsigned, double>>*> m_CornerVertices;
    Vector3d m_vViewDir{0, 0, 0};
    Vector3d m_vBoundsCenter{0, 0, 0};
    ProjectionFrame m_ProjFrame;
    std::vector<Wm4::Vector2<double>> m_vPolygon2;
    // min x, min y, max x, max y, grown by the tolerance.
    double m_Bounds2[4] = {0, 0, 0, 0};
    PolyLine3<float> m_Curve;
    PolyLine3<double> m_ProjCurve;
    VFTriangleMesh* m_pMesh = nullptr;
    IMeshOctree* m_pOctree = nullptr;
    IDMap* m_pTriangleIDMap = nullptr;
    bool m_bRefineCaps = false;
    std::uint32_t m_nCutMode = 0;
    std::uint32_t m_nCapGroupMode = 0;
    std::int32_t m_nNextGroupID = 0;
    std::uint32_t m_nCapGroupID = 0xFFFFFFFFu;
    bool m_bROISet = false;
    float m_fEpsilon = 0;
    float m_fEpsilonSq = 0;
    std::vector<std::vector<unsigned>> m_vLoops;
    std::map<unsigned, unsigned> m_VertexLoop;
    std::map<unsigned, std::int32_t> m_VertexCurveIndex;
    BitSet m_CutLoopBits;
    BitSet m_DoneLoopBits;
    std::map<unsigned, std::int32_t> m_CornerClass;
    std::vector<CapPolygon> m_CurPolygons;
    std::vector<CapGroup> m_CapGroups;
    std::int32_t m_eStatus = NoFailure;
};

} // namespace gsk
