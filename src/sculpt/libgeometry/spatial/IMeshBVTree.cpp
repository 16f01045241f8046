#include "sculpt/libgeometry/spatial/IMeshBVTree.h"

#include <cfloat>

namespace gsk {

void IMeshBVTree::SetMesh(const IMesh* pMesh)
{
    m_pMesh = pMesh;
    m_scan.Bind(pMesh);
}

void IMeshBVTree::EnsureBuilt()
{
    if (!m_scan.IsBuilt() || m_scan.NeedsRebuild()) {
        m_scan.Bind(m_pMesh);
        m_scan.Build();
    }
}

void IMeshBVTree::Clear() { m_scan.Reset(); }

Box3f IMeshBVTree::GetBounds()
{
    EnsureBuilt();
    return m_scan.Bounds();
}

bool IMeshBVTree::FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                         unsigned& tID)
{
    EnsureBuilt();
    return m_scan.FirstHit(vOrigin, vDirection, nullptr, vHit, tID);
}

bool IMeshBVTree::FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID)
{
    EnsureBuilt();
    return m_scan.Nearest(vPoint, FLT_MAX, nullptr, vNearest, tID);
}

void IMeshBVTree::RemoveTriangles(const std::vector<unsigned>& vTriangles) { m_scan.Remove(vTriangles); }
void IMeshBVTree::UpdateTriangles(const std::vector<unsigned>& vTriangles) { m_scan.Update(vTriangles); }

} // namespace gsk
