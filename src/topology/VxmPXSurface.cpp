#include "topology/VxmPXSurface.h"

#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

namespace Morvik::Topology {

using gsk::IMesh;
using Morvik::Objects::Vector3;

VxmPXSurface::VxmPXSurface() : gsk::GSurface(new VxmPXTriangleMesh(), new gsk::MeshPolygons(), true) {}

// The copy owns a VxmPXTriangleMesh of its own, filled with the source's
// elements under the same IDs.
VxmPXSurface::VxmPXSurface(const VxmPXSurface& other) : VxmPXSurface()
{
    gsk::GSurface::operator=(other);
}

VxmPXSurface& VxmPXSurface::operator=(const VxmPXSurface& other)
{
    gsk::GSurface::operator=(other);
    return *this;
}

boost::shared_ptr<VxmPXSurface> VxmPXSurface::castDown(boost::shared_ptr<gsk::GSurface> pSurface)
{
    return boost::static_pointer_cast<VxmPXSurface>(pSurface);
}

boost::shared_ptr<gsk::GSurface> VxmPXSurface::castUp(boost::shared_ptr<VxmPXSurface> pSurface)
{
    return pSurface;
}

VxmPXTriangleMesh& VxmPXSurface::getMesh() const
{
    // Both classes add no state: the sculpting mesh is used through the
    // topology view's methods as it is.
    return static_cast<VxmPXTriangleMesh&>(const_cast<gsk::VFTriangleMesh&>(Mesh()));
}

gsk::UVLayerMesh* VxmPXSurface::getUVLayer() const
{
    return UVLayers().empty() ? nullptr : UVLayers().front();
}

unsigned int VxmPXSurface::getUVVertexID(unsigned int tID, unsigned int vID) const
{
    gsk::UVLayerMesh* pLayer = getUVLayer();
    if (tID == IMesh::InvalidID || vID == IMesh::InvalidID || pLayer == nullptr || !Mesh().IsTriangle(tID))
        return IMesh::InvalidID;
    const unsigned* c = Mesh().GetTriangle(tID);
    for (int k = 0; k < 3; ++k)
        if (c[k] == vID)
            return pLayer->IsTriangle(tID) ? pLayer->GetTriangle(tID)[k] : IMesh::InvalidID;
    return IMesh::InvalidID;
}

std::vector<unsigned int> VxmPXSurface::getUVBoundaryLoop(const std::vector<unsigned int>& vLoop) const
{
    const std::size_t n = vLoop.size();
    if (n < 2 || getUVLayer() == nullptr)
        return {};
    std::vector<unsigned int> vOut(n, IMesh::InvalidID);
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<unsigned int> T = getMesh().getTrianglesSharingVertices({vLoop[i], vLoop[(i + 1) % n]});
        vOut[i] = getUVVertexID(T.empty() ? IMesh::InvalidID : T[0], vLoop[i]);
    }
    return vOut;
}

bool VxmPXSurface::fuseVertices(unsigned int a, unsigned int b, unsigned int* pRemoved) const
{
    gsk::VFTriangleMesh& mesh = getMesh();
    if (a == b || !mesh.IsVertex(a) || !mesh.IsVertex(b))
        return false;
    const unsigned e = mesh.FindEdge(a, b);
    if (e == IMesh::InvalidID)
        return false;
    unsigned v[2], t[2];
    mesh.GetEdge(e, v, t);
    if (!mesh.CanCollapseEdge(e, nullptr, true))
        return false;
    mesh.CollapseEdge(e, pRemoved, nullptr, 1, nullptr);
    if (gsk::UVLayerMesh* pLayer = getUVLayer())
        for (unsigned tri : t)
            if (tri != IMesh::InvalidID && pLayer->IsTriangle(tri))
                pLayer->RemoveTriangle(tri);
    return true;
}

template <typename Test>
bool VxmPXSurface::FuseAlongLoop(std::vector<unsigned int>& vLoop, Test shouldFuse) const
{
    if (vLoop.size() < 3)
        return false;
    bool bAny = false;
    std::size_t i = 0;
    while (i < vLoop.size()) {
        const std::size_t n = vLoop.size();
        const std::size_t next = (i + 1) % n;
        unsigned int nRemoved = IMesh::InvalidID;
        if (shouldFuse(i) && fuseVertices(vLoop[i], vLoop[next], &nRemoved)) {
            vLoop.erase(vLoop.begin() + std::ptrdiff_t(nRemoved == vLoop[i] ? i : next));
            bAny = true;
            continue;
        }
        ++i;
    }
    return bAny;
}

bool VxmPXSurface::fuseCoincidentVertices(std::vector<unsigned int>& vLoop, float fTolerance) const
{
    const VxmPXTriangleMesh& mesh = getMesh();
    return FuseAlongLoop(vLoop, [&](std::size_t i) {
        const std::size_t n = vLoop.size();
        const auto P = mesh.getCoordinates({vLoop[i], vLoop[(i + 1) % n]});
        return P[0].isEqualTo(P[1], fTolerance);
    });
}

bool VxmPXSurface::fuseCollinearVertices(std::vector<unsigned int>& vLoop, float fTolerance) const
{
    const VxmPXTriangleMesh& mesh = getMesh();
    return FuseAlongLoop(vLoop, [&](std::size_t i) {
        const std::size_t n = vLoop.size();
        if (n < 3)
            return false;
        const auto P = mesh.getCoordinates({vLoop[i], vLoop[(i + 1) % n], vLoop[(i + 2) % n]});
        const Vector3<float> toMiddle = P[1] - P[0], toEnd = P[2] - P[0];
        // Coinciding points have no direction to compare.
        if (toMiddle.length() == 0 || toEnd.length() == 0)
            return false;
        return toMiddle.isCodirectionalTo(toEnd, fTolerance);
    });
}

} // namespace Morvik::Topology
