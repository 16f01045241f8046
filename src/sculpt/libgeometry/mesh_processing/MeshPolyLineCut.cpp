// Polyline cut: curve set-up, inside/outside labels and the removal or
// regrouping of one side. The wall imprint and the caps live beside it.

#include "sculpt/libgeometry/mesh_processing/MeshPolyLineCut.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/Polygon2.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/CutTolerance.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"

#include <algorithm>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshPolyLineCut";

enum TriangleClass { Inside = 0, Outside = 1, AlongCurve = 2, Crossing = 3 };

bool IsOutsideROI(const VFTriangleMesh& mesh, unsigned tID)
{
    return (mesh.GetTriangleFlags(tID) & VFTriangleMesh::kExcludedTriangleFlag) != 0;
}

} // namespace

MeshPolyLineCut::MeshPolyLineCut() = default;

MeshPolyLineCut::~MeshPolyLineCut()
{
    for (auto& entry : m_CornerVertices)
        delete entry.second;
}

void MeshPolyLineCut::SetMesh(VFTriangleMesh* pMesh)
{
    m_pMesh = pMesh;
    Box3f bounds;
    pMesh->GetBounds(bounds);
    m_vBoundsCenter = BoxCenterD(bounds);
    m_fEpsilon = BoxEpsilon(bounds);
    m_fEpsilonSq = m_fEpsilon * m_fEpsilon;
}

void MeshPolyLineCut::SetCurve(const Vector3f& vViewDir, const PolyLine3<float>& curve)
{
    m_vViewDir = Vector3d(vViewDir[0], vViewDir[1], vViewDir[2]);
    Vector3dNormalize(m_vViewDir);
    m_Curve.SetPoints(curve.GetPoints());
}

void MeshPolyLineCut::SetSpatialData(IMeshOctree* pOctree, IDMap* pTriangleIDMap, std::int32_t nNextGroupID)
{
    m_pOctree = pOctree;
    m_pTriangleIDMap = pTriangleIDMap;
    m_nNextGroupID = nNextGroupID;
}

void MeshPolyLineCut::SetROI(const std::set<unsigned>& vTriangles, bool bApply)
{
    if (bApply)
        m_pMesh->SetExcludedTriangles(&vTriangles);
    m_bROISet = true;
}

double MeshPolyLineCut::VertexDepth(const Vector3f& vPoint) const
{
    const Vector3d d(double(vPoint[0]) - m_vBoundsCenter[0], double(vPoint[1]) - m_vBoundsCenter[1],
                     double(vPoint[2]) - m_vBoundsCenter[2]);
    return -d.Dot(m_vViewDir);
}

void MeshPolyLineCut::ResetRunState()
{
    m_vVertexLabels.clear();
    for (auto& entry : m_CornerVertices)
        delete entry.second;
    m_CornerVertices.clear();
    m_vLoops.clear();
    m_VertexLoop.clear();
    m_VertexCurveIndex.clear();
    m_CutLoopBits.Resize(0);
    m_DoneLoopBits.Resize(0);
    m_CornerClass.clear();
    m_CurPolygons.clear();
    m_CapGroups.clear();
    m_nCapGroupID = IMesh::InvalidID;
    m_eStatus = NoFailure;
}

bool MeshPolyLineCut::Cut(int nCapMode, int nCutMode, int nCapGroupMode)
{
    if (m_pMesh == nullptr || m_vViewDir.SquaredLength() == 0.0)
        return false;
    // A cutter may be run again: nothing of an earlier run carries over.
    ResetRunState();
    m_nCutMode = std::uint32_t(nCutMode);
    m_nCapGroupMode = std::uint32_t(nCapGroupMode);
    m_bRefineCaps = nCapMode == 2;
    if (!m_bROISet)
        m_pMesh->SetExcludedTriangles(nullptr);
    if (!ProjectCurve()) {
        m_eStatus = UnusableCurve;
        return false;
    }
    const unsigned n = m_ProjCurve.GetPointCount();
    for (unsigned i = 0; i < n; ++i)
        SnapToSegment(i);
    for (unsigned j = 0; j < n; ++j)
        ImprintSegment(j);
    ClassifyVertices();
    if (m_nCutMode == 2) {
        if (!RegroupInside()) {
            m_eStatus = CutFailed;
            return false;
        }
    } else if (m_nCutMode == 0 || m_nCutMode == 1) {
        RemoveSide();
        if (nCapMode != 0) {
            if (!CollectCornerVertices()) {
                m_eStatus = CutFailed;
                return false;
            }
            FindCutLoops();
            BuildCapGroups();
            if (m_eStatus != NoFailure)
                return false;
            if (!FillCaps())
                return false;
        }
    }
    MeshUtils::EstimateNormals(*m_pMesh, 1, false, nullptr);
    return true;
}

