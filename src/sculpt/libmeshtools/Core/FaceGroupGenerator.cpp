#include "sculpt/libmeshtools/Core/FaceGroupGenerator.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/FaceGroupChange.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/FaceGroupGenerator";
constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr unsigned kVisitedBit = 21;
constexpr float kHardLimit = 0.6108589f; // about 35 degrees
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

Vector3f UnitOrMax(const Vector3f& v)
{
    const float fLength = v.Length();
    return fLength > 0 ? v / fLength : Vector3f(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
}

std::vector<unsigned> Neighbours(const VFTriangleMesh& mesh, unsigned t)
{
    std::vector<unsigned> v;
    mesh.GetTriNeighbourTris(t, v);
    return v;
}

// Per-triangle measures of the edge-length test.
struct TriangleStats {
    std::vector<float> vArea, vMinEdge, vMaxEdge;
    std::vector<Vector3f> vSmoothNormal, vCentroid;

    void Initialize(const VFTriangleMesh& mesh)
    {
        const unsigned n = mesh.GetMaxTriangleID();
        vArea.assign(n, 0), vMinEdge.assign(n, 0), vMaxEdge.assign(n, 0);
        vSmoothNormal.assign(n, Vector3f(0, 0, 0)), vCentroid.assign(n, Vector3f(0, 0, 0));
        for (unsigned t : mesh.Triangles())
            vSmoothNormal[t] = mesh.GetTriNormal(t);
        std::vector<Vector3f> vMean(n);
        for (int nPass = 0; nPass < 2; ++nPass) {
            for (unsigned t : mesh.Triangles()) {
                Vector3f vSum(0, 0, 0);
                float fAreaSum = 0;
                for (unsigned u : Neighbours(mesh, t)) {
                    if (!mesh.IsTriangle(u))
                        continue;
                    const float a = Area(mesh, u);
                    vSum += a * vSmoothNormal[u];
                    fAreaSum += a;
                }
                vMean[t] = UnitOrMax(fAreaSum > 0 ? vSum / fAreaSum : vSmoothNormal[t]);
            }
            for (unsigned t : mesh.Triangles())
                vSmoothNormal[t] = UnitOrMax(vSmoothNormal[t] + 0.04f * (vSmoothNormal[t] - vMean[t]));
        }
        for (unsigned t : mesh.Triangles()) {
            Vector3f v[3];
            mesh.GetTriVertices(t, v);
            vArea[t] = Area(mesh, t);
            const float e[3] = {(v[1] - v[0]).Length(), (v[2] - v[1]).Length(), (v[0] - v[2]).Length()};
            vMinEdge[t] = std::min({e[0], e[1], e[2]});
            vMaxEdge[t] = std::max({e[0], e[1], e[2]});
            vCentroid[t] = (v[0] + v[1] + v[2]) / 3.0f;
        }
    }

    static float Area(const VFTriangleMesh& mesh, unsigned t)
    {
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        return 0.5f * (v[1] - v[0]).Cross(v[2] - v[0]).Length();
    }
};

class PairTest
{
public:
    PairTest(const VFTriangleMesh& mesh, float fCosThreshold, float fRatio, bool bEdgeLength)
        : m_mesh(mesh), m_fCos(fCosThreshold), m_fRatio(fRatio), m_bEdgeLength(bEdgeLength)
    {
        if (bEdgeLength)
            m_stats.Initialize(mesh);
    }
    bool Reassigns() const { return m_bEdgeLength; }
    void SetCurrentTriangle(unsigned t) { m_vNormal = m_mesh.GetTriNormal(t); }

    bool AcceptNeighbour(unsigned c, unsigned f) const
    {
        const float d = m_vNormal.Dot(m_mesh.GetTriNormal(f));
        if (!m_bEdgeLength)
            return d > m_fCos;
        if (d <= std::cos(kHardLimit))
            return false;
        if (d == 1.0f)
            return true;
        const float Mc = m_stats.vMaxEdge[c], Mf = m_stats.vMaxEdge[f];
        const float r = std::fabs(Mc - Mf) / (Mf + Mc);
        if (r > 0.67f)
            return false;
        return d >= m_fCos || r < m_fRatio;
    }

    float ReassignCost(unsigned t, unsigned u) const
    {
        if (m_stats.vSmoothNormal.empty())
            return 0.0f;
        const float d = m_stats.vSmoothNormal[t].Dot(m_stats.vSmoothNormal[u]);
        if (d <= std::cos(kHardLimit))
            return 10.0f;
        const auto& A = m_stats.vArea;
        const auto& m = m_stats.vMinEdge;
        const auto& M = m_stats.vMaxEdge;
        return std::fabs(M[t] - M[u]) * m_fRatio / (M[u] + M[t]) + 0.5f * std::fabs(A[t] - A[u]) / std::max(A[t], A[u]) +
               0.5f * std::fabs(m[t] - m[u]) / (m[u] + m[t]) + 0.25f * (1.0f - d) +
               3.0f * (m_stats.vCentroid[t] - m_stats.vCentroid[u]).Length() / (m[u] + m[t]);
    }

    const TriangleStats& Stats() const { return m_stats; }

private:
    const VFTriangleMesh& m_mesh;
    float m_fCos;
    float m_fRatio;
    bool m_bEdgeLength;
    TriangleStats m_stats;
    Vector3f m_vNormal{0, 0, 0};
};

bool IsSmall(const FaceGroup& group, const VFTriangleMesh& mesh, float fMeanArea)
{
    if (group.vTriangles.size() < 2)
        return true;
    if (group.vTriangles.size() > 10)
        return false;
    float fArea = 0;
    for (unsigned t : group.vTriangles)
        fArea += TriangleStats::Area(mesh, t);
    return fArea < 3.0f * fMeanArea;
}

void Generate(VFTriangleMesh& mesh, FaceGroupGenerator& generator, std::vector<boost::shared_ptr<FaceGroup>>& groups,
              PairTest& test)
{
    std::set<unsigned> U;
    for (unsigned t : mesh.Triangles())
        U.insert(t);
    std::vector<std::uint32_t> G(mesh.GetMaxTriangleID(), kInvalid);
    std::map<std::uint32_t, boost::shared_ptr<FaceGroup>> byID;
    const bool bAllocated = mesh.ReserveTriangleFlagBit(kVisitedBit);
    lgASSERT(bAllocated);
    mesh.ClearTriangleFlagBit(kVisitedBit);
    double dTotalArea = 0;
    for (unsigned t : U)
        dTotalArea += TriangleStats::Area(mesh, t);
    const float fMeanArea = mesh.GetMaxTriangleID() ? float(dTotalArea / mesh.GetMaxTriangleID()) : 0.0f;
    auto flagged = [&mesh](unsigned t) { return ((mesh.GetTriangleFlags(t) >> kVisitedBit) & 1u) != 0; };

    std::vector<unsigned> vOrphans, vOrphanOrigins;
    while (!U.empty()) {
        auto pGroup = boost::make_shared<FaceGroup>();
        pGroup->nGroupID = generator.AllocateGroupID();
        const unsigned seed = *U.begin();
        U.erase(U.begin());
        pGroup->vTriangles.push_back(seed);
        G[seed] = pGroup->nGroupID;
        mesh.SetTriangleFlag(seed, kVisitedBit);
        std::vector<unsigned> stack{seed};
        while (!stack.empty()) {
            const unsigned c = stack.back();
            stack.pop_back();
            test.SetCurrentTriangle(c);
            for (unsigned f : Neighbours(mesh, c)) {
                if (f == kInvalid || !U.count(f) || flagged(f))
                    continue;
                if (test.AcceptNeighbour(c, f)) {
                    pGroup->vTriangles.push_back(f);
                    G[f] = pGroup->nGroupID;
                    U.erase(f);
                    stack.push_back(f);
                    mesh.SetTriangleFlag(f, kVisitedBit);
                }
            }
        }
        if (test.Reassigns() && IsSmall(*pGroup, mesh, fMeanArea)) {
            for (unsigned t : pGroup->vTriangles) {
                vOrphans.push_back(t);
                vOrphanOrigins.push_back(G[t]);
                G[t] = kInvalid;
            }
            pGroup->vTriangles.clear();
        }
        groups.push_back(pGroup);
        byID[pGroup->nGroupID] = pGroup;
    }
    if (test.Reassigns()) {
        for (std::size_t i = 0; i < vOrphans.size(); ++i) {
            const unsigned o = vOrphans[i];
            if (G[o] != kInvalid)
                continue;
            test.SetCurrentTriangle(o);
            std::uint32_t nTarget = vOrphanOrigins[i];
            float fBest = 3.4028235e38f;
            for (unsigned u : Neighbours(mesh, o)) {
                if (u == kInvalid || G[u] == kInvalid)
                    continue;
                const float fCost = test.ReassignCost(o, u);
                if (fCost > 9.0f || !(fCost < fBest))
                    continue;
                fBest = fCost;
                nTarget = G[u];
            }
            byID[nTarget]->vTriangles.push_back(o);
            G[o] = nTarget;
        }
    }
    if (bAllocated)
        mesh.ReleaseTriangleFlagBit(kVisitedBit);
}

} // namespace

