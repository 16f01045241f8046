#pragma once
// Replaces a region of an edit mesh by a patch surface: each boundary loop
// of the region is projected onto the patch, traced across its triangles,
// the edit boundary refined to match, the patch cut along the projected
// loops and stitched in; a final optional pass remeshes the result. The
// object serves one Apply and is then destroyed.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gsk {

class GSurface;
class IMeshOctree;
class VFTriangleMesh;

// A point of a projected boundary loop on the patch.
struct BoundaryProjectionVertex
{
    struct PatchSource
    {
        unsigned vID = 0xFFFFFFFFu;
        unsigned eID = 0xFFFFFFFFu;
        unsigned tID = 0xFFFFFFFFu;
    };
    struct EditSource
    {
        unsigned vID = 0xFFFFFFFFu;
        unsigned eID = 0xFFFFFFFFu;
    };

    Vector3f m_pos;
    PatchSource m_patch_source;
    EditSource m_edit_source;
    unsigned m_patch_vID = 0xFFFFFFFFu;
    unsigned m_edit_vID = 0xFFFFFFFFu;

    bool HasSamePatchSource(const BoundaryProjectionVertex& o) const;
    // Lexicographic on the patch source, then the edit source.
    bool operator<(const BoundaryProjectionVertex& o) const;
};

// The cutting plane between two consecutive projected points.
struct BoundarySegment
{
    Vector3f m_start;
    Vector3f m_end;
    Vector3f m_normal;
    Vector3f m_dir;
    float m_length = 0;
    Vector3f m_side;
    // Normal m_side, constant m_side . m_start.
    Vector3f m_planeNormal;
    float m_planeConstant = 0;
};

// One corner of a stitch polygon: a projected point or a patch vertex.
struct StitchPoint
{
    BoundaryProjectionVertex* pBpv = nullptr;
    unsigned vPatch = 0xFFFFFFFFu;
};

// A closed polygon replacing the inner part of one crossed patch triangle.
struct StitchSequence
{
    Frame3f m_frame;
    std::vector<StitchPoint> m_points;
};

struct EdgePlaneHit
{
    bool aOn = false;
    bool crossing = false;
    bool bOn = false;
    Vector3f point;
};

class MeshReplacePatch
{
public:
    MeshReplacePatch();
    ~MeshReplacePatch();
    MeshReplacePatch(const MeshReplacePatch&) = delete;
    MeshReplacePatch& operator=(const MeshReplacePatch&) = delete;

    // True when the patch was stitched in ("Problem generating stitching
    // region." and "MeshReplacePatch internal failure." report failures).
    bool Apply(VFTriangleMesh* pEditMesh, std::vector<unsigned>* pROI, const boost::shared_ptr<GSurface>& spPatch);
    // Remeshes the result towards the patch's mean edge length ("m_avg_edge_len
    // != 0.0f"), projecting onto the reference; true.
    bool RemeshResult(VFTriangleMesh& editMesh, IMeshOctree& referenceOctree, bool bKeepCreases,
                      float fCreaseAngleDeg);

    // ---- steps of Apply ----
    void ResetLoopState();
    // 5 % of the shorter of the loop's edit edges and the patch's interior
    // edges; false when either side's mean edge is below 1e-5.
    bool ComputeLoopTolerance(const std::vector<unsigned>& vLoop);
    // Projects the loop onto the patch and traces the cut between
    // consecutive points; fills m_cur_proj_bdry (empty on entry).
    bool ProjectBoundaryLoop(const std::vector<unsigned>& vLoop);
    // Moves the loop's edit vertices onto their projections and splits the
    // hole's boundary edges at the crossings.
    void RefineEditBoundary();
    bool BuildStitchRegions();
    // Keeps the patch inside the cut and fills the stitch polygons; false
    // when a stitch polygon could not be triangulated.
    bool PreparePatch();
    void AppendPatchToEditMesh();
    void CollapseShortSeamEdges();
    bool BuildStitchSequence(BoundaryProjectionVertex* pStart, unsigned tSeed);
    // False when the polygon could not be triangulated (it then gets no
    // triangles).
    bool TriangulateStitchSequence(VFTriangleMesh& patchMesh, const StitchSequence& sequence);
    bool TraceSegment(const BoundaryProjectionVertex& start, const BoundaryProjectionVertex& end, unsigned eEdit,
                      const BoundarySegment& segment, std::list<BoundaryProjectionVertex>& vOut);
    // Writes "MeshReplacePatch internal failure." to the volumetric debug
    // channel when truth is false.
    static void CheckInternal(bool truth);