bool MeshPolyLineCut::ProjectCurve()
{
    const Frame3d frame(m_vBoundsCenter, m_vViewDir);
    m_ProjFrame.vOrigin = m_vBoundsCenter;
    m_ProjFrame.vScale = Vector3d(1, 1, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            m_ProjFrame.mRotation(r, c) = frame.Axes[c][r];
            m_ProjFrame.mInverse(c, r) = frame.Axes[c][r];
        }
    m_ProjCurve.Clear();
    const unsigned n = m_Curve.GetPointCount();
    if (n <= 2)
        return false;
    const double fMinSq = 25.0 * double(m_fEpsilonSq);
    for (unsigned i = 0; i < n; ++i) {
        const Vector3f& pf = m_Curve.GetPoint(i);
        const Vector3d p(pf[0], pf[1], pf[2]);
        const Vector3d q = p - m_vViewDir * (p - m_vBoundsCenter).Dot(m_vViewDir);
        if (i > 0 && (q - m_ProjCurve.GetPoint(i - 1)).SquaredLength() < fMinSq)
            return false;
        m_ProjCurve.AppendPoint(q);
    }
    if ((m_ProjCurve.GetPoint(n - 1) - m_ProjCurve.GetPoint(0)).SquaredLength() < fMinSq)
        return false;

    m_vPolygon2.clear();
    for (unsigned i = 0; i < n; ++i)
        m_vPolygon2.push_back(ToPlane(m_Curve.GetPoint(i)));
    Polygon2d polygon(m_vPolygon2);
    const Box2d bounds = polygon.GetBounds();
    m_Bounds2[0] = bounds.Min[0] - m_fEpsilon;
    m_Bounds2[1] = bounds.Min[1] - m_fEpsilon;
    m_Bounds2[2] = bounds.Max[0] + m_fEpsilon;
    m_Bounds2[3] = bounds.Max[1] + m_fEpsilon;

    const bool bClockwise = polygon.IsClockwise();
    if ((m_nCutMode == 0 && !bClockwise) || (m_nCutMode == 1 && bClockwise)) {
        std::reverse(m_vPolygon2.begin(), m_vPolygon2.end());
        m_ProjCurve.Reverse();
    }
    return true;
}

Wm4::Vector2<double> MeshPolyLineCut::ToPlane(const Vector3f& p) const
{
    const Vector3d q(p[0], p[1], p[2]);
    const Wm4::Matrix3<double>& M = m_ProjFrame.mRotation;
    return {q[0] * M(0, 0) + q[1] * M(1, 0) + q[2] * M(2, 0), q[0] * M(0, 1) + q[1] * M(1, 1) + q[2] * M(2, 1)};
}

bool MeshPolyLineCut::ClassifyVertices()
{
    m_vVertexLabels.assign(m_pMesh->GetMaxVertexID(), 0);
    const Polygon2d polygon(m_vPolygon2);
    const int n = int(m_vPolygon2.size());
    for (unsigned a = 0; a < m_pMesh->GetMaxVertexID(); ++a) {
        if (!m_pMesh->IsVertex(a))
            continue;
        Vector3f p;
        m_pMesh->GetVertex(a, p);
        const Wm4::Vector2<double> x = ToPlane(p);
        if (x[0] < m_Bounds2[0] || x[0] > m_Bounds2[2] || x[1] < m_Bounds2[1] || x[1] > m_Bounds2[3])
            continue;
        int k = -1;
        const double dSq = polygon.DistanceSquared(x, nullptr, &k);
        if (dSq < double(m_fEpsilonSq) && k >= 0) {
            if ((x - m_vPolygon2[k]).SquaredLength() < double(m_fEpsilonSq)) {
                m_vVertexLabels[a] = 3;
                m_VertexCurveIndex[a] = k;
            } else if ((x - m_vPolygon2[(k + 1) % n]).SquaredLength() < double(m_fEpsilonSq)) {
                m_vVertexLabels[a] = 3;
                m_VertexCurveIndex[a] = (k + 1) % n;
            } else {
                m_vVertexLabels[a] = 2;
                m_VertexCurveIndex[a] = k;
            }
        } else if (polygon.Contains(x)) {
            m_vVertexLabels[a] = 1;
        }
    }
    return true;
}

