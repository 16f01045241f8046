// Neighbour sets (one-ring, polar map, angle records) and the fixed-boundary
// barycentric methods built on their weights.

#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/parameterization/ParameterizationSolveHelpers.h"

#include <Eigen/SparseLU>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/parameterization/PlanarParameterization";

// Cotangent of the angle between two unit directions; no guard.
float UnitCot(const Vector3f& a, const Vector3f& b)
{
    const float dot = a.Dot(b);
    return dot / std::sqrt(a.SquaredLength() * b.SquaredLength() - dot * dot);
}

Vector3f UnitDir(const Vector3f& d)
{
    Vector3f u = d;
    u.Normalize();
    return u;
}

double ClampedAcos(const Vector3f& a, const Vector3f& b)
{
    return std::acos(std::clamp(double(a.Dot(b)), -1.0, 1.0));
}

float Cross2(const Vector2f& a, const Vector2f& b)
{
    return a.X() * b.Y() - a.Y() * b.X();
}

// Barycentric coordinates of p in triangle (a, b, q).
void Barycentric(const Vector2f& p, const Vector2f& a, const Vector2f& b, const Vector2f& q, float& ca, float& cb,
                 float& cq)
{
    const Vector2f e0 = a - q, e1 = b - q, e2 = p - q;
    const float d00 = e0.Dot(e0), d11 = e1.Dot(e1), d01 = e0.Dot(e1);
    const float l = 1.0f / (d00 * d11 - d01 * d01);
    ca = (e2.Dot(e0) * d11 - e2.Dot(e1) * d01) * l;
    cb = (e2.Dot(e1) * d00 - e2.Dot(e0) * d01) * l;
    cq = 1 - ca - cb;
}
} // namespace

void PlanarParameterization::BuildNeighbourSet(unsigned c, NeighbourSet& set) const
{
    set.Clear();
    set.nCenterVertex = c;

    std::vector<unsigned> edges;
    m_pMesh->GetVtxEdges(c, edges);
    const int nBoundary = int(std::count_if(edges.begin(), edges.end(),
                                            [this](unsigned e) { return m_pMesh->IsBoundaryEdge(e); }));
    if (nBoundary > 2) {
        ParamDebugPrint("Vertex %d has %d boundary edges - cannot find proper one-ring", int(c), nBoundary);
        lgRaiseDevelError();
    }

    // The polar map needs the ring in winding order; a vertex whose ring
    // cannot be walked keeps the order of its edge list.
    if (nBoundary > 2 || !m_pMesh->GetVtxOneRing(c, set.vNeighbours, true))
        m_pMesh->GetVtxOneRing(c, set.vNeighbours, false);
    const std::size_t N = set.vNeighbours.size();
    Vector3f Pc, Nc;
    GetVertexPosition(c, Pc);
    m_pMesh->GetNormal(c, Nc);
    std::vector<Vector3f> P(N);
    for (std::size_t i = 0; i < N; ++i)
        GetVertexPosition(set.vNeighbours[i], P[i]);
    if (N >= 2 && (P[0] - Pc).Cross(P[1] - Pc).Dot(Nc) < 0) {
        std::reverse(set.vNeighbours.begin(), set.vNeighbours.end());
        std::reverse(P.begin(), P.end());
    }

    set.vDistances.resize(N);
    for (std::size_t i = 0; i < N; ++i)
        set.vDistances[i] = (P[i] - Pc).Length();

    // Polar map: neighbour 0 on the first axis, angles rescaled to 2 pi.
    std::vector<Vector3f> dir(N);
    std::vector<float> len(N);
    for (std::size_t i = 0; i < N; ++i) {
        dir[i] = P[i] - Pc;
        len[i] = dir[i].Normalize();
    }
    std::vector<float> theta(N + 1, 0.0f);
    float T = 0;
    for (std::size_t i = 1; i <= N; ++i) {
        theta[i] = std::acos(std::clamp(dir[i - 1].Dot(dir[i % N]), -1.0f, 1.0f));
        T += theta[i];
    }
    const float scale = T > 0 ? 2 * std::numbers::pi_v<float> / T : 0.0f;
    set.vLocalUV.resize(N);
    float phi = 0;
    for (std::size_t i = 0; i < N; ++i) {
        phi += theta[i] * scale;
        set.vLocalUV[i] = Vector2f(len[i] * std::cos(phi), len[i] * std::sin(phi));
    }
    set.vLocalUVInitial = set.vLocalUV;

    FindOppositeSectors(set);

    set.vAngleInfo.resize(N);
    for (std::size_t k = 0; k < N; ++k) {
        const Vector3f& Y = P[k];
        const Vector3f& Z = P[(k + 1) % N];
        const Vector3f& A = P[(k + N - 1) % N];
        const Vector3f cy = UnitDir(Pc - Y), cz = UnitDir(Pc - Z), ca = UnitDir(Pc - A);
        const Vector3f zy = UnitDir(Z - Y), ay = UnitDir(A - Y);
        NeighbourAngles& r = set.vAngleInfo[k];
        r.fDistSqr = (Pc - Y).SquaredLength();
        r.fCotAtNext = UnitCot(cz, -zy);
        r.fCotAtPrev = UnitCot(ca, -ay);
        r.fCotAtNeighbourPrev = UnitCot(cy, ay);
        r.fCotAtNeighbourNext = UnitCot(cy, zy);
        if (!std::isfinite(r.fCotAtNext) || !std::isfinite(r.fCotAtPrev) || !std::isfinite(r.fCotAtNeighbourPrev) ||
            !std::isfinite(r.fCotAtNeighbourNext))
            ParamDebugPrint("Bad Angles!\n");
    }

    std::vector<unsigned> tris;
    m_pMesh->GetVtxTriangles(c, tris);
    for (unsigned t : tris) {
        unsigned tv[3];
        m_pMesh->GetTriangle(t, tv);
        const int j = tv[0] == c ? 0 : (tv[1] == c ? 1 : 2);
        const unsigned V = tv[(j + 1) % 3], F = tv[(j + 2) % 3];
        Vector3f PV, PF;
        GetVertexPosition(V, PV);
        GetVertexPosition(F, PF);
        const Vector3f e1 = PV - Pc, e2 = PF - Pc;
        const bool clockwise = e1.Cross(e2).Dot(Nc) < 0;
        const double thetaC = ClampedAcos(UnitDir(e1), UnitDir(e2));
        const unsigned first = clockwise ? F : V, second = clockwise ? V : F;
        const Vector3f Pf = clockwise ? PF : PV, Ps = clockwise ? PV : PF;
        const double thetaFirst = ClampedAcos(UnitDir(Pc - Pf), UnitDir(Ps - Pf));
        const double thetaSecond = ClampedAcos(UnitDir(Pc - Ps), UnitDir(Pf - Ps));
        if (!std::isfinite(thetaC) || !std::isfinite(thetaFirst) || !std::isfinite(thetaSecond))
            lgRaiseDevelError();
        const double sum = thetaC + thetaFirst + thetaSecond;
        if (std::abs(sum - std::numbers::pi) > 0.001)
            ParamDebugPrint("Bad angles for boundary vertex %d - sum is %f\n", int(c), sum);
        set.vTriangleCots.push_back(
            {first, second, float(1 / std::tan(thetaFirst)), float(1 / std::tan(thetaSecond))});
    }
    set.nNeighbours = int(N);
}

