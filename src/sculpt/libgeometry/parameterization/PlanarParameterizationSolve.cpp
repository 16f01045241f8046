// The cotangent methods (fixed boundary, and the natural conformal map with
// a free boundary) and the as-rigid-as-possible driver.

#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/parameterization/ARAPSystem.h"
#include "sculpt/libgeometry/parameterization/ParameterizationSolveHelpers.h"
#include "sculpt/libgeometry/parameterization/TaucsCholeskySolver.h"

#include <cmath>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/parameterization/PlanarParameterization";

using Triplet = Eigen::Triplet<double, int>;

// Cotangent of the angle between a and b (single precision); a degenerate
// corner adds nothing.
double CornerCot(const Vector3f& a, const Vector3f& b)
{
    const float dot = a.Dot(b);
    const float cot = dot / std::sqrt(a.SquaredLength() * b.SquaredLength() - dot * dot);
    return std::isfinite(cot) ? double(cot) : 0.0;
}
} // namespace

bool PlanarParameterization::Parameterize_Cotangent()
{
    const int n = int(m_vVertexInfo.size());
    if (n == 0)
        return false;
    const bool bNatural = m_nMethod == 7;

    // 1. Pins.
    std::vector<PointConstraint> vPins;
    if (bNatural) {
        if (!m_vPointConstraints.empty())
            vPins = m_vPointConstraints;
        else if (!ChoosePinnedVertices(vPins))
            return false;
    }

    // 2. Cotangent entries, the same in the u block and the v block.
    std::vector<Triplet> triplets;
    triplets.reserve(std::size_t(16) * m_pMesh->GetVertexCount());
    for (int r = 0; r < n; ++r) {
        const ParamVertex& record = m_vVertexInfo[std::size_t(r)];
        const unsigned c = record.nVertexID;
        Vector3f Pc;
        GetVertexPosition(c, Pc);
        double S = 0;
        for (unsigned t : record.neighbours.vNeighbours) {
            const int it = RecordIndex(t);
            const unsigned e = m_pMesh->FindEdge(c, t);
            if (it < 0 || e == IMesh::InvalidID)
                continue;
            unsigned opp[2];
            m_pMesh->GetEdgeOpposingVertices(e, opp);
            Vector3f Pt;
            GetVertexPosition(t, Pt);
            double w = 0;
            for (unsigned o : opp)
                if (o != IMesh::InvalidID) {
                    Vector3f Po;
                    GetVertexPosition(o, Po);
                    w += CornerCot(Pc - Po, Pt - Po);
                }
            triplets.emplace_back(it, r, -w);
            triplets.emplace_back(it + n, r + n, -w);
            S += w;
        }
        triplets.emplace_back(r, r, S);
        triplets.emplace_back(r + n, r + n, S);
    }

    // 3.
    Eigen::VectorXd b = Eigen::VectorXd::Zero(2 * n);
    ParamSparseMatrix L(2 * n, 2 * n);

    if (!bNatural) {
        // 4. Fixed boundary: every loop vertex held at its placement.
        if (!ComputeBoundaryUVs())
            return false;
        for (const BoundaryLoop& loop : m_boundaryInfo.vBoundaryLoops)
            for (std::size_t j = 0; j < loop.vVertices.size() && j < loop.vUVs.size(); ++j)
                vPins.push_back({loop.vVertices[j], loop.vUVs[j]});
    } else {
        // 5. Natural boundary: the gradient of the parameter-space area, whose
        // interior edge terms cancel over the triangles of each loop vertex.
        for (const BoundaryLoop& loop : m_boundaryInfo.vBoundaryLoops)
            for (unsigned g : loop.vVertices) {
                const int ig = RecordIndex(g);
                std::vector<unsigned> tris;
                m_pMesh->GetVtxTriangles(g, tris);
                for (unsigned t : tris) {
                    unsigned tv[3];
                    m_pMesh->GetTriangle(t, tv);
                    const int j = tv[0] == g ? 0 : (tv[1] == g ? 1 : 2);
                    const int inext = RecordIndex(tv[(j + 1) % 3]), iprev = RecordIndex(tv[(j + 2) % 3]);
                    if (ig < 0 || inext < 0 || iprev < 0)
                        continue;
                    triplets.emplace_back(ig, iprev + n, 1.0);
                    triplets.emplace_back(ig, inext + n, -1.0);
                    triplets.emplace_back(ig + n, inext, 1.0);
                    triplets.emplace_back(ig + n, iprev, -1.0);
                }
            }
    }
    L.setFromTriplets(triplets.begin(), triplets.end());
    L.makeCompressed();

    // 6. Pins.
    for (const PointConstraint& pin : vPins) {
        const int k = RecordIndex(pin.nVertexID);
        if (k < 0) {
            ParamDebugPrint("[PlanarParameterization::Parameterize_Cotangent] vertex %u has no triangle and cannot "
                            "be pinned\n",
                            pin.nVertexID);
            return false;
        }
        PinVariable(L, b, k, double(pin.vUV.X()));
        PinVariable(L, b, k + n, double(pin.vUV.Y()));
    }

    // 7.
    if (check_for_nan_inf(L))
        return false;

    // 8.
    TaucsCholeskySolver solver;
    solver.SetMatrix(L);
    Eigen::VectorXd x = b;
    ParamTimerStart(0);
    const bool ok = solver.Solve(b, x);
    ParamTimerEnd(0);
    ParamCotSolveTime() = float(TimerSeconds(0));
    if (!ok) {
        ParamDebugPrint("[PlanarParameterization::Parameterize_Cotangent] the sparse solve failed\n");
        return false;
    }
    StoreResult(std::vector<double>(x.data(), x.data() + 2 * n));
    return true;
}

