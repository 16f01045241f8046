// The clipped copy of a sliced mesh (the part behind the plane, with new
// vertices at the crossings) and the flat caps that close its cuts.

#include "sculpt/libgeometry/mesh_processing/MeshPlaneSlicer.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshBuilder.h"

#include <memory>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshPlaneSlicer";
constexpr unsigned kInvalid = IMesh::InvalidID;

double PlaneDistance(const Frame3f& plane, const Vector3f& p)
{
    const Vector3f& o = plane.Origin;
    const Vector3f& n = plane.Z();
    return (double(p[0]) - double(o[0])) * double(n[0]) + (double(p[1]) - double(o[1])) * double(n[1]) +
           (double(p[2]) - double(o[2])) * double(n[2]);
}

unsigned AppendWithGroup(VFTriangleMesh& mesh, unsigned a, unsigned b, unsigned c, std::uint32_t nGroup)
{
    const unsigned tID = mesh.AppendTriangle(a, b, c);
    mesh.SetTriangleGroup(tID, nGroup);
    return tID;
}

// Triangulates one closed curve of result-mesh vertices in the plane and
// appends the triangles (group 0). False when the curve has a crossing
// without a vertex or the triangulation fails; nothing is appended then.
bool CapCurve(VFTriangleMesh& mesh, const Frame3f& plane,
              const std::vector<MeshPlaneSlicer::CrossingMap::iterator>& curve)
{
    if (curve.size() < 3)
        return false;
    Delaunay2<double> triangulation;
    int nFirst = -1, nPrevious = -1;
    for (const auto& it : curve) {
        const unsigned vID = it->second.nVertexID;
        if (!mesh.IsVertex(vID))
            return false;
        Vector3f p;
        mesh.GetVertex(vID, p);
        const double u = double(p.Dot(plane.X()));
        const double v = double(p.Dot(plane.Y()));
        const int i = triangulation.AddVertex(Wm4::Vector2<double>(u, v), int(vID));
        if (nPrevious >= 0)
            triangulation.AddConstraintEdge(i, nPrevious);
        else
            nFirst = i;
        nPrevious = i;
    }
    triangulation.AddConstraintEdge(nPrevious, nFirst);
    Delaunay2<double>::Options options;
    options.RemoveOutside = true;
    triangulation.SetOptions(options);
    if (!triangulation.Compute())
        return false;
    VFTriangleMesh flat;
    const Vector3f vUp(0, 0, 1);
    triangulation.ExtractMesh(flat, &vUp, 0, 1);
    for (unsigned tID : flat.Triangles()) {
        const unsigned* corners = flat.GetTriangle(tID);
        unsigned mapped[3];
        for (int k = 0; k < 3; ++k) {
            mapped[k] = unsigned(triangulation.GetVertexTag(int(corners[k])));
            lgASSERT_FATAL(mesh.IsVertex(mapped[k]));
        }
        mesh.AppendTriangle(mapped[0], mapped[1], mapped[2]);
    }
    return true;
}

} // namespace

bool MeshPlaneSlicer::Slice(VFTriangleMesh* pOutMesh, UVLayerMesh* pOutUVLayer)
{
    if (m_bPerturbOnPlaneVertices)
        PerturbOnPlaneVertices();
    bool bOk = ComputeCrossings();
    if (bOk)
        bOk = ChainCurves();
    if (bOk)
        bOk = BuildClippedMesh(pOutMesh, pOutUVLayer);
    if (m_bPerturbOnPlaneVertices)
        RestorePerturbedVertices();
    return bOk;
}

