#include "sculpt/libgeometry/mesh_processing/HolePatchRepair.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/EdgeFlipOptimizer.h"
#include "sculpt/libgeometry/mesh_processing/HoleFillVectors.h"
#include "sculpt/libgeometry/mesh_processing/HolePatchCollapse.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>

namespace gsk {
namespace HolePatch {
namespace {

using HoleFillVectors::FastNormalise;
using HoleFillVectors::Normalised;
using HoleFillVectors::PositionOf;

constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr std::size_t kMinimaxLimit = 1000;
constexpr int kMaxPasses = 4;
constexpr int kMaxFlattenPasses = 25;

// Neighbours across the three edges (InvalidID across an open edge).
void Neighbours(const VFTriangleMesh& mesh, unsigned t, unsigned vNbrs[3])
{
    mesh.GetTriNeighbours(t, vNbrs);
}

bool IsWrong(const VFTriangleMesh& patch, unsigned t, const std::vector<Vector3f>& bdry_norm)
{
    const Vector3f n = patch.GetTriNormal(t);
    const unsigned* c = patch.GetTriangle(t);
    for (int j = 0; j < 3; ++j)
        if (c[j] < bdry_norm.size() && patch.IsBoundaryVertex(c[j]) && n.Dot(bdry_norm[c[j]]) < -0.5f)
            return true;
    return false;
}

// The loop reversed where needed so that a fan over it has the winding of
// the patch around it: across a remaining triangle the loop edge runs the
// other way; along the hole's own boundary it runs with the chain.
void OrientLikePatch(const VFTriangleMesh& patch, std::size_t n, std::vector<unsigned>& vLoop)
{
    const std::size_t m = vLoop.size();
    for (std::size_t k = 0; k < m; ++k) {
        const unsigned a = vLoop[k], b = vLoop[(k + 1) % m];
        const unsigned e = patch.FindEdge(a, b);
        if (e == kInvalid)
            continue;
        unsigned tris[2];
        patch.GetEdgeTriPair(e, tris);
        if (tris[0] == kInvalid)
            continue;
        if (patch.HasDirectedEdge(tris[0], a, b))
            std::reverse(vLoop.begin(), vLoop.end());
        return;
    }
    for (std::size_t k = 0; k < m; ++k) {
        const unsigned a = vLoop[k], b = vLoop[(k + 1) % m];
        if (a < n && b < n && (b == (a + 1) % n || a == (b + 1) % n)) {
            if (a == (b + 1) % n)
                std::reverse(vLoop.begin(), vLoop.end());
            return;
        }
    }
}

// Fills one region loop in a mesh of its own and appends it to the patch:
// the loop's vertices are the patch's, every other vertex gets a new ID.
void RefillRegion(VFTriangleMesh& patch, const std::vector<unsigned>& vLoop, const std::vector<Vector3f>& vPositions,
                  const std::vector<Vector3f>& vNormals, float h)
{
    VFTriangleMesh refill;
    float L = 0;
    const unsigned centre = SimpleHoleFiller::BuildFanPatch(vPositions, vNormals, vLoop, refill, L);
    if (vLoop.size() < kMinimaxLimit && SimpleHoleFiller::MinimaxTriangulate(refill, vLoop, vNormals, nullptr)) {
        refill.RemoveVertex(centre);
        for (int i = 0; i < kMaxFlattenPasses && SimpleHoleFiller::FlattenFlipPass(refill, &vNormals); ++i) {
        }
    } else {
        SimpleHoleFiller::RefineUniform(refill, 1.3333334f * h, 5);
        ParallelUtils::EstimateNormals(&refill);
        CollapsePatch(refill, &vNormals, false);
    }
    std::map<unsigned, unsigned> idMap;
    for (unsigned v : vLoop)
        idMap[v] = v;
    for (unsigned v : refill.Vertices())
        if (!idMap.count(v)) {
            Vector3f p, nrm;
            refill.GetVertex(v, p, &nrm);
            idMap[v] = patch.AppendVertex(p, &nrm);
        }
    for (unsigned t : refill.Triangles()) {
        const unsigned* c = refill.GetTriangle(t);
        patch.AppendTriangle(idMap[c[0]], idMap[c[1]], idMap[c[2]]);
    }
}

} // namespace

bool FindWrongNormalTriangles(SimpleHoleFiller&, const VFTriangleMesh& patch, const std::vector<unsigned>& vChain,
                              const std::vector<Vector3f>& bdry_norm, std::set<unsigned>& vWrong)
{
    vWrong.clear();
    std::deque<unsigned> queue;
    std::vector<unsigned> vTris;
    for (unsigned v : vChain) {
        if (!patch.IsVertex(v) || patch.GetTriangleCount(v) != 1)
            continue;
        vTris.clear();
        patch.GetVtxTriangles(v, vTris, false);
        if (!vTris.empty() && IsWrong(patch, vTris[0], bdry_norm) && vWrong.insert(vTris[0]).second)
            queue.push_back(vTris[0]);
    }
    if (vWrong.empty())
        return false;
    auto grow = [&](bool bTestWrong) {
        while (!queue.empty()) {
            const unsigned t = queue.front();
            queue.pop_front();
            unsigned vNbrs[3];
            Neighbours(patch, t, vNbrs);
            for (unsigned u : vNbrs)
                if (u != kInvalid && patch.IsTriangle(u) && !vWrong.count(u) &&
                    (!bTestWrong || IsWrong(patch, u, bdry_norm))) {
                    vWrong.insert(u);
                    queue.push_back(u);
                }
        }
    };
    grow(true);

    std::vector<std::vector<unsigned>> vComponents;
    MeshUtils::FindConnectedComponents(patch, vWrong, vComponents);
    if (vComponents.size() > 1) {
        const std::size_t n = vChain.size();
        std::vector<unsigned> vSeeds;
        for (const auto& component : vComponents) {
            std::vector<std::pair<unsigned, unsigned>> vPairs; // (edge, triangle)
            for (unsigned t : component) {
                unsigned vNbrs[3], vEdges[3];
                Neighbours(patch, t, vNbrs);
                patch.GetTriEdges(t, vEdges);
                for (int j = 0; j < 3; ++j)
                    if (vNbrs[j] != kInvalid && patch.IsTriangle(vNbrs[j]) && !vWrong.count(vNbrs[j]))
                        vPairs.push_back({vEdges[j], t});
            }
            if (vPairs.size() == 2) {
                std::size_t best = 0;
                std::size_t bestH = SIZE_MAX;
                for (std::size_t i = 0; i < 2; ++i) {
                    unsigned ev[2];
                    patch.GetEdgeV(vPairs[i].first, ev);
                    const unsigned a = std::min(ev[0], ev[1]), b = std::max(ev[0], ev[1]);
                    std::size_t hh = b - a;
                    if (hh <= n && n - hh <= hh)
                        hh = n - hh;
                    if (hh < bestH) {
                        bestH = hh;
                        best = i;
                    }
                }
                vSeeds.push_back(vPairs[best].second);
            } else if (vPairs.size() >= 3) {
                for (unsigned t : component)
                    vWrong.erase(t);
            }
        }
        for (unsigned t : vSeeds)
            queue.push_back(t);
        grow(false);
    }
    return true;
}

bool FindBadRegions(SimpleHoleFiller& filler, VFTriangleMesh& patch, const std::vector<Vector3f>& bdry_norm,
                    const std::vector<unsigned>& vChain, std::vector<unsigned>& vBadTriangles,
                    std::vector<std::vector<unsigned>>& vRegionLoops)
{
    std::set<unsigned> bad;
    if (!FindWrongNormalTriangles(filler, patch, vChain, bdry_norm, bad))
        return false;
    struct Frontier {
        unsigned eID;
        unsigned tBad;
    };
    std::vector<Frontier> vFrontier;
    for (unsigned t : bad) {
        unsigned vNbrs[3], vEdges[3];
        Neighbours(patch, t, vNbrs);
        patch.GetTriEdges(t, vEdges);
        for (int j = 0; j < 3; ++j)
            if (vNbrs[j] != kInvalid && patch.IsTriangle(vNbrs[j]) && !bad.count(vNbrs[j])) {
                vFrontier.push_back({vEdges[j], t});
                break;
            }
    }
    std::vector<unsigned char> visited;
    for (const Frontier& f : vFrontier) {
        visited.assign(patch.GetMaxTriangleID(), 0);
        unsigned ev[2];
        patch.GetEdgeV(f.eID, ev);
        const Vector3f p0 = PositionOf(patch, ev[0]), p1 = PositionOf(patch, ev[1]);
        const Vector3f M = (p0 + p1) * 0.5f;
        // The bad region behind the edge: its vertices' mean direction and
        // reach from the edge's midpoint.
        Vector3f D(0, 0, 0);
        float d2 = 0;
        std::set<unsigned> vertices;
        std::deque<unsigned> queue{f.tBad};
        visited[f.tBad] = 1;
        while (!queue.empty()) {
            const unsigned t = queue.front();
            queue.pop_front();
            const unsigned* c = patch.GetTriangle(t);
            for (int j = 0; j < 3; ++j)
                if (vertices.insert(c[j]).second) {
                    const Vector3f w = PositionOf(patch, c[j]) - M;
                    D += w;
                    d2 = std::max(d2, w.SquaredLength());
                }
            unsigned vNbrs[3];
            Neighbours(patch, t, vNbrs);
            for (unsigned u : vNbrs)
                if (u != kInvalid && bad.count(u) && !visited[u]) {
                    visited[u] = 1;
                    queue.push_back(u);
                }
        }
        D = Normalised(D);
        const Vector3f C = M + D * std::sqrt(d2);
        const Vector3f e = patch.HasDirectedEdge(f.tBad, ev[0], ev[1]) ? p1 - p0 : p0 - p1;
        const Vector3f R = Normalised(D.Cross(e));
        std::vector<unsigned> vTris;
        for (unsigned p : {ev[0], ev[1]}) {
            vTris.clear();
            patch.GetVtxTriangles(p, vTris, false);
            for (unsigned t : vTris)
                if (patch.IsTriangle(t) && !visited[t]) {
                    bad.insert(t);
                    visited[t] = 1;
                    queue.push_back(t);
                }
        }
        while (!queue.empty()) {
            const unsigned t = queue.front();
            queue.pop_front();
            unsigned vNbrs[3];
            Neighbours(patch, t, vNbrs);
            for (unsigned u : vNbrs) {
                if (u == kInvalid || !patch.IsTriangle(u) || visited[u])
                    continue;
                unsigned shared[3];
                if (patch.GetSharedEdges(t, u, shared) == 0)
                    continue;
                unsigned se[2];
                patch.GetEdgeV(shared[0], se);
                // a -> b runs against u's winding.
                const unsigned a = patch.HasDirectedEdge(u, se[1], se[0]) ? se[0] : se[1];
                const unsigned b = a == se[0] ? se[1] : se[0];
                const Vector3f pa = PositionOf(patch, a), g = PositionOf(patch, b) - pa;
                const Vector3f c0 = PositionOf(patch, se[0]), f1 = PositionOf(patch, se[1]);
                const Vector3f q = c0 + (f1 - c0) * (C - c0).Dot(f1 - c0);
                const Vector3f n = FastNormalise((pa - C).Cross(g));
                if ((q - C).SquaredLength() <= 4.0f * d2 && n.Dot(R) < 0.7f) {
                    bad.insert(u);
                    visited[u] = 1;
                    queue.push_back(u);
                }
            }
        }
    }
    vBadTriangles.assign(bad.begin(), bad.end());
    std::vector<std::vector<unsigned>> vComponents;
    MeshUtils::FindConnectedComponents(patch, bad, vComponents);
    for (const auto& component : vComponents) {
        std::vector<std::vector<unsigned>> vLoops;
        MeshUtils::FindROIBoundaryLoops(patch, std::set<unsigned>(component.begin(), component.end()), vLoops);
        vRegionLoops.insert(vRegionLoops.end(), vLoops.begin(), vLoops.end());
    }
    return true;
}

void RepairBadRegions(SimpleHoleFiller& filler, const std::vector<Vector3f>& bdry_pos,
                      const std::vector<Vector3f>& bdry_norm, const std::vector<unsigned>& vChain, float h,
                      VFTriangleMesh& patch)
{
    const std::size_t n = vChain.size();
    std::size_t limit = n >= 2 ? n - 2 : 0;
    for (int r = 0; r < kMaxPasses; ++r) {
        filler.m_nRepairPass = r;
        std::vector<unsigned> vBad;
        std::vector<std::vector<unsigned>> vLoops;
        if (!FindBadRegions(filler, patch, bdry_norm, vChain, vBad, vLoops))
            break;
        if (vBad.size() >= limit)
            break;
        limit = vBad.size();
        // The hole's own vertices stay even when a region takes all their
        // triangles: they are the patch's seam with the mesh. An extra
        // reference keeps each until its region is filled again.
        std::vector<unsigned> vHeld;
        for (unsigned v : vChain)
            if (patch.IsVertex(v)) {
                patch.IncrementVertexRef(v);
                vHeld.push_back(v);
            }
        for (unsigned t : vBad)
            if (patch.IsTriangle(t))
                patch.RemoveTriangle(t);
        // Positions and normals by vertex ID: the boundary arrays for the
        // hole's vertices, the patch's own data for interior ones.
        std::vector<Vector3f> vPositions(patch.GetMaxVertexID()), vNormals(patch.GetMaxVertexID());
        for (unsigned v : patch.Vertices()) {
            patch.GetVertex(v, vPositions[v], &vNormals[v]);
            if (v < bdry_pos.size() && v < bdry_norm.size()) {
                vPositions[v] = bdry_pos[v];
                vNormals[v] = bdry_norm[v];
            } else if (patch.GetTriangleCount(v) > 0) {
                vNormals[v] = MeshUtils::EstimateVertexNormal(patch, v, 1);
            }
        }
        for (auto& loop : vLoops) {
            OrientLikePatch(patch, n, loop);
            RefillRegion(patch, loop, vPositions, vNormals, h);
            EdgeFlipOptimizer(&patch).Run();
            MeshUtils::EstimateNormals(patch, 1, false, nullptr);
        }
        for (unsigned v : vHeld)
            patch.DecrementVertexRef(v);
        // Interior vertices the removal left without triangles.
        std::vector<unsigned> vLoose;
        for (unsigned v : patch.Vertices())
            if (v >= n && patch.GetTriangleCount(v) == 0)
                vLoose.push_back(v);
        for (unsigned v : vLoose)
            patch.RemoveVertex(v);
    }
}

} // namespace HolePatch
} // namespace gsk
