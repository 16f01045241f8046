#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <cfloat>
#include <cmath>
#include <random>

namespace gsk {

void IMeshOctree::SetMesh(const IMesh* pMesh)
{
    m_pMesh = pMesh;
    m_pTriFilter = nullptr;
    m_scan.Bind(pMesh);
}

void IMeshOctree::Rebuild()
{
    m_scan.Bind(m_pMesh);
    m_scan.Build();
}

void IMeshOctree::EnsureBuilt()
{
    if (!m_scan.IsBuilt() || m_scan.NeedsRebuild())
        Rebuild();
}

void IMeshOctree::Compact(bool bVerbose)
{
    if (bVerbose)
        lgDebugPrint("[IMeshOctree::Compact] compacted %d nodes\n", 0);
}

void IMeshOctree::RemapTriangles(const IDMap& triangleMap)
{
    m_scan.Remap(triangleMap);
}

void IMeshOctree::Clear()
{
    m_scan.Reset();
}

Box3f IMeshOctree::GetBounds()
{
    return m_scan.Bounds();
}

bool IMeshOctree::FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                         unsigned& tID)
{
    EnsureBuilt();
    return m_scan.FirstHit(vOrigin, vDirection, m_pTriFilter, vHit, tID);
}

bool IMeshOctree::FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID)
{
    EnsureBuilt();
    return m_scan.Nearest(vPoint, FLT_MAX, m_pTriFilter, vNearest, tID);
}

void IMeshOctree::RemoveTriangles(const std::vector<unsigned>& vTriangles)
{
    m_scan.Remove(vTriangles);
}

void IMeshOctree::UpdateTriangles(const std::vector<unsigned>& vTriangles)
{
    m_scan.Update(vTriangles);
}

bool IMeshOctree::IsInside(const Vector3f& vPoint, int nRays, int nMode)
{
    if (nMode != 0 || nRays <= 0)
        return false;
    EnsureBuilt();
    // A fixed seed keeps the answer for a point repeatable.
    std::mt19937 random(0x5EED);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    int nInside = 0;
    for (int i = 0; i < nRays; ++i) {
        double d[3] = {uniform(random), uniform(random), uniform(random)};
        const double fLength = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (double& c : d)
            c = fLength < 1e-12 ? 0.0 : c / fLength;
        const Vector3f vDir{float(d[0]), float(d[1]), float(d[2])};
        if (m_scan.CountHits(vPoint, vDir) % 2 == 1)
            ++nInside;
    }
    return double(nInside) / nRays > 0.5;
}

} // namespace gsk
