#include "sculpt/libgeometry/mesh_processing/MeshPlaneSlicer.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshPlaneSlicer";
constexpr unsigned kInvalid = IMesh::InvalidID;

// Signed distance from the plane, every float widened before the
// subtraction and the sum formed in double.
double PlaneDistance(const Frame3f& plane, const Vector3f& p)
{
    const Vector3f& o = plane.Origin;
    const Vector3f& n = plane.Z();
    return (double(p[0]) - double(o[0])) * double(n[0]) + (double(p[1]) - double(o[1])) * double(n[1]) +
           (double(p[2]) - double(o[2])) * double(n[2]);
}

Vector3d ToDouble(const Vector3f& v)
{
    return {double(v[0]), double(v[1]), double(v[2])};
}

} // namespace

MeshPlaneSlicer::MeshPlaneSlicer() = default;
MeshPlaneSlicer::~MeshPlaneSlicer() = default;

void MeshPlaneSlicer::SetMesh(VFTriangleMesh* pMesh, UVLayerMesh* pUVLayer)
{
    m_pMesh = pMesh;
    m_pUVLayer = pUVLayer;
    Clear();
}

void MeshPlaneSlicer::SetPlane(const Frame3f& plane)
{
    m_Plane = plane;
    Clear();
}

void MeshPlaneSlicer::Clear()
{
    // The curve lists refer into the crossing map: they go with it.
    m_vLoops.clear();
    m_vLoopTriangles.clear();
    m_vSpans.clear();
    m_vSpanTriangles.clear();
    m_EdgeCrossings.clear();
    m_TriangleCrossings.clear();
}

void MeshPlaneSlicer::PerturbOnPlaneVertices()
{
    m_vPerturbed.clear();
    const Vector3f& n = m_Plane.Z();
    for (unsigned vID : m_pMesh->Vertices()) {
        Vector3f p;
        m_pMesh->GetVertex(vID, p);
        if (PlaneDistance(m_Plane, p) != 0.0)
            continue;
        m_vPerturbed.push_back({vID, p});
        const float s = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const float e = 1.1920929e-7f * (s < 1.0f ? 2.0f : 2.0f * s);
        const Vector3f moved(p[0] + e * n[0], p[1] + e * n[1], p[2] + e * n[2]);
        const double d = PlaneDistance(m_Plane, moved);
        lgASSERT(d != 0);
        m_pMesh->SetVertex(vID, moved);
    }
}

void MeshPlaneSlicer::RestorePerturbedVertices()
{
    for (const PerturbedVertex& v : m_vPerturbed)
        m_pMesh->SetVertex(v.vID, v.vOldPosition);
}

bool MeshPlaneSlicer::ComputeCrossings()
{
    const Vector3d n = ToDouble(m_Plane.Z());
    const double fPlaneOffset = n.Dot(ToDouble(m_Plane.Origin));
    for (unsigned eID : m_pMesh->Edges()) {
        Vector3f vPos[2], vNormals[2];
        m_pMesh->GetEdge(eID, vPos, vNormals);
        const double da = PlaneDistance(m_Plane, vPos[0]);
        const double db = PlaneDistance(m_Plane, vPos[1]);
        if ((da > 0 && db > 0) || (da < 0 && db < 0))
            continue;
        if (m_pMesh->IsNonManifold(eID)) {
            m_bNonManifoldEdge = 1;
            return false;
        }
        CrossedEdge crossing;
        if (da == 0) {
            crossing.t = 0;
            crossing.vPoint = ToDouble(vPos[0]);
            crossing.vNormal = vNormals[0];
        } else if (db == 0) {
            crossing.t = 1;
            crossing.vPoint = ToDouble(vPos[1]);
            crossing.vNormal = vNormals[1];
        } else {
            const Vector3d a = ToDouble(vPos[0]);
            const Vector3d b = ToDouble(vPos[1]);
            const double t = (fPlaneOffset - n.Dot(a)) / n.Dot(b - a);
            crossing.t = t;
            crossing.vPoint = a * (1.0 - t) + b * t;
            const float tf = float(t);
            crossing.vNormal = vNormals[0] * (1.0f - tf) + vNormals[1] * tf;
        }
        m_EdgeCrossings.emplace(eID, crossing);
    }

    for (unsigned tID : m_pMesh->Triangles()) {
        const unsigned* v = m_pMesh->GetTriangle(tID);
        int nEdges[3];
        CrossingMap::iterator found[3];
        int c = 0;
        for (int i = 0; i < 3; ++i) {
            const unsigned eID = m_pMesh->FindEdge(v[i], v[(i + 1) % 3]);
            if (eID == kInvalid)
                continue;
            const auto it = m_EdgeCrossings.find(eID);
            if (it == m_EdgeCrossings.end())
                continue;
            nEdges[c] = i;
            found[c] = it;
            ++c;
        }
        if (c == 1 || c == 3) {
            DebugPrintf("Count is %d   origin is %f %f %f\n", c, double(m_Plane.Origin[0]), double(m_Plane.Origin[1]),
                        double(m_Plane.Origin[2]));
            lgRaiseDevelError();
        }
        // A triangle touching the plane along one edge only has nothing to
        // chain; a triangle with three crossed edges uses its first two.
        if (c >= 2)
            m_TriangleCrossings.emplace(tID, CrossedTriangle{found[0], found[1], nEdges[0], nEdges[1]});
    }
    return !m_EdgeCrossings.empty();
}

