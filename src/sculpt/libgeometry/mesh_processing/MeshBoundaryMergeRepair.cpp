// After the join steps: partners for first-loop vertices that no vertex of
// the second loop chose, and edge-length statistics along the loops.

#include "sculpt/libgeometry/mesh_processing/MeshBoundaryMerge.h"

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>

namespace gsk {
namespace {

constexpr unsigned kInvalid = IMesh::InvalidID;

Vector3f PositionOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

void RepairPair(MergeLoopPair& pair)
{
    MergeLoop& A = pair.Loop1;
    MergeLoop& B = pair.Loop2;
    const std::vector<unsigned>& a = A.vCurrentLoop;
    const std::vector<unsigned>& b = B.vCurrentLoop;
    const std::size_t n = a.size();
    std::vector<int> nearB(n, 0);
    for (std::size_t j = 0; j < n; ++j) {
        Vector3f p;
        FindNearestLoopVertex(PositionOf(*A.pMesh, a[j]), *B.pMesh, b, p, nearB[j]);
    }
    BitSet chosen(n);
    for (unsigned v : b) {
        Vector3f p;
        int nIndex = 0;
        FindNearestLoopVertex(PositionOf(*B.pMesh, v), *A.pMesh, a, p, nIndex);
        chosen.Set(std::size_t(nIndex));
    }
    std::list<unsigned> newB(b.begin(), b.end());
    for (std::size_t j = 0; j < n; ++j) {
        if (chosen.Test(j))
            continue;
        DebugPrintf("[ExplicitlyFixMergeFailures] found bad vtx on loop %s at %d\n", "A", int(j));
        const int prev = nearB[(j + n - 1) % n], cur = nearB[j], next = nearB[(j + 1) % n];
        DebugPrintf("      seq is %d %d %d\n", prev, cur, next);
        const Vector3f p = PositionOf(*A.pMesh, a[j]);
        unsigned h = kInvalid;
        if (cur == prev || cur == next) {
            const unsigned u = b[std::size_t(prev)], w = b[std::size_t(next)];
            if (u == w)
                continue;
            const unsigned e = B.pMesh->FindEdge(u, w);
            if (e == kInvalid)
                continue;
            unsigned groups[2], extras[2];
            B.pMesh->GetEdgeGroups(e, groups, extras);
            const unsigned m = B.pMesh->AppendVertex(p);
            const unsigned t = B.pMesh->AppendTriangle(u, w, m, groups[0], extras[0]);
            B.pMesh->SetTriangleGroup(t, groups[0]);
            B.pMesh->SetNormal(m, B.pMesh->GetTriNormal(t));
            newB.insert(std::find(newB.begin(), newB.end(), u), m);
            h = m;
        } else {
            h = b[std::size_t(cur)];
            B.pMesh->SetVertex(h, p);
        }
        if (h == kInvalid)
            continue;
        Vector3f q = (PositionOf(*B.pMesh, h) + p) * 0.5f;
        for (int k = 0; k < 4; ++k) {
            unsigned tID = kInvalid;
            Vector3f r;
            if (B.pProjectSurf && B.pProjectSurf->FindNearestTriangle(q, r, tID))
                q = r;
            if (A.pProjectSurf && A.pProjectSurf->FindNearestTriangle(q, r, tID))
                q = r;
        }
        A.pMesh->SetVertex(a[j], q);
        B.pMesh->SetVertex(h, q);
    }
    B.vCurrentLoop.assign(newB.begin(), newB.end());
}

} // namespace

void MeshBoundaryMerge::ExplicitlyFixMergeFailures()
{
    for (MergeLoopPair& pair : m_vPairs) {
        // Nothing to compare against an empty loop.
        if (pair.Loop1.vCurrentLoop.size() == pair.Loop2.vCurrentLoop.size() || pair.Loop1.vCurrentLoop.empty() ||
            pair.Loop2.vCurrentLoop.empty())
            continue;
        RepairPair(pair);
    }
}

double MeshBoundaryMerge::GetLoopEdgeStatistics(double& fMin, double& fMax, double& fMean, double& fVariance) const
{
    fMin = DBL_MAX;
    fMax = 0;
    fMean = 0;
    fVariance = 0;
    std::vector<double> lengths;
    for (const MergeLoopPair& pair : m_vPairs)
        for (const MergeLoop* pLoop : {&pair.Loop1, &pair.Loop2}) {
            const auto& loop = pLoop->vCurrentLoop;
            for (std::size_t k = 0; k < loop.size(); ++k) {
                const Vector3f d =
                    PositionOf(*pLoop->pMesh, loop[(k + 1) % loop.size()]) - PositionOf(*pLoop->pMesh, loop[k]);
                const double l = double(std::sqrt(d.SquaredLength()));
                fMin = std::min(fMin, l);
                fMax = std::max(fMax, l);
                lengths.push_back(l);
            }
        }
    double fSum = 0;
    for (double l : lengths)
        fSum += l;
    fMean = fSum / double(lengths.size());
    double fSq = 0;
    for (double l : lengths)
        fSq += (l - fMean) * (l - fMean);
    fVariance = fSq / double(lengths.size());
    return std::sqrt(fVariance);
}

} // namespace gsk
