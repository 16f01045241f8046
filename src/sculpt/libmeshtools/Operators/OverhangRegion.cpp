#include "sculpt/libmeshtools/Operators/OverhangRegion.h"

#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>

namespace gsk {

namespace {

bool IsSupportTriangle(const VFTriangleMesh& mesh, unsigned tID, const std::set<unsigned>& supportGroups)
{
    return !supportGroups.empty() && supportGroups.count(mesh.GetTriangleGroup(tID)) != 0;
}

float LowestVertexHeight(const VFTriangleMesh& mesh, unsigned tID, const Vector3f& vUp)
{
    Vector3f p[3];
    mesh.GetTriVertices(tID, p);
    return std::min({vUp.Dot(p[0]), vUp.Dot(p[1]), vUp.Dot(p[2])});
}

void AddDownwardTriangles(const VFTriangleMesh& mesh, const Vector3f& vUp, float fCos, float fThreshold,
                          const std::set<unsigned>& supportGroups, std::set<unsigned>& region)
{
    const unsigned nMax = mesh.GetMaxTriangleID();
    for (unsigned tID = 0; tID < nMax; ++tID) {
        if (!mesh.IsTriangle(tID) || IsSupportTriangle(mesh, tID, supportGroups))
            continue;
        const Vector3f n = mesh.GetTriNormal(tID);
        if (-vUp.Dot(n) > fCos && LowestVertexHeight(mesh, tID, vUp) > fThreshold)
            region.insert(tID);
    }
}

// A vertex counts only with a stored unit normal; its triangles are taken in
// list order up to the first support triangle.
void AddDownwardVertexTriangles(const VFTriangleMesh& mesh, const Vector3f& vUp, float fCos, float fThreshold,
                                const std::set<unsigned>& supportGroups, std::set<unsigned>& region)
{
    std::vector<unsigned> vTriangles;
    const unsigned nMax = mesh.GetMaxVertexID();
    for (unsigned vID = 0; vID < nMax; ++vID) {
        if (!mesh.IsVertex(vID))
            continue;
        Vector3f p, n;
        mesh.GetVertex(vID, p, &n);
        if (!(vUp.Dot(p) > fThreshold) || std::fabs(n.SquaredLength() - 1.0f) > 0.0001f || !(-vUp.Dot(n) > fCos))
            continue;
        vTriangles.clear();
        mesh.GetVtxTriangles(vID, vTriangles, false);
        for (unsigned tID : vTriangles) {
            if (IsSupportTriangle(mesh, tID, supportGroups))
                break;
            region.insert(tID);
        }
    }
}

} // namespace

OverhangGround ComputeOverhangGround(const VFTriangleMesh& mesh, const Vector3f& vUp, float fSceneOffset)
{
    OverhangGround ground;
    mesh.GetBounds(ground.Bounds);
    const Vector3f vMin(ground.Bounds.Min[0], ground.Bounds.Min[1], ground.Bounds.Min[2]);
    const Vector3f vMax(ground.Bounds.Max[0], ground.Bounds.Max[1], ground.Bounds.Max[2]);
    const float hMin = vUp.Dot(vMin);
    const float hMax = vUp.Dot(vMax);
    ground.fLowest = std::min(hMin, hMax);
    const Vector3f vCentre = 0.5f * (vMin + vMax);
    const float m = vUp.Dot(vCentre - ground.fLowest * vUp);
    ground.vGroundPoint = vCentre - m * vUp - fSceneOffset * vUp;
    return ground;
}

float LargestExtent(const Box3f& box)
{
    float fLargest = 0;
    for (int i = 0; i < 3; ++i)
        fLargest = std::max(fLargest, box.Max[i] - box.Min[i]);
    return fLargest;
}

std::vector<unsigned> FindOverhangRegion(const VFTriangleMesh& mesh, const Vector3f& vUp, float fCosTolerance,
                                         float fThreshold, const std::set<unsigned>& supportGroups)
{
    std::set<unsigned> region;
    AddDownwardTriangles(mesh, vUp, fCosTolerance, fThreshold, supportGroups, region);
    AddDownwardVertexTriangles(mesh, vUp, fCosTolerance, fThreshold, supportGroups, region);
    std::vector<unsigned> vRegion(region.begin(), region.end());
    if (!vRegion.empty())
        MeshIndexUtil::GrowByOneRing(mesh, vRegion);
    return vRegion;
}

} // namespace gsk