bool MeshPlaneSlicer::ChainCurves()
{
    m_vLoops.clear();
    m_vLoopTriangles.clear();
    m_vSpans.clear();
    m_vSpanTriangles.clear();
    std::map<unsigned, CrossedTriangle> W = m_TriangleCrossings;
    while (!W.empty()) {
        const unsigned t0 = W.begin()->first;
        const CrossedTriangle start = W.begin()->second;
        W.erase(W.begin());
        std::vector<CrossingMap::iterator> P;
        if ((start.nFirstEdge + 1) % 3 == start.nSecondEdge)
            P = {start.pFirst, start.pSecond};
        else
            P = {start.pSecond, start.pFirst};
        std::vector<unsigned> Q{t0};
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                std::reverse(P.begin(), P.end());
            unsigned current = t0;
            bool bExtended = true;
            while (bExtended) {
                bExtended = false;
                unsigned nbrs[3];
                m_pMesh->GetTriNeighbours(current, nbrs);
                for (unsigned nbr : nbrs) {
                    if (nbr == kInvalid)
                        continue;
                    const auto it = W.find(nbr);
                    if (it == W.end())
                        continue;
                    const CrossedTriangle& r = it->second;
                    if (r.pFirst == P.back())
                        P.push_back(r.pSecond);
                    else if (r.pSecond == P.back())
                        P.push_back(r.pFirst);
                    else
                        continue;
                    Q.push_back(nbr);
                    W.erase(it);
                    current = nbr;
                    bExtended = true;
                    break;
                }
            }
        }
        if (P.size() > 1 && P.front() == P.back()) {
            P.pop_back();
            m_vLoops.push_back(std::move(P));
            m_vLoopTriangles.push_back(std::move(Q));
        } else {
            m_vSpans.push_back(std::move(P));
            m_vSpanTriangles.push_back(std::move(Q));
        }
    }
    return !m_vLoops.empty() || !m_vSpans.empty();
}

bool MeshPlaneSlicer::ComputeIntersectionCurves(std::vector<PolyLine3<float>>& vCurves)
{
    if (m_bPerturbOnPlaneVertices)
        PerturbOnPlaneVertices();
    bool bOk = ComputeCrossings();
    if (bOk)
        bOk = ChainCurves();
    auto toFloat = [](const Vector3d& p) { return Vector3f(float(p[0]), float(p[1]), float(p[2])); };
    for (const auto& loop : m_vLoops) {
        PolyLine3<float> curve;
        for (const auto& it : loop)
            curve.AppendPoint(toFloat(it->second.vPoint));
        if (!loop.empty())
            curve.AppendPoint(toFloat(loop.front()->second.vPoint));
        vCurves.push_back(std::move(curve));
    }
    for (const auto& span : m_vSpans) {
        PolyLine3<float> curve;
        for (const auto& it : span)
            curve.AppendPoint(toFloat(it->second.vPoint));
        vCurves.push_back(std::move(curve));
    }
    if (m_bPerturbOnPlaneVertices)
        RestorePerturbedVertices();
    return bOk;
}

} // namespace gsk
