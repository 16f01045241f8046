// Boundary vertices, edges, spans, cut loops, bounds, edge statistics and
// loop correspondences of a mesh.

#include "sculpt/libgeometry/mesh_processing/MeshBoundaryQueries.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using gsk::Vector3f;
using gsk::VFTriangleMesh;

namespace MeshUtils {

namespace {

float SquaredDistance(const VFTriangleMesh& meshA, unsigned a, const VFTriangleMesh& meshB, unsigned b)
{
    Vector3f pa, pb;
    meshA.GetVertex(a, pa);
    meshB.GetVertex(b, pb);
    return (pa - pb).SquaredLength();
}

// The spans of one partly covered loop, in order of their first position,
// the run through position 0 last.
void CutIntoSpans(const std::vector<unsigned>& vLoop, const std::vector<bool>& vMarked,
                  std::vector<std::vector<unsigned>>& vSpans)
{
    const std::size_t n = vLoop.size();
    std::size_t i = 0;
    while (i < n && vMarked[i])
        ++i; // these belong to the run through position 0
    bool bLastPass = false;
    while (!bLastPass) {
        while (!vMarked[i]) {
            if (++i == n) {
                i = 0;
                bLastPass = true;
            }
        }
        std::vector<unsigned> vSpan;
        while (vMarked[i]) {
            vSpan.push_back(vLoop[i]);
            if (++i == n) {
                i = 0;
                bLastPass = true;
            }
        }
        vSpans.push_back(std::move(vSpan));
    }
}

} // namespace

void FindBoundaryVertices(const VFTriangleMesh& mesh, std::vector<unsigned>& vVertices)
{
    std::vector<unsigned> vFound;
    for (unsigned e : mesh.Edges())
        if (mesh.IsBoundaryEdge(e)) {
            unsigned v[2];
            mesh.GetEdge(e, v);
            vFound.insert(vFound.end(), v, v + 2);
        }
    std::sort(vFound.begin(), vFound.end());
    vFound.erase(std::unique(vFound.begin(), vFound.end()), vFound.end());
    vVertices.insert(vVertices.end(), vFound.begin(), vFound.end());
}

void FindBoundaryEdges(const VFTriangleMesh& mesh, std::vector<std::pair<unsigned, unsigned>>& vEdges)
{
    for (unsigned e : mesh.Edges())
        if (mesh.IsBoundaryEdge(e)) {
            unsigned v[2];
            mesh.GetEdge(e, v);
            vEdges.emplace_back(v[0], v[1]);
        }
}

void FindBoundarySpans(const VFTriangleMesh& mesh, const std::vector<unsigned>& vVertexList,
                       std::vector<std::vector<unsigned>>& vSpans, std::vector<std::vector<unsigned>>& vWholeLoops)
{
    std::vector<std::vector<unsigned>> vLoops;
    FindBoundaryLoops(mesh, vLoops);
    for (const std::vector<unsigned>& vLoop : vLoops) {
        std::vector<bool> vMarked(vLoop.size());
        std::size_t nMarked = 0;
        for (std::size_t j = 0; j < vLoop.size(); ++j) {
            vMarked[j] = std::find(vVertexList.begin(), vVertexList.end(), vLoop[j]) != vVertexList.end();
            nMarked += vMarked[j] ? 1 : 0;
        }
        if (nMarked == vLoop.size())
            vWholeLoops.push_back(vLoop);
        else if (nMarked > 0)
            CutIntoSpans(vLoop, vMarked, vSpans);
    }
}

void FindCutBoundaryLoops(const VFTriangleMesh& baseMesh, const VFTriangleMesh& subMesh, const gsk::IDMap& vertexMap,
                          std::vector<std::vector<unsigned>>& vLoops, unsigned markID)
{
    std::vector<std::vector<unsigned>> vSubLoops;
    FindBoundaryLoops(subMesh, vSubLoops);
    for (const std::vector<unsigned>& vLoop : vSubLoops) {
        for (unsigned v : vLoop) {
            const unsigned vBase = vertexMap.GetInverseMapping(v);
            // A vertex without a counterpart is not on the base boundary either.
            if (vBase == markID || !baseMesh.IsVertex(vBase) || !baseMesh.IsBoundaryVertex(vBase)) {
                vLoops.push_back(vLoop);
                break;
            }
        }
    }
}

void GetBoundaryBounds(const VFTriangleMesh& mesh, gsk::Box3f& box)
{
    bool bFirst = true;
    for (unsigned v : mesh.Vertices()) {
        if (!mesh.IsBoundaryVertex(v))
            continue;
        Vector3f p;
        mesh.GetVertex(v, p);
        if (bFirst) {
            box = gsk::Box3f{{p[0], p[1], p[2]}, {p[0], p[1], p[2]}};
            bFirst = false;
        } else {
            gsk::BoxContain(box, p);
        }
    }
}

float GetBoundaryEdgeLengthStats(const VFTriangleMesh& mesh, float& fMin, float& fMax, float& fMean)
{
    fMax = 0;
    fMin = FLT_MAX;
    double dSum = 0;
    int nCount = 0;
    for (unsigned e : mesh.Edges()) {
        if (!mesh.IsBoundaryEdge(e))
            continue;
        Vector3f p[2];
        mesh.GetEdge(e, p);
        const float dx = p[1][0] - p[0][0], dy = p[1][1] - p[0][1], dz = p[1][2] - p[0][2];
        const float fLength = float(std::sqrt(double((dy * dy + dx * dx) + dz * dz)));
        if (fMin > fLength)
            fMin = fLength;
        if (fLength > fMax)
            fMax = fLength;
        dSum += fLength;
        ++nCount;
    }
    fMean = float(dSum / double(nCount));
    return fMean;
}

void GetBoundaryLoopMaps(const VFTriangleMesh& meshA, const std::vector<std::vector<unsigned>>& vLoopsA,
                         const VFTriangleMesh& meshB, const std::vector<std::vector<unsigned>>& vLoopsB,
                         std::vector<gsk::BoundaryLoopMap>& vMaps, float fTolerance)
{
    const float fTol2 = fTolerance * fTolerance;
    const bool bSameMesh = &meshA == &meshB;
    for (std::size_t i = 0; i < vLoopsA.size(); ++i) {
        const std::vector<unsigned>& A = vLoopsA[i];
        for (std::size_t j = 0; j < vLoopsB.size(); ++j) {
            const std::vector<unsigned>& B = vLoopsB[j];
            const std::size_t n = A.size();
            // Loops of fewer than two vertices have no direction to test.
            if ((bSameMesh && i == j) || n != B.size() || n < 2)
                continue;
            std::size_t d = n;
            float fBest = 9999999.0f;
            for (std::size_t k = 0; k < n; ++k) {
                const float f = SquaredDistance(meshA, A[0], meshB, B[k]);
                if (f < fBest && f < fTol2) {
                    fBest = f;
                    d = k;
                }
            }
            if (d == n)
                continue;
            gsk::BoundaryLoopMap map;
            map.nLoopA = std::uint32_t(i);
            map.nLoopB = std::uint32_t(j);
            map.vLoopB.push_back(B[d]);
            const std::size_t l = (d + 1) % n;
            if (SquaredDistance(meshA, A[1], meshB, B[l]) < fTol2) {
                for (std::size_t k = l; map.vLoopB.size() < n; k = (k + 1) % n)
                    map.vLoopB.push_back(B[k]);
            } else if (SquaredDistance(meshA, A[n - 1], meshB, B[l]) < fTol2) {
                for (std::size_t k = d == 0 ? n - 1 : d - 1; map.vLoopB.size() < n; k = k == 0 ? n - 1 : k - 1)
                    map.vLoopB.push_back(B[k]);
            } else {
                gsk::lgDebugPrint("Correspondence search failed in MeshUtils::GetBoundaryLoopMaps\n");
                continue;
            }
            map.vLoopA = A;
            vMaps.push_back(std::move(map));
        }
    }
}

} // namespace MeshUtils
