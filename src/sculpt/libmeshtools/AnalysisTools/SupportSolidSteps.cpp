#include "sculpt/libmeshtools/AnalysisTools/SupportSolidSteps.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/GraphSources.h"

#include <algorithm>

namespace px {

using Vector3f = Wm4::Vector3<float>;

InverseOctreeFaceGroupFilter::InverseOctreeFaceGroupFilter(const gsk::VFTriangleMesh* pMesh,
                                                           std::uint32_t nGroupCount,
                                                           const std::set<std::uint32_t>& groups)
    : m_pMesh(pMesh), m_vWords((std::size_t(nGroupCount) + 31) / 32, 0u), m_nBits(nGroupCount)
{
    for (std::uint32_t g : groups)
        if (g < m_nBits)
            m_vWords[g / 32] |= 1u << (g % 32);
}

bool InverseOctreeFaceGroupFilter::AcceptTriangle(unsigned tID) const
{
    const std::uint32_t g = m_pMesh->GetTriangleGroup(tID);
    if (g == gsk::IMesh::InvalidID || g >= m_nBits)
        return false;
    return (m_vWords[g / 32] >> (g % 32)) & 1u;
}

bool IsNearSurface(const Vector3f& p, float fDistance, boost::shared_ptr<gsk::GSurface> pSurface)
{
    gsk::Vector3f vNearest;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!pSurface->Octree().FindNearestTriangle(p, vNearest, tID))
        return false;
    return fDistance > (vNearest - p).Length();
}

void KeepPostsOnSupportGeometry(std::vector<std::vector<gsk::SupportPostGraph::NodeHandle>>& vPolylines,
                                boost::shared_ptr<gsk::GSurface> pSurface, int nTagID)
{
    const gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    const InverseOctreeFaceGroupFilter filter(&mesh, mesh.GetNextGroupID(),
                                              pSurface->FaceGroupTags().GetIndices(std::uint32_t(nTagID)));
    gsk::IMeshOctree& octree = pSurface->Octree();
    octree.SetTriangleFilter(&filter);

    auto keepPolyline = [&](const std::vector<gsk::SupportPostGraph::NodeHandle>& vNodes) {
        for (std::size_t i = 0; i + 1 < vNodes.size(); ++i) {
            const gsk::SupportPostGraph::Node& a = *vNodes[i];
            const gsk::SupportPostGraph::Node& b = *vNodes[i + 1];
            if (i == 0 && a.bIsTip && !IsNearSurface(a.vPosition, 0.5f * a.fRadius, pSurface))
                return false;
            const Vector3f m = (a.vPosition + b.vPosition) * 0.5f;
            if (!IsNearSurface(m, 1.2f * std::max(a.fRadius, b.fRadius), pSurface))
                return false;
        }
        return true;
    };
    std::vector<std::vector<gsk::SupportPostGraph::NodeHandle>> vKept;
    for (auto& vNodes : vPolylines)
        if (keepPolyline(vNodes))
            vKept.push_back(std::move(vNodes));
    vPolylines.swap(vKept);
    octree.SetTriangleFilter(nullptr);
}

namespace {

// The model's normal at a point of triangle t: its vertex normals weighted by
// the point's barycentric coordinates.
Vector3f InterpolatedNormal(const gsk::VFTriangleMesh& mesh, unsigned t, const Vector3f& p)
{
    Vector3f corners[3], normals[3];
    mesh.GetTriVertices(t, corners, normals);
    float wa = 0, wb = 0, wc = 0;
    gsk::BarycentricCoords(corners[0], corners[1], corners[2], p, wa, wb, wc);
    Vector3f n = normals[0] * wa + normals[1] * wb + normals[2] * wc;
    const float fLength = n.Length();
    return fLength > 1e-6f ? n / fLength : Vector3f(0, 0, 0);
}

} // namespace

void PushSupportClearOfModel(gsk::VFTriangleMesh& support, gsk::GSurface& model, float fClearance, float fGroundY)
{
    gsk::IMeshOctree& octree = model.Octree();
    const gsk::ITriangleFilter* pPrevious = octree.GetTriangleFilter();
    octree.SetTriangleFilter(nullptr);
    gsk::MeshOneRingSource oneRing(&support);

    std::vector<unsigned> vCandidates;
    for (unsigned v : support.Vertices())
        vCandidates.push_back(v);
    std::vector<unsigned> vNeighbours;
    for (int nPass = 0; nPass < 10; ++nPass) {
        std::vector<unsigned> vMoved;
        for (unsigned v : vCandidates) {
            Vector3f V;
            support.GetVertex(v, V);
            gsk::Vector3f N;
            unsigned t = gsk::IMesh::InvalidID;
            if (!octree.FindNearestTriangle(V, N, t))
                continue;
            bool bInside = octree.IsInside(V, 1, 1);
            const Vector3f d = N - V;
            float B = d.Length();
            Vector3f u = B > 1e-6f ? d / B : Vector3f(0, 0, 0);
            if (B <= 1e-6f)
                B = 0;
            if (u.SquaredLength() < 0.9f) {
                u = -InterpolatedNormal(model.Mesh(), t, N);
                bInside = false;
            }
            if (!bInside && !(fClearance * 0.95f > B))
                continue;
            Vector3f P = bInside ? V + u * (B + fClearance) : V - u * (fClearance - B);
            P.Y() = std::max(P.Y(), fGroundY);
            support.SetVertex(v, P);
            vMoved.push_back(v);
        }
        if (nPass == 9)
            break;
        std::vector<unsigned> vNext = vMoved;
        for (unsigned v : vMoved) {
            vNeighbours.clear();
            oneRing.GetNeighbours(v, vNeighbours);
            if (vNeighbours.empty())
                continue;
            Vector3f vMean(0, 0, 0);
            for (unsigned w : vNeighbours) {
                Vector3f q;
                support.GetVertex(w, q);
                vMean += q;
            }
            vMean = vMean / float(vNeighbours.size());
            Vector3f p;
            support.GetVertex(v, p);
            support.SetVertex(v, vMean * 0.25f + p * 0.75f);
            vNext.insert(vNext.end(), vNeighbours.begin(), vNeighbours.end());
        }
        std::sort(vNext.begin(), vNext.end());
        vNext.erase(std::unique(vNext.begin(), vNext.end()), vNext.end());
        vCandidates.swap(vNext);
    }
    octree.SetTriangleFilter(pPrevious);
}

} // namespace px
