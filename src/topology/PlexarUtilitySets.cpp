// Triangle sets, one rings and selection repairs of PlexarUtility.
#include "topology/PlexarUtility.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_for_each.h>

#include <cmath>
#include <deque>
#include <map>

namespace Morvik::Topology {

namespace {

using gsk::IMesh;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
constexpr unsigned kInvalid = IMesh::InvalidID;

std::uint32_t Mask(unsigned int nBit) { return 1u << (nBit % 32); }

bool Flagged(const VFTriangleMesh& mesh, unsigned t, unsigned int nBit)
{
    return (mesh.GetTriangleFlags(t) & Mask(nBit)) != 0;
}

double Length(const Vector3f& v)
{
    const float f = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    return std::sqrt(double(f));
}

// Boundary loops of a triangle selection, traced by the mesh utilities along
// the selection's winding. The flag tells whether none of the loop's vertices
// lies on the selection's boundary more than once (in this loop or another).
struct SelectionLoop
{
    std::vector<unsigned> vVertices;
    bool bNoRepeat = true;
};

std::vector<SelectionLoop> SelectionBoundaryLoops(const VFTriangleMesh& mesh, const std::set<unsigned>& vSelection)
{
    std::vector<std::vector<unsigned>> vTraced;
    MeshUtils::FindROIBoundaryLoops(mesh, vSelection, vTraced);
    std::map<unsigned, int> passes;
    for (const std::vector<unsigned>& vLoop : vTraced)
        for (unsigned v : vLoop)
            ++passes[v];
    std::vector<SelectionLoop> loops;
    for (std::vector<unsigned>& vLoop : vTraced) {
        SelectionLoop result;
        for (unsigned v : vLoop)
            if (passes[v] > 1)
                result.bNoRepeat = false;
        result.vVertices = std::move(vLoop);
        loops.push_back(std::move(result));
    }
    return loops;
}

} // namespace

void PlexarUtility::FlagFaces(VFTriangleMesh& mesh, std::vector<unsigned int> vTriangles, unsigned int nBit,
                              bool bClear)
{
    const std::uint32_t mask = Mask(nBit);
    tbb::parallel_for(std::size_t(0), vTriangles.size(), [&](std::size_t i) {
        const unsigned t = vTriangles[i];
        if (!mesh.IsTriangle(t))
            return;
        const std::uint32_t f = mesh.GetTriangleFlags(t);
        mesh.SetTriangleFlags(t, bClear ? (f & ~mask) : (f | mask));
    });
}

void PlexarUtility::RemoveFacesWithFlag(boost::shared_ptr<gsk::GSurface> pSurface, unsigned int nBit)
{
    if (!pSurface)
        return;
    VFTriangleMesh& mesh = pSurface->Mesh();
    std::vector<unsigned> vFlagged;
    for (unsigned t : mesh.Triangles())
        if (Flagged(mesh, t, nBit))
            vFlagged.push_back(t);
    gsk::UVLayerMesh* pLayer = pSurface->GetNumUVLayers() > 0 ? pSurface->GetUVLayerMesh(0, false) : nullptr;
    for (unsigned t : vFlagged) {
        mesh.RemoveTriangle(t);
        if (pLayer)
            pLayer->RemoveTriangle(t);
    }
}

std::unordered_set<unsigned int> PlexarUtility::FindFacesConnectedToNonManifoldVertices(const VFTriangleMesh& mesh,
                                                                                        unsigned int nBit)
{
    std::unordered_set<unsigned int> result;
    for (unsigned t : mesh.Triangles()) {
        if (!Flagged(mesh, t, nBit))
            continue;
        const unsigned* c = mesh.GetTriangle(t);
        if (!mesh.IsBoundaryManifoldVertex(c[0]) || !mesh.IsBoundaryManifoldVertex(c[1]) ||
            !mesh.IsBoundaryManifoldVertex(c[2]))
            result.insert(t);
    }
    return result;
}

unsigned long long PlexarUtility::RemoveFacesConnectedToNonManifoldVertices(VFTriangleMesh& mesh, unsigned int nBit,
                                                                            unsigned int nRepeatLimit)
{
    unsigned long long nTotal = 0;
    unsigned nPass = 0;
    while (true) {
        const auto found = FindFacesConnectedToNonManifoldVertices(mesh, nBit);
        nTotal += found.size();
        for (unsigned t : found)
            mesh.RemoveTriangle(t);
        ++nPass;
        if (found.empty() || nPass > nRepeatLimit)
            break;
    }
    return nTotal;
}

void PlexarUtility::GetConnectedSelection(const VFTriangleMesh& mesh, unsigned int tSeed,
                                          std::set<unsigned int>& vTriangles, unsigned int nBit)
{
    if (tSeed == kInvalid || vTriangles.count(tSeed) || !mesh.IsTriangle(tSeed))
        return;
    std::deque<unsigned> queue{tSeed};
    std::set<unsigned> processed;
    while (!queue.empty()) {
        const unsigned t = queue.front();
        queue.pop_front();
        if (!processed.insert(t).second)
            continue;
        unsigned nbrs[3];
        mesh.GetTriNeighbours(t, nbrs);
        for (unsigned n : nbrs)
            if (n != kInvalid && mesh.IsTriangle(n) && !vTriangles.count(n) && Flagged(mesh, n, nBit)) {
                vTriangles.insert(n);
                queue.push_back(n);
            }
    }
}

void PlexarUtility::GetConnectedSelection(const VFTriangleMesh& mesh, unsigned int vSeed,
                                          std::unordered_set<unsigned int>& vVertices, unsigned int nBit)
{
    if (vSeed == kInvalid || vVertices.count(vSeed))
        return;
    vVertices.insert(vSeed);
    if (!mesh.IsVertex(vSeed))
        return;
    std::deque<unsigned> queue{vSeed};
    std::vector<unsigned> ring, tris;
    while (!queue.empty()) {
        const unsigned v = queue.front();
        queue.pop_front();
        mesh.GetVtxOneRing(v, ring, false);
        for (unsigned n : ring) {
            if (vVertices.count(n))
                continue;
            mesh.GetVtxTriangles(n, tris, false);
            if (std::any_of(tris.begin(), tris.end(), [&](unsigned t) { return Flagged(mesh, t, nBit); })) {
                vVertices.insert(n);
                queue.push_back(n);
            }
        }
    }
}

void PlexarUtility::GetVOneRings(const VFTriangleMesh& mesh, std::vector<unsigned int> vVertices,
                                 std::set<unsigned int>& vTriangles)
{
    std::vector<unsigned> tris;
    for (unsigned v : vVertices)
        if (mesh.IsVertex(v)) {
            mesh.GetVtxTriangles(v, tris, false);
            vTriangles.insert(tris.begin(), tris.end());
        }
}

void PlexarUtility::TrisToOneRing(const VFTriangleMesh& mesh, std::unordered_set<unsigned int>& vTriangles,
                                  std::unordered_set<unsigned int>& vRingTriangles,
                                  std::unordered_set<unsigned int>& vRingVertices)
{
    std::vector<unsigned> tris;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        for (int k = 0; k < 3; ++k) {
            const unsigned v = mesh.GetTriangle(t)[k];
            if (!mesh.IsVertex(v))
                continue;
            mesh.GetVtxTriangles(v, tris, false);
            for (unsigned f : tris)
                if (!vTriangles.count(f)) {
                    vRingTriangles.insert(f);
                    vRingVertices.insert(v);
                }
        }
    }
}