void PlanarParameterization::FindOppositeSectors(NeighbourSet& set) const
{
    const std::size_t N = set.vNeighbours.size();
    set.vOppositeIndex.assign(N, -1);
    set.vOppositePoint2D.assign(N, Vector2f(0, 0));
    set.vOppositePoint3D.assign(N, Vector3f(0, 0, 0));
    for (std::size_t i = 0; i < N; ++i) {
        const Vector2f d = -set.vLocalUV[i]; // from neighbour i through the centre
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t m = (k + 1) % N;
            if (k == i || m == i)
                continue;
            const Vector2f a = set.vLocalUV[k], e = set.vLocalUV[m] - a;
            const float denom = Cross2(d, e);
            if (std::abs(denom) < 1e-20f)
                continue;
            const float lambda = Cross2(a, e) / denom;
            const float s = Cross2(a, d) / denom;
            if (lambda < 0 || s < -1e-5f || s > 1 + 1e-5f)
                continue;
            const float t = std::clamp(s, 0.0f, 1.0f);
            Vector3f pk, pm;
            GetVertexPosition(set.vNeighbours[k], pk);
            GetVertexPosition(set.vNeighbours[m], pm);
            set.vOppositeIndex[i] = int(k);
            set.vOppositePoint2D[i] = a + e * t;
            set.vOppositePoint3D[i] = pk + (pm - pk) * t;
            break;
        }
    }
}