void FaceGroupGenerator::SetSurface(GSurface* pSurface)
{
    m_pSurface = pSurface;
    m_bComputed = false;
}

void FaceGroupGenerator::SetMode(std::uint32_t nMode)
{
    m_nMode = nMode;
    Invalidate();
}

void FaceGroupGenerator::SetAngle(float fDegrees)
{
    m_fAngle = std::clamp(fDegrees, 0.0f, 90.0f);
    Invalidate();
}

void FaceGroupGenerator::SetRatio(float fRatio)
{
    m_fRatio = std::clamp(fRatio, 0.0f, 0.5f);
    Invalidate();
}

void FaceGroupGenerator::Invalidate()
{
    m_vGroups.clear();
    m_bComputed = false;
    m_nNextPoolIndex = 0;
}

std::uint32_t FaceGroupGenerator::AllocateGroupID()
{
    if (m_nNextPoolIndex < m_vGroupIDPool.size())
        return m_vGroupIDPool[m_nNextPoolIndex++];
    const std::uint32_t nID = m_pSurface->Mesh().AllocateGroupID();
    m_vGroupIDPool.push_back(nID);
    ++m_nNextPoolIndex;
    return nID;
}

bool FaceGroupGenerator::Compute()
{
    if (m_bComputed)
        return true;
    if (!m_pSurface)
        return false;
    const float fRadians = m_fAngle * kDegreesToRadians;
    if (m_nMode == OpeningAngleMode)
        GenerateByOpeningAngle(fRadians);
    else
        GenerateByEdgeLength(fRadians, m_fRatio);
    m_bComputed = !m_vGroups.empty();
    return m_bComputed;
}

bool FaceGroupGenerator::ApplyGroups(FaceGroupChange& change)
{
    if (!Compute())
        return false;
    for (const auto& pGroup : m_vGroups)
        change.RecordGroups(m_pSurface->Mesh(), pGroup->vTriangles, pGroup->nGroupID);
    return true;
}

void FaceGroupGenerator::GenerateByOpeningAngle(float fAngleRadians)
{
    PairTest test(m_pSurface->Mesh(), std::cos(fAngleRadians), 0.0f, false);
    m_vGroups.clear();
    Generate(m_pSurface->Mesh(), *this, m_vGroups, test);
}

void FaceGroupGenerator::GenerateByEdgeLength(float fAngleRadians, float fRatio)
{
    PairTest test(m_pSurface->Mesh(), std::cos(fAngleRadians), fRatio, true);
    m_vGroups.clear();
    Generate(m_pSurface->Mesh(), *this, m_vGroups, test);
}

} // namespace gsk
