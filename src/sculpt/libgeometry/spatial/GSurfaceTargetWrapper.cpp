#include "sculpt/libgeometry/spatial/GSurfaceTargetWrapper.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

void GSurfaceTargetWrapper::PrepareForQueries()
{
    m_pSurface->Octree().EnsureBuilt();
}

bool GSurfaceTargetWrapper::FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest, Vector3f* pNormal, unsigned)
{
    unsigned tID = IMesh::InvalidID;
    if (!m_pSurface->Octree().FindNearestTriangle(vPoint, vNearest, tID))
        return false;
    if (pNormal)
        *pNormal = m_pSurface->Mesh().GetTriNormal(tID);
    return true;
}

bool GSurfaceTargetWrapper::IsInside(const Vector3f& vPoint)
{
    return m_pSurface->Octree().IsInside(vPoint, 4, 0);
}

bool GSurfaceTargetWrapper::FindRayIntersection(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                                Vector3f* pNormal)
{
    unsigned tID = IMesh::InvalidID;
    if (!m_pSurface->Octree().FindNearestHitTriangle(vOrigin, vDirection, vHit, tID))
        return false;
    if (pNormal)
        *pNormal = m_pSurface->Mesh().GetTriNormal(tID);
    return true;
}

} // namespace gsk
