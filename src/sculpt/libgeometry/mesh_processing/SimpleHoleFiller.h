#pragma once
// Fills the holes of a mesh: each boundary loop is split into simple loops,
// each closed with an initial patch (minimax triangulation; for large or
// inadmissible loops a remeshed fan thinned by collapse passes, folds
// flipped away and wrongly oriented regions filled anew), and, when asked,
// the patch remeshed towards a target edge length and projected onto the
// surface as it was. The minimax
// triangulation follows G. Barequet and M. Sharir, "Filling gaps in the
// boundary of a polyhedron", 1995.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

class IMeshSpatialDS;
class VFTriangleMesh;

class SimpleHoleFiller
{
public:
    struct FillOptions
    {
        // Remesh the patch towards a target edge length.
        bool bRefine = false;
        // Density factor d of the target edge length (with bRefine).
        float fDensity = 1.0f;
        // Refinement passes (with bRefine).
        int nRefinePasses = 10;
        // Smoothing step of the patch when above 0 (with bRefine).
        float fSmoothStep = 0.0f;
        // After each pass, project the patch onto the mesh as it was.
        bool bProjectToSurface = false;
    };

    SimpleHoleFiller();
    virtual ~SimpleHoleFiller();

    void SetMesh(VFTriangleMesh* pMesh);

    // Splits the loop into simple loops and fills each in order; stops at the
    // first failure.
    bool FillHole(const std::vector<unsigned>& vLoop, const FillOptions& options);
    // Every boundary loop of the mesh, each attempted; false when the
    // boundary could not be traced or any loop was not filled.
    bool FillAllHoles(const FillOptions& options);
    // False, with the mesh unchanged, for a loop of fewer than 3 vertices.
    bool FillLoop(const std::vector<unsigned>& vLoop, const FillOptions& options);

    // Patch vertex k is boundary point k; asserts
    // "bdry_pos.size() == bdry_norm.size()". Out: the mean boundary edge
    // length.
    bool BuildInitialPatch(const std::vector<Vector3f>& bdry_pos, const std::vector<Vector3f>& bdry_norm,
                           VFTriangleMesh& patch, float& fMeanEdgeLength);
    static void RefinePatch(VFTriangleMesh& patch, float fTargetEdgeLength, int nPasses, float fSmoothSpeed,
                            IMeshSpatialDS* pSurfaceTree);
    static void RefineUniform(VFTriangleMesh& mesh, float fEdgeLength, int nPasses);
    // Fan around the chain's centroid; patch vertex c[k] is inserted under
    // its own ID. Out: the mean chain edge length. Returns the centre's ID.
    static unsigned BuildFanPatch(const std::vector<Vector3f>& vPositions, const std::vector<Vector3f>& vNormals,
                                  const std::vector<unsigned>& vChain, VFTriangleMesh& patch, float& fMeanEdgeLength);
    // Spans the closed chain with triangles without interior vertices,
    // minimising the largest disagreement between a triangle's normal and
    // the normals of its boundary corners and neighbouring triangles. False,
    // with the mesh unchanged, when no admissible triangulation exists.
    // vNormals is indexed by vertex ID; pTriangleNormals, when given, receives
    // the unit normal of every appended triangle at its ID.
    static bool MinimaxTriangulate(VFTriangleMesh& mesh, const std::vector<unsigned>& vChain,
                                   const std::vector<Vector3f>& vNormals, std::vector<Vector3f>* pTriangleNormals);
    // One sweep of flips that make neighbouring triangles flatter (and, with
    // normals, never turn a triangle against a vertex normal); true when an
    // edge was flipped.
    static bool FlattenFlipPass(VFTriangleMesh& mesh, const std::vector<Vector3f>* pNormals);
    // Number of flips.
    static int FlipDuplicateChords(VFTriangleMesh& mesh, VFTriangleMesh& patch, const std::vector<unsigned>& vLoop);
    // Appends the triangles added so far; bClear empties the record.
    void GetNewTriangles(std::vector<unsigned>& vOut, bool bClear);
    // Process-wide: never try the minimax triangulation.
    static void SetSkipMinimax(bool bSkip);

    VFTriangleMesh* m_pMesh = nullptr;
    // Pass number of the bad-region repair (debug snapshot names only).
    int m_nRepairPass = 0;
    // Target edge length of the last fill; 0 when it did not refine.
    float m_fTargetEdgeLength = 0.0f;
    // Every triangle the fills have added, in order.
    std::vector<unsigned> m_vNewTriangles;
    bool m_bDebugSnapshots = false;
    // Smaller minimax limit (500 boundary vertices), no bad-region repair.
    bool m_bFastMode = false;
};

} // namespace gsk
