// Drain holes placed without user input: per shell component, as many as
// fit, the first under the middle of the component's bottom and each further
// one at the bottom vertex farthest along the surface from those placed.

#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"
#include "sculpt/libgeometry/mesh_processing/GraphSources.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libmeshtools/SolidTools/HollowTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace px {

namespace {

using Vector3f = Wm4::Vector3<float>;

float MaxExtent(const gsk::Box3f& box)
{
    return std::max({box.Max[0] - box.Min[0], box.Max[1] - box.Min[1], box.Max[2] - box.Min[2]});
}

// The vertex of R farthest along its edges from every placed hole that is
// still reachable, or InvalidID when no hole could be located on R.
unsigned FindFurthestVertex(gsk::GSurface& R, const std::vector<Vector3f>& vUsed)
{
    gsk::VFTriangleMesh& mesh = R.Mesh();
    std::vector<unsigned> vSeeds;
    for (const Vector3f& p : vUsed) {
        gsk::Vector3f vNearest;
        unsigned tID = gsk::IMesh::InvalidID;
        if (!R.Octree().FindNearestTriangle(p, vNearest, tID))
            continue;
        const unsigned* v = mesh.GetTriangle(tID);
        vSeeds.insert(vSeeds.end(), v, v + 3);
    }
    if (vSeeds.empty())
        return gsk::IMesh::InvalidID;
    gsk::MeshOneRingSource neighbours(&mesh);
    gsk::MeshPositionSource positions(&mesh);
    gsk::DijkstraFrontProp<unsigned> propagation;
    propagation.SetSources(&positions, &neighbours);
    propagation.AddSeeds(vSeeds, 0.0f);
    propagation.Compute();
    const std::vector<unsigned>& vOrder = propagation.FrozenOrder();
    return vOrder.empty() ? gsk::IMesh::InvalidID : vOrder.back();
}

// The component's triangles whose three vertices lie less than fThreshold
// above its lowest point.
std::vector<unsigned> BottomRegion(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                                   float fMinY, float fThreshold)
{
    std::vector<unsigned> vRegion;
    for (unsigned t : vTriangles) {
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        if (p[0].Y() - fMinY < fThreshold && p[1].Y() - fMinY < fThreshold && p[2].Y() - fMinY < fThreshold)
            vRegion.push_back(t);
    }
    return vRegion;
}

double TotalArea(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles)
{
    double fArea = 0;
    for (unsigned t : vTriangles) {
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        fArea += 0.5 * double((p[1] - p[0]).Cross(p[2] - p[0]).Length());
    }
    return fArea;
}

} // namespace