void PlexarUtility::TrisToOneRing(const VFTriangleMesh& mesh, const std::unordered_set<unsigned int>& vTriangles,
                                  std::vector<unsigned int>& vRingTriangles, std::vector<unsigned int>& vRingVertices)
{
    std::unordered_set<unsigned int> input = vTriangles, tris, verts;
    TrisToOneRing(mesh, input, tris, verts);
    vRingTriangles.assign(tris.begin(), tris.end());
    vRingVertices.assign(verts.begin(), verts.end());
}

void PlexarUtility::TrisBoundaryEdges(const VFTriangleMesh& mesh, const ConcurrentSet& vTriangles,
                                      ConcurrentSet& vOutside, ConcurrentSet& vBoundaryEdges)
{
    tbb::parallel_for_each(vTriangles.begin(), vTriangles.end(), [&](unsigned t) {
        if (!mesh.IsTriangle(t))
            return;
        const unsigned* c = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            const unsigned e = mesh.FindEdge(c[k], c[(k + 1) % 3]);
            if (e == kInvalid)
                continue;
            if (mesh.IsBoundaryEdge(e)) {
                vBoundaryEdges.insert(e);
                return;
            }
            unsigned v[2], et[2];
            mesh.GetEdge(e, v, et);
            for (unsigned other : et) {
                if (!mesh.IsTriangle(other))
                    return;
                if (!vTriangles.count(other)) {
                    vBoundaryEdges.insert(e);
                    vOutside.insert(other);
                }
            }
        }
    });
}