int MeshPolyLineCut::ClassifyTriangle(unsigned tID)
{
    const unsigned* v = m_pMesh->GetTriangle(tID);
    int nOn = 0, nIn = 0, nOut = 0;
    for (int k = 0; k < 3; ++k) {
        const int label = m_vVertexLabels[v[k]];
        if (label == 2 || label == 3)
            ++nOn;
        else if (label == 1)
            ++nIn;
        else
            ++nOut;
    }
    if (nIn > 0 && nOut > 0) {
        lgASSERT(false);
        return Crossing;
    }
    if (nOn == 3) {
        Vector3f p[3];
        m_pMesh->GetTriVertices(tID, p);
        const Vector3d c = (Vector3d(p[0][0], p[0][1], p[0][2]) + Vector3d(p[1][0], p[1][1], p[1][2]) +
                            Vector3d(p[2][0], p[2][1], p[2][2])) *
                           (1.0 / 3.0);
        const Wm4::Vector2<double> x =
            ToPlane(Vector3f(float(c[0]), float(c[1]), float(c[2])));
        const int n = int(m_vPolygon2.size());
        auto wrap = [n](int i) { return ((i % n) + n) % n; };
        bool bAlong = true;
        for (int k = 0; k < 3 && bAlong; ++k) {
            const unsigned a = v[k], b = v[(k + 1) % 3];
            const int h = m_VertexCurveIndex[a], o = m_VertexCurveIndex[b];
            const bool bFirstCorner = m_vVertexLabels[a] == 3, bSecondCorner = m_vVertexLabels[b] == 3;
            bAlong = h == o || (bFirstCorner && o == wrap(h - 1)) || (bSecondCorner && h == wrap(o - 1));
        }
        const Polygon2d polygon(m_vPolygon2);
        if (bAlong && polygon.DistanceSquared(x) < 0.1 * double(m_fEpsilonSq))
            return AlongCurve;
        if (polygon.Contains(x))
            ++nIn;
        else
            ++nOut;
    }
    return nIn > 0 ? Inside : Outside;
}

bool MeshPolyLineCut::RemoveSide()
{
    std::vector<unsigned> vRemove;
    for (unsigned t = 0; t < m_pMesh->GetMaxTriangleID(); ++t) {
        if (!m_pMesh->IsTriangle(t) || IsOutsideROI(*m_pMesh, t))
            continue;
        const int c = ClassifyTriangle(t);
        const bool bRemove = m_nCutMode == 0 ? (c == Outside || c == AlongCurve) : (c == Inside || c == AlongCurve);
        if (bRemove)
            vRemove.push_back(t);
    }
    for (unsigned t : vRemove)
        m_pMesh->RemoveTriangle(t);
    ParallelUtils::EstimateNormals(m_pMesh);
    return true;
}

bool MeshPolyLineCut::RegroupInside()
{
    std::map<std::uint32_t, std::uint32_t> remap;
    for (unsigned t = 0; t < m_pMesh->GetMaxTriangleID(); ++t) {
        if (!m_pMesh->IsTriangle(t) || IsOutsideROI(*m_pMesh, t))
            continue;
        const int c = ClassifyTriangle(t);
        if (c == Crossing)
            return false;
        if (c != Inside && c != AlongCurve)
            continue;
        const std::uint32_t g = m_pMesh->GetTriangleGroup(t);
        auto it = remap.find(g);
        if (it == remap.end())
            it = remap.emplace(g, std::uint32_t(++m_nNextGroupID)).first;
        m_pMesh->SetTriangleGroup(t, it->second);
    }
    return true;
}

} // namespace gsk