bool PlanarParameterization::Parameterize_ARAP()
{
    // 1. Index maps.
    m_vTriToIndex.assign(m_pMesh->GetMaxTriangleID(), 0);
    m_vIndexToTri.clear();
    for (unsigned t : m_pMesh->Triangles()) {
        m_vTriToIndex[t] = int(m_vIndexToTri.size());
        m_vIndexToTri.push_back(t);
    }
    m_vVertToIndex.assign(m_pMesh->GetMaxVertexID(), 0);
    m_vIndexToVert.clear();
    for (unsigned v : m_pMesh->Vertices()) {
        m_vVertToIndex[v] = int(m_vIndexToVert.size());
        m_vIndexToVert.push_back(v);
    }
    if (m_vIndexToVert.empty() || m_vIndexToTri.empty())
        return false;

    // 2.
    ARAPSystem sys;
    sys.pMesh = m_pMesh;
    sys.pTriangles = &m_vIndexToTri;
    sys.pVertToIndexMap = &m_vVertToIndex;
    sys.pIndexToVertMap = &m_vIndexToVert;

    // 3. Constraints; face constraints, when present, replace point ones.
    if (m_vPointConstraints.empty() && m_vFaceConstraints.empty()) {
        sys.vPointConstraints.push_back({0, Eigen::Vector2d(0, 0), -1});
    } else {
        ParamDebugPrint("[PlanarParam::ARAP] Have %d point constraints and %d face constraints\n",
                        int(m_vPointConstraints.size()), int(m_vFaceConstraints.size()));
        for (const PointConstraint& c : m_vPointConstraints)
            sys.vPointConstraints.push_back(
                {c.nVertexID, Eigen::Vector2d(double(c.vUV.X()), double(c.vUV.Y())), -1});
        if (!m_vFaceConstraints.empty()) {
            sys.vPointConstraints.clear();
            for (const FaceConstraint& c : m_vFaceConstraints) {
                ARAPFaceConstraint fc;
                fc.tID = c.nTriangleID;
                std::copy(c.fBaryPoint, c.fBaryPoint + 3, fc.fBaryPoint);
                fc.vUV = Eigen::Vector2d(c.vUV[0], c.vUV[1]);
                sys.vFaceConstraints.push_back(fc);
            }
        }
    }
    for (const ARAPPointConstraint& c : sys.vPointConstraints)
        if (c.nVertexID >= m_vVertToIndex.size() || !m_pMesh->IsVertex(c.nVertexID)) {
            ParamDebugPrint("[PlanarParam::ARAP] constraint on vertex %u, which is not in the mesh\n", c.nVertexID);
            return false;
        }
    for (const ARAPFaceConstraint& c : sys.vFaceConstraints)
        if (!m_pMesh->IsTriangle(c.tID)) {
            ParamDebugPrint("[PlanarParam::ARAP] constraint on triangle %u, which is not in the mesh\n", c.tID);
            return false;
        }

    // 4. Starting solution: the natural conformal map, kept in m_vVertexUVs.
    const int nMethod = m_nMethod, nOutputMode = m_nOutputMode;
    m_nOutputMode = 2;
    m_nMethod = 7;
    const bool bStart = Parameterize_Cotangent();
    m_nMethod = nMethod;
    m_nOutputMode = nOutputMode;
    if (!bStart)
        return false;
    const std::vector<Vector2f> vInitialUVs = m_vVertexUVs;
    lgASSERT(vInitialUVs.size() == m_vIndexToVert.size());
    // Matched by vertex ID, so that meshes with unused IDs start right too.
    sys.vCurrentUVs.resize(m_vIndexToVert.size());
    for (std::size_t i = 0; i < m_vIndexToVert.size(); ++i) {
        const Vector2f& uv = vInitialUVs[m_vIndexToVert[i]];
        sys.vCurrentUVs[i] = Eigen::Vector2d(double(uv.X()), double(uv.Y()));
    }

    // 5.
    if (!ARAP_Setup(sys))
        return false;

    // 6.
    ParamTimerStart(5);
    ARAP_LocalStep(sys);
    double E = ARAP_Energy(sys);
    int steps = 0;
    if (std::abs(E - 0) > 0.001) {
        double Eprev = E;
        do {
            if (steps >= 20)
                break;
            ++steps;
            Eprev = E;
            ARAP_LocalStep(sys);
            if (!ARAP_GlobalStep(sys)) {
                ParamDebugPrint("[PlanarParam::ARAP] global solve failed at step %d\n", steps);
                return false;
            }
            E = ARAP_Energy(sys);
            ParamDebugPrint("ARAP step %d - error from %f to %f\n", steps, Eprev, E);
        } while (std::abs(E - Eprev) > 0.001);
    }
    ParamTimerEnd(5);

    // 7.
    ParamDebugPrint("[ARAP] DNCP solve %f   ARAP solve %f   ARAP iterate %d %f\n", double(ParamCotSolveTime()),
                    double(ParamARAPFactorTime()), steps, TimerSeconds(5));

    // 8. One value per record, read through the record's vertex.
    std::vector<double> vU(m_vVertexInfo.size()), vV(m_vVertexInfo.size());
    for (std::size_t r = 0; r < m_vVertexInfo.size(); ++r) {
        const Eigen::Vector2d& uv = sys.vCurrentUVs[std::size_t(m_vVertToIndex[m_vVertexInfo[r].nVertexID])];
        if (!uv.allFinite()) {
            ParamDebugPrint("[PlanarParam::ARAP] the iteration gave a non-finite UV\n");
            return false;
        }
        vU[r] = uv.x();
        vV[r] = uv.y();
    }
    StoreResult(vU, vV);
    return true;
}

} // namespace gsk
