#pragma once
// Steps of turning a support post graph into support material that do not
// depend on the overhang tool's state: the filter that lets octree queries
// see only support faces, the post filter that keeps the posts standing on
// existing support geometry, and the clearance pass that keeps a support
// mesh a set distance away from the model.

#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {
class GSurface;
class VFTriangleMesh;
} // namespace gsk

namespace px {

// Accepts exactly the triangles whose face group is marked: the opposite
// answer of the overhang tracker's filter, which hides support groups.
class InverseOctreeFaceGroupFilter : public gsk::ITriangleFilter
{
public:
    // Marks the listed groups in a bit set sized to nGroupCount; listed IDs
    // at or beyond that size are ignored.
    InverseOctreeFaceGroupFilter(const gsk::VFTriangleMesh* pMesh, std::uint32_t nGroupCount,
                                 const std::set<std::uint32_t>& groups);
    bool AcceptTriangle(unsigned tID) const override;

private:
    const gsk::VFTriangleMesh* m_pMesh;
    std::vector<std::uint32_t> m_vWords;
    std::uint64_t m_nBits;
};

// True when the surface's octree (under its installed filter) finds a point
// closer to p than fDistance; false when it finds none.
bool IsNearSurface(const Wm4::Vector3<float>& p, float fDistance, boost::shared_ptr<gsk::GSurface> pSurface);

// Drops every post polyline of two or more nodes that does not run along the
// support faces listed under nTagID in the surface's tag map: a tip node must
// lie within half its radius of them, and every segment's midpoint within
// 1.2 times the larger radius of its ends. Queries see only those faces while
// the filter runs; no filter is installed afterwards.
void KeepPostsOnSupportGeometry(std::vector<std::vector<gsk::SupportPostGraph::NodeHandle>>& vPolylines,
                                boost::shared_ptr<gsk::GSurface> pSurface, int nTagID);

// Ten passes that push support vertices inside the model, or closer than
// fClearance to it, out to fClearance beyond its surface (never below
// fGroundY), each but the last followed by a light smoothing of the moved
// vertices; later passes revisit only moved vertices and their neighbours.
void PushSupportClearOfModel(gsk::VFTriangleMesh& support, gsk::GSurface& model, float fClearance, float fGroundY);

} // namespace px