void PlanarParameterization::ComputeOneRingWeights(NeighbourSet& set) const
{
    const std::size_t N = set.vNeighbours.size();
    set.vWeights.assign(N, 0.0f);
    Vector3f Pc;
    GetVertexPosition(set.nCenterVertex, Pc);
    auto position = [this](unsigned v) {
        Vector3f p;
        GetVertexPosition(v, p);
        return p;
    };
    float sum = 0;
    switch (m_nMethod) {
    case 0:
        for (float& w : set.vWeights)
            w = 1.0f / float(N);
        return;
    case 1:
        for (std::size_t i = 0; i < N; ++i) {
            const float d = (position(set.vNeighbours[i]) - Pc).Length();
            if (d < 1e-4f || !std::isfinite(d))
                lgRaiseDevelError();
            set.vWeights[i] = 1.0f / d;
            sum += set.vWeights[i];
        }
        break;
    case 2:
        for (std::size_t i = 0; i < N; ++i) {
            const int k = set.vOppositeIndex[i];
            if (k < 0)
                continue;
            const std::size_t m = (std::size_t(k) + 1) % N;
            float ci, ck, cm;
            Barycentric(Vector2f(0, 0), set.vLocalUV[i], set.vLocalUV[std::size_t(k)], set.vLocalUV[m], ci, ck, cm);
            set.vWeights[i] += ci;
            set.vWeights[std::size_t(k)] += ck;
            set.vWeights[m] += cm;
            sum += ci + ck + cm;
        }
        break;
    case 3:
        for (std::size_t i = 0; i < N; ++i) {
            const int k = set.vOppositeIndex[i];
            if (k < 0)
                continue;
            const std::size_t m = (std::size_t(k) + 1) % N;
            const Vector3f& s = set.vOppositePoint3D[i];
            const Vector3f Pk = position(set.vNeighbours[std::size_t(k)]), Pm = position(set.vNeighbours[m]);
            const float u = (Pc - s).Length(), f = (Pc - position(set.vNeighbours[i])).Length();
            const float g = u / (f + u), e = (Pk - Pm).Length();
            const float wk = ((Pm - s).Length() / e) * (1 - g), wm = ((Pk - s).Length() / e) * (1 - g);
            set.vWeights[i] += g;
            set.vWeights[std::size_t(k)] += wk;
            set.vWeights[m] += wm;
            sum += g + wk + wm;
        }
        break;
    default:
        lgASSERT(false);
        return;
    }
    for (float& w : set.vWeights)
        w *= 1.0f / sum;
}

bool PlanarParameterization::Parameterize_OneRing()
{
    for (ParamVertex& record : m_vVertexInfo)
        ComputeOneRingWeights(record.neighbours);
    if (!ComputeBoundaryUVs())
        return false;
    std::vector<double> vU, vV;
    if (!Solve_FixBoundary(vU, vV)) {
        ParamDebugPrint("Solve_FixBoundary failed in PlanarParameterization::Parameterize_OneRing() !\n");
        return false;
    }
    StoreResult(vU, vV);
    return true;
}

bool PlanarParameterization::Solve_FixBoundary(std::vector<double>& vU, std::vector<double>& vV)
{
    const int n = int(m_vVertexInfo.size());
    if (n == 0)
        return false;
    std::vector<char> fixed(std::size_t(n), 0);
    Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(n, 2);
    for (const BoundaryLoop& loop : m_boundaryInfo.vBoundaryLoops)
        for (std::size_t j = 0; j < loop.vVertices.size() && j < loop.vUVs.size(); ++j) {
            const int r = RecordIndex(loop.vVertices[j]);
            if (r < 0)
                return false;
            fixed[std::size_t(r)] = 1;
            rhs(r, 0) = loop.vUVs[j].X();
            rhs(r, 1) = loop.vUVs[j].Y();
        }
    std::vector<Eigen::Triplet<double, int>> triplets;
    for (int r = 0; r < n; ++r) {
        triplets.emplace_back(r, r, 1.0);
        if (fixed[std::size_t(r)])
            continue;
        const NeighbourSet& set = m_vVertexInfo[std::size_t(r)].neighbours;
        for (std::size_t i = 0; i < set.vNeighbours.size() && i < set.vWeights.size(); ++i) {
            const int t = RecordIndex(set.vNeighbours[i]);
            if (t < 0)
                return false;
            triplets.emplace_back(r, t, -double(set.vWeights[i]));
        }
    }
    ParamSparseMatrix A(n, n);
    A.setFromTriplets(triplets.begin(), triplets.end());
    A.makeCompressed();
    if (check_for_nan_inf(A))
        return false;
    Eigen::SparseLU<ParamSparseMatrix> lu;
    lu.compute(A);
    if (lu.info() != Eigen::Success)
        return false;
    const Eigen::MatrixXd x = lu.solve(rhs);
    if (lu.info() != Eigen::Success || !x.allFinite())
        return false;
    vU.assign(x.col(0).data(), x.col(0).data() + n);
    vV.assign(x.col(1).data(), x.col(1).data() + n);
    return true;
}

float PlanarParameterization::ReproductionError2D(const NeighbourSet& set) const
{
    Vector2f sum(0, 0);
    for (std::size_t i = 0; i < set.vWeights.size() && i < set.vLocalUVInitial.size(); ++i)
        sum += set.vLocalUVInitial[i] * set.vWeights[i];
    return sum.Length();
}

float PlanarParameterization::ReproductionError3D(const NeighbourSet& set) const
{
    Vector3f sum(0, 0, 0), Pc;
    for (std::size_t i = 0; i < set.vWeights.size() && i < set.vNeighbours.size(); ++i) {
        Vector3f p;
        GetVertexPosition(set.vNeighbours[i], p);
        sum += p * set.vWeights[i];
    }
    GetVertexPosition(set.nCenterVertex, Pc);
    return (sum - Pc).Length();
}

} // namespace gsk
