// Cutting boundary walks at bow-tie vertices into simple loops, and turning
// each loop to run along the winding of the triangle on its first edge.

#include "sculpt/libgeometry/mesh_processing/BoundaryLoopSplit.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <utility>

namespace {
constexpr unsigned kInvalid = gsk::IMesh::InvalidID;

// Position of the first vertex that occurs again later, or the loop's size.
std::size_t FirstRepeated(const std::vector<unsigned>& vLoop)
{
    for (std::size_t i = 0; i < vLoop.size(); ++i)
        for (std::size_t j = i + 1; j < vLoop.size(); ++j)
            if (vLoop[i] == vLoop[j])
                return i;
    return vLoop.size();
}

// Turns the loop to follow triangle t's winding on its first edge.
bool OrientToTriangle(std::vector<unsigned>& vLoop, const gsk::VFTriangleMesh& mesh, unsigned t)
{
    unsigned tri[3];
    mesh.GetTriangle(t, tri);
    for (int i = 0; i < 3; ++i) {
        if (tri[i] != vLoop[0])
            continue;
        if (tri[(i + 1) % 3] == vLoop[1])
            return true;
        if (tri[(i + 2) % 3] == vLoop[1]) {
            std::reverse(vLoop.begin(), vLoop.end());
            return true;
        }
        return false;
    }
    return false;
}

} // namespace

bool OrientLoopToROI(std::vector<unsigned>& vLoop, const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi)
{
    constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/BoundaryLoopSplit";
    if (vLoop.size() < 2)
        return false;
    const unsigned e = mesh.FindEdge(vLoop[0], vLoop[1]);
    if (e == kInvalid)
        return false;
    std::vector<unsigned> vTris;
    mesh.GetEdgeTriangles(e, vTris);
    int ROIcount = 0;
    unsigned t = kInvalid;
    for (unsigned tEdge : vTris)
        if (roi.count(tEdge) != 0) {
            ++ROIcount;
            t = tEdge;
        }
    lgASSERT(ROIcount == 1);
    return t != kInvalid && OrientToTriangle(vLoop, mesh, t);
}

bool OrientLoopToMesh(std::vector<unsigned>& vLoop, const gsk::VFTriangleMesh& mesh)
{
    if (vLoop.size() < 2)
        return false;
    const unsigned e = mesh.FindEdge(vLoop[0], vLoop[1]);
    if (e == kInvalid)
        return false;
    unsigned vEdge[2], vTris[2];
    mesh.GetEdge(e, vEdge, vTris);
    const unsigned t = vTris[0] != kInvalid ? vTris[0] : vTris[1];
    return t != kInvalid && OrientToTriangle(vLoop, mesh, t);
}

void SplitLoopAtVertex(const gsk::VFTriangleMesh& /*mesh*/, const std::vector<unsigned>& vLoop, unsigned v,
                       std::vector<unsigned>& vLoop1, std::vector<unsigned>& vLoop2)
{
    constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/BoundaryLoopSplit";
    const auto first = std::find(vLoop.begin(), vLoop.end(), v);
    const auto second = first == vLoop.end() ? vLoop.end() : std::find(first + 1, vLoop.end(), v);
    if (second == vLoop.end()) {
        vLoop1 = vLoop;
        return;
    }
    vLoop1.assign(vLoop.begin(), first);
    vLoop1.push_back(v);
    vLoop1.insert(vLoop1.end(), second + 1, vLoop.end());
    vLoop2.push_back(v);
    vLoop2.insert(vLoop2.end(), first + 1, second);
    lgASSERT(vLoop1.size() + vLoop2.size() == vLoop.size());
}

void SplitBoundaryLoop(const gsk::VFTriangleMesh& mesh, std::vector<unsigned>& vLoop,
                       std::vector<std::vector<unsigned>>& vLoops, const std::set<unsigned>* pROI)
{
    constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/BoundaryLoopSplit";
    vLoops.emplace_back();
    vLoops.back().swap(vLoop);
    for (std::size_t k = vLoops.size() - 1; k < vLoops.size();) {
        const std::size_t nAt = FirstRepeated(vLoops[k]);
        if (nAt == vLoops[k].size() || vLoops[k][nAt] == kInvalid) {
            const bool orient_ok =
                pROI != nullptr ? OrientLoopToROI(vLoops[k], mesh, *pROI) : OrientLoopToMesh(vLoops[k], mesh);
            if (!orient_ok)
                lgASSERT(orient_ok);
            ++k;
            continue;
        }
        std::vector<unsigned> vLoop1, vLoop2;
        SplitLoopAtVertex(mesh, vLoops[k], vLoops[k][nAt], vLoop1, vLoop2);
        vLoops[k].swap(vLoop1);
        vLoops.push_back(std::move(vLoop2));
    }
}

void SplitBoundaryLoops(const gsk::VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>& vWalks,
                        std::vector<std::vector<unsigned>>& vLoops, const std::set<unsigned>* pROI)
{
    for (std::vector<unsigned>& vWalk : vWalks)
        SplitBoundaryLoop(mesh, vWalk, vLoops, pROI);
    vWalks.clear();
}