bool MeshPlaneSlicer::BuildClippedMesh(VFTriangleMesh* pOutMesh, UVLayerMesh* pOutUVLayer)
{
    VFTriangleMesh& M = pOutMesh ? *pOutMesh : m_ResultMesh;
    M.Clear();
    if (pOutUVLayer)
        pOutUVLayer->Clear();
    m_vVertexMap.assign(m_pMesh->GetMaxVertexID(), kInvalid);
    for (unsigned vID : m_pMesh->Vertices()) {
        Vector3f p, n;
        m_pMesh->GetVertex(vID, p, &n);
        // Perturbed vertices sit above the plane while this runs, so kept
        // vertices are copied at their real positions.
        if (-PlaneDistance(m_Plane, p) > 0)
            m_vVertexMap[vID] = M.AppendVertex(p, &n);
    }

    const bool bUV = m_pUVLayer && pOutUVLayer;
    std::unique_ptr<UVLayerMeshBuilder> pBuilder;
    if (bUV) {
        pBuilder = std::make_unique<UVLayerMeshBuilder>();
        pBuilder->Initialize(pOutUVLayer, &M);
        pOutUVLayer->SetSurfaceMesh(&M);
    }

    // The crossing of edge (a, b), with its result vertex made on first use.
    auto crossingOf = [&](unsigned a, unsigned b) -> CrossingMap::iterator {
        const auto it = m_EdgeCrossings.find(m_pMesh->FindEdge(a, b));
        if (it != m_EdgeCrossings.end() && it->second.nVertexID == kInvalid) {
            const Vector3d& q = it->second.vPoint;
            it->second.nVertexID = M.AppendVertex(Vector3f(float(q[0]), float(q[1]), float(q[2])), &it->second.vNormal);
        }
        return it;
    };
    auto edgeEnds = [&](CrossingMap::iterator it, unsigned& e0, unsigned& e1) {
        unsigned ends[2];
        m_pMesh->GetEdgeV(it->first, ends);
        e0 = ends[0];
        e1 = ends[1];
    };

    for (unsigned tID : m_pMesh->Triangles()) {
        const unsigned* q = m_pMesh->GetTriangle(tID);
        const std::uint32_t g = m_pMesh->GetTriangleGroup(tID);
        const unsigned m[3] = {m_vVertexMap[q[0]], m_vVertexMap[q[1]], m_vVertexMap[q[2]]};
        const int nKept = int(m[0] != kInvalid) + int(m[1] != kInvalid) + int(m[2] != kInvalid);
        if (nKept == 3) {
            const unsigned tNew = AppendWithGroup(M, m[0], m[1], m[2], g);
            if (bUV)
                pBuilder->CopyTriangle(*m_pUVLayer, tID, tNew);
            continue;
        }
        if (nKept == 0)
            continue;
        // k: the lone kept corner (one kept) or the lone dropped one (two).
        int k = 0;
        if (nKept == 1)
            k = m[0] != kInvalid ? 0 : (m[1] != kInvalid ? 1 : 2);
        else
            k = m[0] == kInvalid ? 0 : (m[1] == kInvalid ? 1 : 2);
        const unsigned a = q[k], n = q[(k + 1) % 3], r = q[(k + 2) % 3];
        const auto X = crossingOf(a, n);
        const auto Y = crossingOf(a, r);
        if (X == m_EdgeCrossings.end() || Y == m_EdgeCrossings.end()) {
            // Only possible for a corner exactly on the plane with the
            // perturbation off: that triangle has no crossing to clip at.
            lgRaiseDevelError();
            continue;
        }
        unsigned x0, x1, y0, y1;
        edgeEnds(X, x0, x1);
        edgeEnds(Y, y0, y1);
        if (nKept == 1) {
            const unsigned tNew = AppendWithGroup(M, m[k], X->second.nVertexID, Y->second.nVertexID, g);
            if (bUV)
                pBuilder->AddTwoSplitTriangle(*m_pMesh, *m_pUVLayer, tID, a, x0, x1, X->second.t, y0, y1,
                                              Y->second.t, tNew);
        } else {
            const unsigned mn = m[(k + 1) % 3], mr = m[(k + 2) % 3];
            const unsigned t1 = AppendWithGroup(M, mn, mr, Y->second.nVertexID, g);
            const unsigned t2 = AppendWithGroup(M, mn, Y->second.nVertexID, X->second.nVertexID, g);
            if (bUV) {
                pBuilder->AddOneSplitTriangle(*m_pMesh, *m_pUVLayer, tID, n, r, y0, y1, Y->second.t, t1);
                pBuilder->AddTwoSplitTriangle(*m_pMesh, *m_pUVLayer, tID, n, y0, y1, Y->second.t, x0, x1,
                                              X->second.t, t2);
            }
        }
    }
    return true;
}

bool MeshPlaneSlicer::CapLoops()
{
    // Every loop is tried; a loop that cannot be closed makes the whole call
    // report failure, so an open cut is never taken for a closed one.
    bool bAll = true;
    for (const auto& loop : m_vLoops)
        bAll = CapCurve(m_ResultMesh, m_Plane, loop) && bAll;
    return bAll;
}

bool MeshPlaneSlicer::CapSpans()
{
    bool bAll = true;
    for (const auto& span : m_vSpans)
        bAll = CapCurve(m_ResultMesh, m_Plane, span) && bAll;
    return bAll;
}

void MeshPlaneSlicer::GetLoopVertexIDs(std::vector<std::vector<unsigned>>& vLoops) const
{
    vLoops.resize(m_vLoops.size());
    for (std::size_t i = 0; i < m_vLoops.size(); ++i) {
        vLoops[i].clear();
        for (const auto& it : m_vLoops[i])
            vLoops[i].push_back(it->second.nVertexID);
    }
}

void MeshPlaneSlicer::GetSpanVertexIDs(std::vector<std::vector<unsigned>>& vSpans) const
{
    vSpans.resize(m_vSpans.size());
    for (std::size_t i = 0; i < m_vSpans.size(); ++i) {
        vSpans[i].clear();
        for (const auto& it : m_vSpans[i])
            vSpans[i].push_back(it->second.nVertexID);
    }
}

} // namespace gsk
