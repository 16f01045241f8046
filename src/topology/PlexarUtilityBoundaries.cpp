// Boundary loops and paths over flagged triangles of PlexarUtility.
#include "topology/PlexarUtility.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <set>

namespace Morvik::Topology {

namespace {

using gsk::IMesh;
using gsk::VFTriangleMesh;
constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr unsigned kMaxWalkSteps = 100000;

bool Flagged(const VFTriangleMesh& mesh, unsigned t, unsigned int nBit)
{
    return mesh.IsTriangle(t) && (mesh.GetTriangleFlags(t) & (1u << (nBit % 32))) != 0;
}

// The first triangle entry of an edge, or its second when the first is missing.
unsigned EdgeTriangle(const VFTriangleMesh& mesh, unsigned e)
{
    unsigned v[2], t[2];
    mesh.GetEdge(e, v, t);
    return t[0] != kInvalid ? t[0] : t[1];
}

// Splits a closed boundary loop into the runs of its flagged edges.
void FlaggedRuns(const VFTriangleMesh& mesh, const std::vector<unsigned>& loop, unsigned nBit,
                 PlexarUtility::PathList& vLoops, PlexarUtility::PathList& vPaths)
{
    const std::size_t n = loop.size();
    PlexarUtility::PathList runs;
    PlexarUtility::Path run;
    bool bAnyUnflagged = false;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned e = mesh.FindEdge(loop[k], loop[(k + 1) % n]);
        const bool bFlagged = e != kInvalid && Flagged(mesh, EdgeTriangle(mesh, e), nBit);
        if (bFlagged) {
            run.push_back(loop[k]);
            continue;
        }
        bAnyUnflagged = true;
        if (!run.empty()) {
            run.push_back(loop[k]);
            runs.push_back(run);
            run.clear();
        }
    }
    if (!run.empty()) {
        if (!bAnyUnflagged) {
            vLoops.push_back(run);
            return;
        }
        if (runs.empty() || runs.front().front() != loop.front()) {
            run.push_back(loop.front());
            runs.push_back(run);
        } else {
            // The run wraps around the loop's start: it continues the first run.
            run.insert(run.end(), runs.front().begin(), runs.front().end());
            runs.front() = run;
        }
    }
    vPaths.insert(vPaths.end(), runs.begin(), runs.end());
}

} // namespace

void PlexarUtility::FindBoundariesWithFlag(const VFTriangleMesh& mesh, unsigned int nBit, PathList& vLoops,
                                           PathList& vPaths)
{
    vLoops.clear();
    vPaths.clear();
    std::set<unsigned> remaining;
    for (unsigned e : mesh.Edges())
        if (mesh.IsBoundaryEdge(e))
            remaining.insert(e);
    while (!remaining.empty()) {
        const unsigned seed = *remaining.begin();
        remaining.erase(remaining.begin());
        unsigned v[2], et[2];
        mesh.GetEdge(seed, v, et);
        const unsigned t = et[0] != kInvalid ? et[0] : et[1];
        Path path{v[1], v[0]};
        if (mesh.IsTriangle(t)) {
            const unsigned* c = mesh.GetTriangle(t);
            for (int k = 0; k < 3; ++k)
                if (c[k] == v[0] && c[(k + 1) % 3] == v[1])
                    path = {v[0], v[1]};
        }
        bool bClosed = false;
        for (unsigned nStep = 0; nStep < kMaxWalkSteps - 1 && !bClosed; ++nStep) {
            const unsigned current = path.back();
            IMesh::VertexIteration it;
            it.vID = current;
            mesh.BeginVertexEdges(it);
            unsigned next = kInvalid;
            for (unsigned e = mesh.NextVertexEdge(it); e != kInvalid; e = mesh.NextVertexEdge(it)) {
                if (!remaining.count(e))
                    continue;
                unsigned ev[2];
                mesh.GetEdge(e, ev);
                next = ev[0] == current ? ev[1] : ev[0];
                remaining.erase(e);
                break;
            }
            if (next == kInvalid)
                break; // a dead end: the walk cannot close
            if (next == path.front())
                bClosed = true;
            else
                path.push_back(next);
        }
        if (bClosed)
            FlaggedRuns(mesh, path, nBit, vLoops, vPaths);
    }
}

void PlexarUtility::ExtendBoundaryPath(const VFTriangleMesh& mesh, Path& vPath, unsigned int vStop)
{
    if (vPath.empty())
        return;
    // A vertex the path already holds also ends the walk: otherwise a walk
    // that comes back to the path would never end.
    std::set<unsigned> onPath(vPath.begin(), vPath.end());
    bool bExtended = true;
    while (bExtended) {
        bExtended = false;
        const unsigned last = vPath.back();
        IMesh::VertexIteration it;
        it.vID = last;
        mesh.BeginVertexEdges(it);
        for (unsigned v = mesh.NextVertexNeighbour(it); v != kInvalid; v = mesh.NextVertexNeighbour(it)) {
            if (v == vStop || v == vPath.front())
                return;
            if (vPath.size() >= 2 && v == vPath[vPath.size() - 2])
                continue;
            const unsigned e = mesh.FindEdge(last, v);
            if (e == kInvalid || !mesh.IsBoundaryEdge(e))
                continue;
            if (onPath.count(v))
                return;
            vPath.push_back(v);
            onPath.insert(v);
            bExtended = true;
            break;
        }
    }
}

