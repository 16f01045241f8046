#pragma once
// A sculpting surface seen through the topology library's interface: its
// mesh as a VxmPXTriangleMesh, boundary loops mapped into its first UV layer,
// and loops shortened by fusing vertices. Adds no state.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "topology/VxmPXTriangleMesh.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace gsk {
class UVLayerMesh;
}

namespace Morvik::Topology {

class VxmPXSurface : public gsk::GSurface
{
public:
    // Owns a new empty VxmPXTriangleMesh and polygon set.
    VxmPXSurface();
    VxmPXSurface(const VxmPXSurface& other);
    VxmPXSurface& operator=(const VxmPXSurface& other);
    ~VxmPXSurface() override = default;

    static boost::shared_ptr<VxmPXSurface> castDown(boost::shared_ptr<gsk::GSurface> pSurface);
    static boost::shared_ptr<gsk::GSurface> castUp(boost::shared_ptr<VxmPXSurface> pSurface);

    VxmPXTriangleMesh& getMesh() const;
    // The first UV layer, or null.
    gsk::UVLayerMesh* getUVLayer() const;
    // The UV vertex at surface vertex v's corner of triangle t, or InvalidID.
    unsigned int getUVVertexID(unsigned int tID, unsigned int vID) const;
    // One UV vertex per loop vertex, through the triangle of the loop edge
    // leaving it; empty without a UV layer or for fewer than two vertices.
    std::vector<unsigned int> getUVBoundaryLoop(const std::vector<unsigned int>& vLoop) const;

    // Collapses the edge a-b when the mesh allows it and drops its triangles
    // from the UV layer; pRemoved receives the vertex that disappeared.
    bool fuseVertices(unsigned int a, unsigned int b, unsigned int* pRemoved) const;
    bool fuseCoincidentVertices(std::vector<unsigned int>& vLoop, float fTolerance) const;
    bool fuseCollinearVertices(std::vector<unsigned int>& vLoop, float fTolerance) const;

private:
    template <typename Test>
    bool FuseAlongLoop(std::vector<unsigned int>& vLoop, Test shouldFuse) const;
};

} // namespace Morvik::Topology