void PlexarUtility::IncludeTriangleWithTwoNeighbour(const VFTriangleMesh& mesh, std::set<unsigned int>& vBoundary,
                                                    const std::set<unsigned int>& vSelection,
                                                    std::set<unsigned int>& vOneNeighbour,
                                                    std::set<unsigned int>& vTwoNeighbours)
{
    for (unsigned s : vBoundary) {
        if (!mesh.IsTriangle(s))
            continue;
        unsigned nbrs[3];
        mesh.GetTriNeighbours(s, nbrs);
        for (unsigned p : nbrs) {
            if (p == kInvalid || !mesh.IsTriangle(p))
                continue;
            unsigned q[3];
            mesh.GetTriNeighbours(p, q);
            int nCount = 0;
            for (unsigned n : q)
                if (n != kInvalid && mesh.IsTriangle(n) && (vSelection.count(n) || vOneNeighbour.count(n)))
                    ++nCount;
            if (nCount >= 2 && !vSelection.count(p))
                vTwoNeighbours.insert(p);
            else if (nCount == 1)
                vOneNeighbour.insert(p);
        }
    }
}

void PlexarUtility::RemoveFlippedTriangle(const VFTriangleMesh& mesh, std::set<unsigned int>& vCandidates,
                                          const std::set<unsigned int>&, std::set<unsigned int>& vResult)
{
    for (unsigned t : vCandidates) {
        if (!mesh.IsTriangle(t))
            continue;
        unsigned nbrs[3];
        mesh.GetTriNeighbours(t, nbrs);
        int nValid = 0;
        for (unsigned n : nbrs)
            nValid += n != kInvalid && mesh.IsTriangle(n);
        if (nValid == 1)
            vResult.insert(t);
    }
}

void PlexarUtility::CheckAndFixManifoldBoundariesInSelection(const VFTriangleMesh& mesh,
                                                             std::set<unsigned int>& vSelection)
{
    const std::vector<SelectionLoop> loops = SelectionBoundaryLoops(mesh, vSelection);
    std::set<unsigned> seen;
    std::vector<unsigned> tris;
    for (const SelectionLoop& loop : loops) {
        if (loop.bNoRepeat)
            continue;
        for (unsigned v : loop.vVertices) {
            if (seen.insert(v).second)
                continue;
            mesh.GetVtxTriangles(v, tris, false);
            vSelection.insert(tris.begin(), tris.end());
        }
    }
}

bool PlexarUtility::TriangleQualityCheck(const VFTriangleMesh& mesh, const unsigned int& tID, float fMinAngleDeg,
                                         float fMaxAngleDeg, float fMaxEdgeRatio)
{
    Vector3f P[3];
    mesh.GetTriVertices(tID, P);
    const float L01 = float(Length(P[1] - P[0])), L12 = float(Length(P[2] - P[1])), L02 = float(Length(P[2] - P[0]));
    const float fLongest = std::max({L01, L12, L02}), fShortest = std::min({L01, L12, L02});
    if (fLongest / fShortest >= fMaxEdgeRatio)
        return true;
    const float kPi = 3.1415927f;
    const float a0 = std::acos((L01 * L01 + L02 * L02 - L12 * L12) / (2 * L01 * L02));
    const float a2 = std::acos((L12 * L12 + L02 * L02 - L01 * L01) / (2 * L12 * L02));
    const float a1 = kPi - a0 - a2;
    if (fMinAngleDeg * kPi / 180 > std::min({a0, a1, a2}))
        return true;
    return std::max({a0, a1, a2}) > fMaxAngleDeg * kPi / 180;
}

double PlexarUtility::ComputeAngle(Vector3f a, Vector3f b, Vector3f c)
{
    const double x = Length(a - b), m = Length(a - c);
    const Vector3f bc = b - c;
    const float d2 = bc[0] * bc[0] + bc[1] * bc[1] + bc[2] * bc[2];
    const double cosine = (x * x + m * m - double(d2)) / (2 * m * x);
    const double pi = 4 * std::atan(1.0);
    if (!(cosine > -1))
        return pi;
    if (cosine < 1)
        return std::acos(cosine);
    return 0;
}

unsigned int PlexarUtility::GetVertexOfTriangle(const VFTriangleMesh& mesh, unsigned int tID, const Vector3f& vPoint)
{
    if (tID == kInvalid || !mesh.IsTriangle(tID))
        return kInvalid;
    const unsigned* c = mesh.GetTriangle(tID);
    float fBest = 3.4028235e38f;
    unsigned nBest = c[0];
    for (int k = 0; k < 3; ++k) {
        const float d = float(Length(mesh.GetVertexRecord(c[k]).vPosition - vPoint));
        if (d < fBest) {
            fBest = d;
            nBest = c[k];
        }
    }
    return nBest;
}

} // namespace Morvik::Topology
