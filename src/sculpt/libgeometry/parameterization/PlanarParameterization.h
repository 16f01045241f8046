#pragma once
// Flattens a disc-like triangle mesh (or a region with several boundary
// loops) into the plane: one UV per vertex that has a triangle, normalised
// to a target size and handed back as UV set 0, as the vertices' own UVs or
// only as a vector indexed by vertex ID.
//
// Methods (m_nMethod):
//   0..3  barycentric (convex-combination) map with a fixed boundary, weights
//         uniform, inverse distance, shape-preserving in the polar map or on
//         the surface (M. S. Floater, "Parametrization and smooth
//         approximation of surface triangulations", 1997);
//   4..6  cotangent (harmonic) map with the same fixed boundary;
//   7     natural conformal map: cotangent energy minus the parameter-space
//         area with a free boundary, two pinned vertices or the caller's
//         point constraints (B. Lévy et al., "Least squares conformal maps",
//         2002; M. Desbrun et al., "Intrinsic parameterizations", 2002);
//   8     as-rigid-as-possible local/global iteration started from method 7
//         (L. Liu et al., "A local/global approach to mesh parameterization",
//         2008).
// Every failure is a false result; a failed run leaves earlier results as
// they were. The sparse systems live in ARAPSystem.h and
// TaucsCholeskySolver.h, so this header stays free of the matrix library.
//
// The solve helpers keep thread-local timer slots and a print buffer, so one
// parameterization runs per thread at a time.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <map>
#include <vector>

namespace Eigen {
template <typename Scalar, int Options, typename StorageIndex>
class SparseMatrix;
}

namespace gsk {

class VFTriangleMesh;

class PlanarParameterization
{
public:
    using SparseMatrixd = Eigen::SparseMatrix<double, 0, int>;

    // A caller's UV for a vertex.
    struct PointConstraint
    {
        unsigned nVertexID = 0;
        Vector2f vUV;
    };
    // A caller's UV for a point inside a triangle (barycentric weights).
    struct FaceConstraint
    {
        unsigned nTriangleID = 0;
        double fBaryPoint[3] = {0, 0, 0};
        double vUV[2] = {0, 0};
    };

    // For neighbour Y with ring successor Z and predecessor A around C.
    struct NeighbourAngles
    {
        float fDistSqr = 0;
        float fCotAtNext = 0;          // angle at Z in (C, Y, Z)
        float fCotAtPrev = 0;          // angle at A in (C, Y, A)
        float fCotAtNeighbourPrev = 0; // angle at Y between C - Y and A - Y
        float fCotAtNeighbourNext = 0; // angle at Y between C - Y and Z - Y
    };
    // Per triangle of the centre S: the vertex following S counter-clockwise
    // about S's normal, the third vertex and the cotangents at both.
    struct TriangleCot
    {
        unsigned nFirst = 0;
        unsigned nSecond = 0;
        float fCotFirst = 0;
        float fCotSecond = 0;
    };

    // A vertex's one-ring, its polar map (angles rescaled to 2 pi) and the
    // angle data the one-ring weights read.
    class NeighbourSet
    {
    public:
        void Clear();

        unsigned nCenterVertex = 0;
        std::vector<unsigned> vNeighbours;
        int nNeighbours = 0;
        std::vector<float> vDistances;
        std::vector<float> vWeights;
        std::vector<Vector2f> vLocalUVInitial;
        std::vector<Vector2f> vLocalUV;
        // Neighbour pair (k, k + 1) that the ray from neighbour i through the
        // centre crosses in the polar map, or -1; the crossing point there
        // and at the same ratio on the mesh edge.
        std::vector<int> vOppositeIndex;
        std::vector<Vector2f> vOppositePoint2D;
        std::vector<Vector3f> vOppositePoint3D;
        std::vector<NeighbourAngles> vAngleInfo;
        std::vector<TriangleCot> vTriangleCots;
    };

    struct ParamVertex
    {
        unsigned nVertexID = 0;
        NeighbourSet neighbours;
        Vector3f vPosition;
    };

    // Closed implicitly from the last vertex to the first.
    struct BoundaryLoop
    {
        std::vector<unsigned> vVertices;
        std::vector<Vector2f> vUVs;
        std::map<int, std::vector<Vector2f>> mCachedUVs;
    };
    struct BoundaryInfo
    {
        std::vector<BoundaryLoop> vBoundaryLoops;
    };

    enum BoundaryMode { BoundaryModeProjectXZ = 0, BoundaryModeCircle = 1, BoundaryModeSquare = 2, BoundaryModeNatural = 3 };

    PlanarParameterization();
    ~PlanarParameterization();
    PlanarParameterization(const PlanarParameterization&) = delete;
    PlanarParameterization& operator=(const PlanarParameterization&) = delete;

