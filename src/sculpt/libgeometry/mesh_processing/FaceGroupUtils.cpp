#include "sculpt/libgeometry/mesh_processing/FaceGroupUtils.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <map>

namespace FaceGroupUtils {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/FaceGroupUtils";
constexpr unsigned kInvalid = gsk::IMesh::InvalidID;
constexpr unsigned kComponentBit = 8;

struct GroupVote
{
    std::uint32_t nGroup;
    float fWeight;
};

// Group of the source triangle nearest to the point, InvalidID when the
// source has none.
std::uint32_t NearestGroup(gsk::GSurface& source, const gsk::Vector3f& p)
{
    gsk::Vector3f nearest;
    unsigned tID = kInvalid;
    if (!source.Octree().FindNearestTriangle(p, nearest, tID) || !source.Mesh().IsTriangle(tID))
        return kInvalid;
    return source.Mesh().GetTriangleGroup(tID);
}

// Votes of one group add up, so a group sampled at two or more of the four
// points beats any group sampled fewer times; on equal totals the group
// voted first wins. InvalidID when nothing was sampled.
std::uint32_t WinningGroup(const GroupVote (&votes)[4])
{
    std::vector<GroupVote> totals;
    for (const GroupVote& v : votes) {
        if (v.nGroup == kInvalid || !(v.fWeight > 0))
            continue;
        bool bFound = false;
        for (GroupVote& t : totals)
            if (t.nGroup == v.nGroup) {
                t.fWeight += v.fWeight;
                bFound = true;
            }
        if (!bFound)
            totals.push_back(v);
    }
    std::uint32_t best = kInvalid;
    float fBest = 0;
    for (const GroupVote& t : totals)
        if (t.fWeight > fBest) {
            fBest = t.fWeight;
            best = t.nGroup;
        }
    return best;
}

} // namespace

void SetGroupID(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, std::uint32_t nGroup)
{
    for (unsigned t : vTriangles)
        mesh.SetTriangleGroup(t, nGroup);
}

void SetAllGroupIDs(gsk::VFTriangleMesh& mesh, std::uint32_t nGroup)
{
    for (unsigned t : mesh.Triangles())
        mesh.SetTriangleGroup(t, nGroup);
}

void AssignComponentGroups(gsk::VFTriangleMesh& mesh, std::vector<std::uint32_t>& vNewGroups)
{
    const bool bAllocatedBit1 = mesh.ReserveTriangleFlagBit(kComponentBit);
    lgASSERT(bAllocatedBit1);
    const std::uint32_t mask = 1u << kComponentBit;
    for (unsigned t : mesh.Triangles())
        mesh.SetTriangleFlags(t, mesh.GetTriangleFlags(t) & ~mask);
    std::vector<unsigned> stack;
    for (unsigned t : mesh.Triangles()) {
        if (mesh.GetTriangleFlags(t) & mask)
            continue;
        const std::uint32_t nGroup = mesh.AllocateGroupID();
        vNewGroups.push_back(nGroup);
        stack.assign(1, t);
        while (!stack.empty()) {
            const unsigned u = stack.back();
            stack.pop_back();
            if (mesh.GetTriangleFlags(u) & mask)
                continue;
            mesh.SetTriangleGroup(u, nGroup);
            mesh.SetTriangleFlags(u, mesh.GetTriangleFlags(u) | mask);
            unsigned nbrs[3];
            mesh.GetTriNeighbours(u, nbrs);
            for (unsigned n : nbrs)
                if (n != kInvalid && !(mesh.GetTriangleFlags(n) & mask))
                    stack.push_back(n);
        }
    }
    if (bAllocatedBit1)
        mesh.ReleaseTriangleFlagBit(kComponentBit);
}

void TransferGroups(gsk::GSurface& source, gsk::GSurface& target, float /*fMaxDistance*/, float /*fMaxAngle*/)
{
    gsk::VFTriangleMesh& mesh = target.Mesh();
    std::vector<std::uint32_t> vSampled(mesh.GetMaxVertexID(), kInvalid);
    std::vector<float> vWeight(mesh.GetMaxVertexID(), 0.0f);
    for (unsigned v : mesh.Vertices()) {
        gsk::Vector3f p;
        mesh.GetVertex(v, p);
        vSampled[v] = NearestGroup(source, p);
        vWeight[v] = vSampled[v] == kInvalid ? 0.0f : 1.0f;
    }
    std::map<std::uint32_t, std::uint32_t> remap;
    for (unsigned t : mesh.Triangles()) {
        const unsigned* c = mesh.GetTriangle(t);
        const std::uint32_t centroidGroup = NearestGroup(source, mesh.GetTriCentroid(t));
        const GroupVote votes[4] = {{vSampled[c[0]], vWeight[c[0]]},
                                    {vSampled[c[1]], vWeight[c[1]]},
                                    {vSampled[c[2]], vWeight[c[2]]},
                                    {centroidGroup, centroidGroup == kInvalid ? 0.0f : 1.0f}};
        const std::uint32_t h = WinningGroup(votes);
        if (h == kInvalid)
            continue;
        auto it = remap.find(h);
        if (it == remap.end())
            it = remap.emplace(h, h == 0 ? 0u : mesh.AllocateGroupID()).first;
        mesh.SetTriangleGroup(t, it->second);
    }
}

} // namespace FaceGroupUtils