    // ---- projection and tracing ----
    // Snaps a point within m_fSnapTol of a corner (first) or an edge of its
    // patch triangle onto it.
    void SnapToPatchElement(BoundaryProjectionVertex& bpv) const;
    std::vector<BoundarySegment> BuildSegments(const std::vector<BoundaryProjectionVertex>& vBpvs) const;
    // Moves points on a patch edge that the cut cannot leave into either
    // neighbouring triangle onto the nearer end of the edge.
    void RepairNotches(std::vector<BoundaryProjectionVertex>& vBpvs, const std::vector<BoundarySegment>& vSegments);
    EdgePlaneHit IntersectEdgeWithPlane(const Vector3f& a, const Vector3f& b, const BoundarySegment& segment) const;
    // The corners and edge crossings of the patch triangle on the segment's
    // plane, ordered along the segment; false unless there are one or two.
    bool IntersectTriangleWithSegment(unsigned tPatch, unsigned eEdit, const BoundarySegment& segment,
                                      std::vector<BoundaryProjectionVertex>& vOut) const;
    static float SegmentParameter(const BoundarySegment& segment, const Vector3f& p);
    static void KeepWithinSegment(const std::vector<BoundaryProjectionVertex>& vPoints,
                                  const BoundarySegment& segment, std::vector<BoundaryProjectionVertex>& vOut);
    static bool UniqueOtherPoint(const BoundaryProjectionVertex& ref,
                                 const std::vector<BoundaryProjectionVertex>& vPoints, BoundaryProjectionVertex& out);
    std::size_t NearestToEdgeLine(unsigned eEdit, const std::vector<BoundaryProjectionVertex>& vPoints) const;
    bool TriangleContainsSource(unsigned tPatch, const BoundaryProjectionVertex& bpv) const;
    Vector3f InwardEdgeNormal(unsigned tPatch, unsigned v0, unsigned v1) const;
    static bool CutEntersTriangle(const Vector3f& vNormal, const Vector3f& vDir, const Vector3f& vInward,
                                  const BoundarySegment& segment);
    // Whether the triangle's edge {x, y}, taken in winding order f -> g,
    // starts at a or ends at b.
    bool EdgeRunsInTriangle(unsigned tPatch, unsigned x, unsigned y, unsigned a, unsigned b) const;
    void ReportReversedProjection(const BoundaryProjectionVertex& prev, const BoundaryProjectionVertex& q,
                                  const BoundarySegment& segment) const;
    void DumpNotch(unsigned vEdit, unsigned ePatch) const;
    void DumpTraceFailure(unsigned eEdit, unsigned tPatch, unsigned tEnd) const;

    // ---- stitch regions ----
    BoundaryProjectionVertex* Successor(const BoundaryProjectionVertex* pBpv) const;
    unsigned TriangleLeftOfStep(const BoundaryProjectionVertex& bpv) const;
    StitchPoint NextAlongEdgeFromBpv(unsigned tSeed, const BoundaryProjectionVertex& bpv) const;
    StitchPoint NextAlongTriangleFromVertex(unsigned tSeed, unsigned vPatch) const;
    bool ContinuesAlongBoundary(const BoundaryProjectionVertex& prev, const BoundaryProjectionVertex& bpv,
                                unsigned tSeed) const;
    unsigned TriangleWithDirectedEdge(unsigned ePatch, unsigned a, unsigned b) const;
    unsigned TriangleWithVertex(unsigned ePatch, unsigned vPatch) const;
    unsigned SharedTriangle(unsigned eFirst, unsigned eSecond) const;
    unsigned TriangleAlongEdge(const BoundaryProjectionVertex& p, const BoundaryProjectionVertex& q) const;

    VFTriangleMesh* m_pEditMesh = nullptr;
    boost::shared_ptr<GSurface> m_spPatchSurface;
    std::vector<unsigned>* m_pROI = nullptr;
    float m_fSnapTol = 0;
    float m_avg_edge_len = 0;
    std::list<BoundaryProjectionVertex> m_all_proj_bdry;
    std::vector<std::uint64_t> m_loop_bdry_ends;
    std::list<BoundaryProjectionVertex> m_cur_proj_bdry;
    std::map<unsigned, std::vector<BoundaryProjectionVertex*>> m_patch_edge_to_bpv;
    std::map<unsigned, BoundaryProjectionVertex*> m_patch_vertex_to_bpv;
    std::set<BoundaryProjectionVertex> m_visited_bpvs;
    std::set<unsigned> m_notch_tris;
    std::vector<StitchSequence> m_stitch_sequences;
    std::set<unsigned> m_inner_vertices;
    std::set<unsigned> m_seed_tris;
    // The next bpv of m_cur_proj_bdry for each of its bpvs (the first after
    // the last), rebuilt by BuildStitchRegions.
    std::map<const BoundaryProjectionVertex*, BoundaryProjectionVertex*> m_bpv_successor;
};

// printf-style diagnostics of the replace patch on the "general" debug
// channel (written at message level 1 or more); returns 0.
int ReplacePatchDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends, for each edge of the triangle, the edge's other triangles.
void CollectEdgeNeighbourTris(const VFTriangleMesh& mesh, unsigned tID, std::vector<unsigned>& vOut);

// Vertex weights (the fourth colour component) used by the remeshing pass.
void SetAllVertexWeights(VFTriangleMesh& mesh, float fValue);
void SetBoundaryVertexWeights(VFTriangleMesh& mesh, float fValue);
void SetBoundaryBandWeights(VFTriangleMesh& mesh, float fBandValue);

} // namespace gsk