    // Read positions from the records' stored positions, blended towards the
    // one-ring centroid by fSmoothWeight; takes effect at the next set-up, so
    // call it before SetMesh (asserts "m_pMesh == NULL", stores anyway).
    void SetUseLocalPositions(bool bUse, float fSmoothWeight);
    // Binds the mesh (not owned) and runs Initialize.
    void SetMesh(VFTriangleMesh* pMesh);
    // Rebuilds the per-vertex records, neighbour sets and boundary loops.
    void Initialize();
    void SetMethod(int nMethod) { m_nMethod = nMethod; }

    void AddPointConstraint(unsigned vID, const Vector2f& vUV);
    void AddFaceConstraint(unsigned tID, double b0, double b1, double b2, double u, double v);
    void AddFaceConstraint(unsigned tID, const double fBaryPoint[3], const double vUV[2]);
    void ClearConstraints();

    // Runs the selected method; false for selectors outside 0..8, without a
    // mesh, or when the method fails.
    bool Parameterize();

    // UV of a vertex after a run; false for an ID outside the result.
    bool GetUV(unsigned vID, Vector2f& vUV) const;
    bool GetTriangleUVs(unsigned tID, Vector2f& uv0, Vector2f& uv1, Vector2f& uv2) const;
    // The stored position with local positions, else the mesh's.
    void GetVertexPosition(unsigned vID, Vector3f& vPosition) const;
    const std::vector<Vector2f>& VertexUVs() const { return m_vVertexUVs; }
    const std::vector<ParamVertex>& GetVertexInfo() const { return m_vVertexInfo; }
    const BoundaryInfo& GetBoundaryInfo() const { return m_boundaryInfo; }

    // ---- the working steps, public so that each can be checked alone ----
    // Boundary edges collected as ordered vertex pairs and walked into loops.
    void ComputeBoundaryLoops(std::vector<BoundaryLoop>& vLoops) const;
    // Places every boundary loop by m_nBoundaryMode (cached per mode); false
    // without a boundary, for modes 0..2 with several loops, or when the
    // placement fails.
    bool ComputeBoundaryUVs();
    // The first boundary loop's first vertex and the loop vertex farthest
    // from it, pinned at (0, 0) and (1, 0).
    bool ChoosePinnedVertices(std::vector<PointConstraint>& vPins) const;
    void StoreBoundaryCache(int nMode);
    void RestoreBoundaryCache(int nMode);
    void BuildNeighbourSet(unsigned vID, NeighbourSet& set) const;
    bool Parameterize_OneRing();
    bool Parameterize_Cotangent();
    bool Parameterize_ARAP();
    // The barycentric system of the one-ring weights with every boundary
    // vertex fixed at its placement; one entry per record.
    bool Solve_FixBoundary(std::vector<double>& vU, std::vector<double>& vV);
    float ReproductionError2D(const NeighbourSet& set) const;
    float ReproductionError3D(const NeighbourSet& set) const;
    // True at the first NaN or infinite stored entry (reported).
    static bool check_for_nan_inf(const SparseMatrixd& m);

    bool m_bNormalizeScale = true;
    float m_fScaleSize = 1.0f;
    bool m_bCenterUVs = true;
    int m_nMethod = 7;
    int m_nBoundaryMode = BoundaryModeNatural;
    // 0: UV set 0 of the mesh; 1: the vertices' own UVs; other: kept here.
    int m_nOutputMode = 0;

private:
    // One value per record (index i belongs to record i).
    void StoreResult(const std::vector<double>& vU, const std::vector<double>& vV);
    // All u values followed by all v values.
    void StoreResult(const std::vector<double>& vUV);
    int RecordIndex(unsigned vID) const;

    bool BoundaryProjectXZ(BoundaryLoop& loop) const;
    bool BoundaryCircle(BoundaryLoop& loop) const;
    bool BoundarySquare(BoundaryLoop& loop) const;
    bool BoundaryNatural();
    float LoopEdgeLength(const BoundaryLoop& loop, std::size_t i) const;
    void ComputeOneRingWeights(NeighbourSet& set) const;
    void FindOppositeSectors(NeighbourSet& set) const;

    VFTriangleMesh* m_pMesh = nullptr;
    std::vector<Vector2f> m_vVertexUVs;
    bool m_bUseLocalPositions = false;
    float m_fSmoothWeight = 0.0f;
    std::vector<ParamVertex> m_vVertexInfo;
    std::map<unsigned, unsigned> m_mVertexToInfo;
    std::vector<int> m_vTriToIndex;
    std::vector<unsigned> m_vIndexToTri;
    std::vector<int> m_vVertToIndex;
    std::vector<unsigned> m_vIndexToVert;
    BoundaryInfo m_boundaryInfo;
    std::vector<PointConstraint> m_vPointConstraints;
    std::vector<FaceConstraint> m_vFaceConstraints;
};

} // namespace gsk