void PlexarUtility::GetBoundaryTrianglesWithFlag(const VFTriangleMesh& mesh, unsigned int nBit,
                                                 std::vector<unsigned int>& vTriangles)
{
    vTriangles.clear();
    for (unsigned t : mesh.Triangles())
        if (Flagged(mesh, t, nBit) && mesh.IsBoundaryTriangle(t))
            vTriangles.push_back(t);
}

std::pair<int, int> PlexarUtility::GetClosestBoundaryPaths(const VFTriangleMesh& mesh, const PathList& vPaths,
                                                           bool bSkipConnected)
{
    if (vPaths.size() < 2)
        return {-1, -1};
    if (vPaths.size() == 2)
        return {0, 1};
    float fBest = 3.4028235e38f;
    std::pair<int, int> result{-1, -1};
    for (std::size_t i = 0; i < vPaths.size(); ++i)
        for (std::size_t k = i + 1; k < vPaths.size(); ++k) {
            const float fBefore = fBest;
            const std::pair<int, int> before = result;
            bool bAbandon = false;
            for (unsigned h : vPaths[i]) {
                for (unsigned u : vPaths[k]) {
                    if (bSkipConnected && h != u && mesh.FindEdge(h, u) != kInvalid) {
                        bAbandon = true;
                        break;
                    }
                    const gsk::Vector3f d = mesh.GetVertexRecord(h).vPosition - mesh.GetVertexRecord(u).vPosition;
                    const float f = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
                    if (f < fBest) {
                        fBest = f;
                        result = {int(i), int(k)};
                    }
                }
                if (bAbandon)
                    break;
            }
            if (bAbandon) {
                fBest = fBefore;
                result = before;
            }
        }
    return result;
}

std::pair<unsigned int, unsigned int> PlexarUtility::GetTrianglesAtBoundaryPathEnds(const VFTriangleMesh& mesh,
                                                                                  const Path& vPath)
{
    if (vPath.size() < 2)
        return {kInvalid, kInvalid};
    const unsigned first = mesh.FindEdge(vPath[0], vPath[1]);
    const unsigned last = mesh.FindEdge(vPath[vPath.size() - 2], vPath.back());
    if (first == kInvalid || last == kInvalid)
        return {kInvalid, kInvalid};
    return {EdgeTriangle(mesh, first), EdgeTriangle(mesh, last)};
}

std::vector<unsigned int> PlexarUtility::GetTrianglesOfBoundary(const VFTriangleMesh& mesh, const Path& vPath,
                                                                bool bClosed)
{
    std::vector<unsigned int> out;
    const std::size_t n = vPath.size();
    if (n < 2 || (bClosed && n < 3))
        return out;
    const std::size_t nEdges = bClosed ? n : n - 1;
    for (std::size_t k = 0; k < nEdges; ++k) {
        const unsigned e = mesh.FindEdge(vPath[k], vPath[(k + 1) % n]);
        if (e == kInvalid || !mesh.IsBoundaryEdge(e))
            continue;
        const unsigned t = EdgeTriangle(mesh, e);
        if (out.empty() || out.back() != t)
            out.push_back(t);
    }
    return out;
}

void PlexarUtility::RemoveNonManifoldPaths(const VFTriangleMesh& mesh, PathList& vPaths, bool bClosed)
{
    auto manifold = [&](const Path& p) {
        const std::size_t n = p.size();
        const std::size_t nEdges = n < 2 ? 0 : (bClosed ? n : n - 1);
        for (std::size_t k = 0; k < nEdges; ++k) {
            const unsigned e = mesh.FindEdge(p[k], p[(k + 1) % n]);
            if (e == kInvalid || mesh.GetNonManifoldEdges().count(e))
                return false;
        }
        return std::all_of(p.begin(), p.end(), [&](unsigned v) {
            return mesh.IsVertex(v) && mesh.IsBoundaryManifoldVertex(v);
        });
    };
    std::erase_if(vPaths, [&](const Path& p) { return !manifold(p); });
}

void PlexarUtility::RemovePathsAdjacentToLongerPaths(const VFTriangleMesh& mesh, PathList& vPaths, unsigned int nBit)
{
    if (vPaths.size() < 2)
        return;
    PathList remaining = vPaths, result;
    for (const Path& p : vPaths) {
        if (p.empty() || std::find(remaining.begin(), remaining.end(), p) == remaining.end())
            continue;
        PathList group;
        for (const Path& q : remaining)
            if (!q.empty() && q != p)
                group.push_back(q);
        if (!group.empty()) {
            std::unordered_set<unsigned int> region;
            GetConnectedSelection(mesh, p.front(), region, nBit);
            std::erase_if(group, [&](const Path& q) { return !region.count(q.front()); });
        }
        group.push_back(p);
        std::stable_sort(group.begin(), group.end(),
                         [](const Path& a, const Path& b) { return a.size() < b.size(); });
        result.push_back(group.back());
        for (const Path& member : group) {
            auto it = std::find(remaining.begin(), remaining.end(), member);
            if (it != remaining.end())
                remaining.erase(it);
        }
    }
    vPaths = result;
}

void PlexarUtility::RemovePathsAdjacentToLoops(const VFTriangleMesh& mesh, PathList& vPaths, const PathList& vLoops,
                                               unsigned int nBit)
{
    if (vPaths.empty() || vLoops.empty())
        return;
    std::unordered_set<unsigned int> region;
    for (const Path& loop : vLoops)
        if (!loop.empty())
            GetConnectedSelection(mesh, loop.front(), region, nBit);
    std::erase_if(vPaths, [&](const Path& p) { return !p.empty() && region.count(p.front()); });
}

} // namespace Morvik::Topology