int HollowTool::AutoGenerateHoles()
{
    m_nStatus = HollowOK;
    RemoveAllPoints();
    boost::shared_ptr<gsk::GSurface> S = GetHollowSurface();
    if (!S)
        return m_nStatus;
    gsk::VFTriangleMesh& mesh = S->Mesh();
    std::set<unsigned> all;
    for (unsigned tID : mesh.Triangles())
        all.insert(tID);
    std::vector<std::vector<unsigned>> vComponents;
    ParallelUtils::FindConnectedComponents(&mesh, all, vComponents);

    const float r = ToScene(m_fHoleRadiusWorld);
    const float t = ToScene(m_fHoleTaperWorld);
    const float D = 4 * (r + t);
    const float A = float(std::numbers::pi) * (D / 2) * (D / 2);

    for (std::size_t k = 0; k < vComponents.size(); ++k) {
        const std::vector<unsigned>& vTriangles = vComponents[k];
        const gsk::Box3f box = MeshUtils::GetBounds(mesh, vTriangles);
        const float maxDim = MaxExtent(box);
        if (D > maxDim)
            continue;
        DebugPrintf("     [HollowTool::AutoGenerateHoles] processing component %d\n", int(k));
        const float fMinY = box.Min[1];
        const float fArea = float(TotalArea(mesh, vTriangles));
        const int nLinear = int(maxDim / D);
        const int nArea = A > 0 ? int(std::min(fArea / A, 1e9f)) : 0;
        const int n = nLinear < 3 ? nLinear : nArea;
        const int fit = std::min(n, m_nHolesPerComponent);
        if (fit == 0)
            continue;
        DebugPrintf("     [HollowTool::AutoGenerateHoles] estimate can fit %d  (wanted %d, linear %d  area %d)\n",
                    fit, m_nHolesPerComponent, nLinear, nArea);

        const float h = box.Max[1] - box.Min[1];
        const float thresholds[3] = {0.001f * h, std::min(D, 0.25f * h), std::min(D, 0.5f * h)};
        std::vector<unsigned> vRegion;
        for (float T : thresholds) {
            std::vector<unsigned> vCandidate = BottomRegion(mesh, vTriangles, fMinY, T);
            if (!vCandidate.empty() && MaxExtent(MeshUtils::GetBounds(mesh, vCandidate)) > float(fit) * D) {
                vRegion.swap(vCandidate);
                DebugPrintf("     [HollowTool::AutoGenerateHoles] using bottom %f%%\n", double(T) * 100);
                break;
            }
        }
        if (vRegion.empty())
            vRegion = vTriangles;
        std::sort(vRegion.begin(), vRegion.end());
        gsk::GSurface R;
        gsk::IDMap vertexMap;
        S->ExtractSubSurface(R, vRegion, vertexMap, nullptr);
        gsk::Box3f regionBox;
        R.Mesh().GetBounds(regionBox);
        const Vector3f c((regionBox.Min[0] + regionBox.Max[0]) / 2, regionBox.Min[1],
                         (regionBox.Min[2] + regionBox.Max[2]) / 2);

        // The points of this component, so that a shortfall removes exactly
        // them and leaves the holes of other components in place.
        std::vector<unsigned> vAdded;
        auto addPoint = [&](const Vector3f& p) {
            SurfaceFrame point;
            point.tID = gsk::IMesh::InvalidID;
            point.frame.Origin = p;
            unsigned nID = 0;
            if (ValidateFrame(point) && AddPoint(point, nID))
                vAdded.push_back(nID);
        };
        std::vector<Vector3f> vUsed;
        gsk::Vector3f p0;
        unsigned tNearest = gsk::IMesh::InvalidID;
        if (R.Octree().FindNearestTriangle(c, p0, tNearest)) {
            addPoint(p0);
            vUsed.push_back(p0);
        }
        while (!vUsed.empty() && int(vUsed.size()) < fit) {
            const unsigned v = FindFurthestVertex(R, vUsed);
            if (!R.Mesh().IsVertex(v)) {
                DebugPrintf("     [HollowTool::AutoGenerateHoles] find-furthest failed after %d holes\n",
                            int(vUsed.size()));
                break;
            }
            Vector3f q;
            R.Mesh().GetVertex(v, q);
            q = q * 0.75f + c * 0.25f;
            addPoint(q);
            vUsed.push_back(q);
        }
        if (int(vUsed.size()) < m_nHolesPerComponent) {
            m_nStatus = HollowTooFewHoles;
            for (unsigned nID : vAdded)
                RemovePoint(nID);
        }
    }
    return m_nStatus;
}

// Subtracting the tubes needs the mesh boolean, which this library does not
// provide yet: holes that should be cut are reported as not subtracted
// rather than silently left closed.
bool HollowTool::CutHoles()
{
    m_nStatus = HollowOK;
    ClearHoleMeshes();
    BuildHoleMeshes();
    for (const boost::shared_ptr<Hole>& pHole : m_lHoles)
        if (pHole->bThrough) {
            DebugPrintf("[HollowTool::CutHoles] hole %d was not subtracted: no mesh boolean available\n",
                        pHole->nID);
            m_nStatus = HollowSubtractFailed;
            return false;
        }
    return true;
}

} // namespace px
