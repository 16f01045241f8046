#pragma once
// Replaces a region of an edit mesh by a patch surface: each boundary loop
// of the region is projected onto the patch, traced across its triangles,
// the edit boundary refined to match, the patch cut along the projected
// loops and stitched in; a final optional pass remeshes the result. The
// object serves one Apply and is then destroyed.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"

#include <boost/shared_ptr.hpp>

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
    bool ProjectBoundaryLoop(const std::vector<unsigned>& vLoop);
    void RefineEditBoundary();
    bool BuildStitchRegions();
    void PreparePatch();
    void AppendPatchToEditMesh();
    void CollapseShortSeamEdges();
    bool BuildStitchSequence(BoundaryProjectionVertex* pStart, unsigned tSeed);
    void TriangulateStitchSequence(VFTriangleMesh& patchMesh, const StitchSequence& sequence);
    bool TraceSegment(const BoundaryProjectionVertex& start, const BoundaryProjectionVertex& end, unsigned eEdit,
                      const BoundarySegment& segment, std::list<BoundaryProjectionVertex>& vOut);
    // Writes "MeshReplacePatch internal failure." to the volumetric debug
    // channel when truth is false.
    static void CheckInternal(bool truth);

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
};

// Vertex weights (the fourth colour component) used by the remeshing pass.
void SetAllVertexWeights(VFTriangleMesh& mesh, float fValue);
void SetBoundaryVertexWeights(VFTriangleMesh& mesh, float fValue);
void SetBoundaryBandWeights(VFTriangleMesh& mesh, float fBandValue);

} // namespace gsk
