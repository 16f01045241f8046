// Tracing a set of boundary edges into closed vertex loops along the winding
// of the triangles next to them; walks through bow-tie vertices are cut by
// the loop splitter.

#include "sculpt/libgeometry/mesh_processing/BoundaryTrace.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/BoundaryLoopSplit.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <map>
#include <utility>

namespace {
constexpr unsigned kInvalid = gsk::IMesh::InvalidID;

using EdgeKey = std::pair<unsigned, unsigned>;

EdgeKey KeyOf(unsigned a, unsigned b) { return a < b ? EdgeKey{a, b} : EdgeKey{b, a}; }

bool InTriangleOrder(const gsk::VFTriangleMesh& mesh, unsigned t, unsigned p, unsigned q)
{
    unsigned tri[3];
    mesh.GetTriangle(t, tri);
    return (tri[0] == p && tri[1] == q) || (tri[1] == p && tri[2] == q) || (tri[2] == p && tri[0] == q);
}

// Fills the pending map; false when a non-manifold edge cannot be traced.
bool FillPending(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vEdges, const std::set<unsigned>* pROI,
                 std::map<EdgeKey, unsigned>& pending)
{
    constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshUtils";
    for (unsigned e : vEdges) {
        unsigned v[2];
        mesh.GetEdgeVertices(e, v);
        std::vector<unsigned> vTris;
        if (mesh.IsEdge(e))
            mesh.GetEdgeTriangles(e, vTris);
        if (vTris.size() > 2) {
            gsk::lgDebugPrint("[TraceBoundary] Attempting to TraceBoundary through nonmanifold edge\n");
            if (pROI == nullptr) {
                lgASSERT(false);
                return false;
            }
            int ROIcount = 0;
            for (unsigned t : vTris)
                ROIcount += pROI->count(t) != 0 ? 1 : 0;
            if (ROIcount < 1)
                lgASSERT(ROIcount > 0);
            else if (ROIcount > 1)
                return false;
        }
        pending.emplace(KeyOf(v[0], v[1]), e);
    }
    return true;
}

} // namespace

namespace MeshUtils {

bool IsEdgeInTriangleOrder(const gsk::VFTriangleMesh& mesh, unsigned eID)
{
    unsigned v[2], vTris[2];
    mesh.GetEdge(eID, v, vTris);
    const unsigned t = vTris[0] == kInvalid ? vTris[1] : vTris[0];
    return t != kInvalid && InTriangleOrder(mesh, t, v[0], v[1]);
}

bool IsEdgeInROITriangleOrder(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi, unsigned eID)
{
    constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshUtils";
    unsigned v[2];
    mesh.GetEdgeVertices(eID, v);
    std::vector<unsigned> vTris;
    mesh.GetEdgeTriangles(eID, vTris);
    int ROIcount = 0;
    unsigned t = kInvalid;
    for (unsigned tEdge : vTris)
        if (roi.count(tEdge) != 0) {
            ++ROIcount;
            t = tEdge;
        }
    lgASSERT(ROIcount == 1);
    return t != kInvalid && InTriangleOrder(mesh, t, v[0], v[1]);
}

} // namespace MeshUtils

bool TraceBoundary(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vEdges,
                   std::vector<std::vector<unsigned>>& vLoops, const std::set<unsigned>* pROI)
{
    std::map<EdgeKey, unsigned> pending;
    if (!FillPending(mesh, vEdges, pROI, pending))
        return false;
    auto orientation = [&](unsigned e) {
        return pROI != nullptr ? MeshUtils::IsEdgeInROITriangleOrder(mesh, *pROI, e)
                               : MeshUtils::IsEdgeInTriangleOrder(mesh, e);
    };
    bool bFailed = false;
    std::vector<std::vector<unsigned>> vFinished;
    std::vector<unsigned> vRing;
    while (!pending.empty()) {
        const unsigned eStart = pending.begin()->second;
        pending.erase(pending.begin());
        unsigned v[2];
        mesh.GetEdgeVertices(eStart, v);
        std::vector<unsigned> vLoop = orientation(eStart) ? std::vector<unsigned>{v[0], v[1]}
                                                          : std::vector<unsigned>{v[1], v[0]};
        bool bFlip = false;
        unsigned current = vLoop.back();
        bool bLoopFailed = false;
        while (current != vLoop.front()) {
            vRing.clear();
            mesh.GetVtxOneRing(current, vRing, false);
            unsigned nFound = 0;
            auto single = pending.end();
            auto accepted = pending.end();
            for (unsigned w : vRing) {
                const auto it = pending.find(KeyOf(current, w));
                if (it == pending.end())
                    continue;
                ++nFound;
                single = it;
                unsigned ends[2];
                mesh.GetEdgeVertices(it->second, ends);
                const bool bExpected = orientation(it->second) != bFlip;
                if (bExpected == (ends[0] == current)) {
                    accepted = it;
                    break;
                }
            }
            if (accepted == pending.end()) {
                if (nFound != 1) {
                    bLoopFailed = true;
                    break;
                }
                accepted = single;
                bFlip = !bFlip;
            }
            const unsigned other = accepted->first.first == current ? accepted->first.second : accepted->first.first;
            pending.erase(accepted);
            if (other != vLoop.front())
                vLoop.push_back(other);
            current = other;
        }
        if (bLoopFailed)
            bFailed = true;
        else
            vFinished.push_back(std::move(vLoop));
    }
    if (bFailed)
        return false;
    SplitBoundaryLoops(mesh, vFinished, vLoops, pROI);
    return true;
}

bool TraceBoundary(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vEdges, const std::set<unsigned>* pROI,
                   std::vector<std::vector<unsigned>>& vLoops)
{
    return TraceBoundary(mesh, vEdges, vLoops, pROI);
}
