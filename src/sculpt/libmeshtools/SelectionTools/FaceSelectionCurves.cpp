// Curve selections of the face selection tool: curves given as 3D points
// seen through a virtual camera (classified in 2D as a closed polygon or by
// the side of an open stroke), and curves drawn on the surface itself.

#include "sculpt/libmeshtools/SelectionTools/FaceSelectionTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/SceneGraph/Camera.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <cmath>
#include <cstring>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SelectionTools/FaceSelectionTool";
using Vec2 = Wm4::Vector2<float>;
using Vec3 = Wm4::Vector3<float>;
constexpr float kUnset = -3.4028235e38f;
constexpr float kPixels = 10000.0f;

bool IsUnset(const Vec3& v)
{
    const Vec3 unset(kUnset, kUnset, kUnset);
    return std::memcmp(&v, &unset, sizeof(v)) == 0;
}

Vec2 Unit(const Vec2& v)
{
    const float fLength = v.Length();
    return fLength > 1e-6f ? v / fLength : Vec2(0, 0);
}

// Nonzero winding number of the closed polygon around p.
bool InsidePolygon(const std::vector<Vec2>& vPolygon, const Vec2& p)
{
    if (vPolygon.empty())
        return false;
    int nWinding = 0;
    for (std::size_t i = 0; i < vPolygon.size(); ++i) {
        const Vec2& a = vPolygon[i];
        const Vec2& b = vPolygon[(i + 1) % vPolygon.size()];
        const float fSide = (b.X() - a.X()) * (p.Y() - a.Y()) - (p.X() - a.X()) * (b.Y() - a.Y());
        if (a.Y() <= p.Y()) {
            if (b.Y() > p.Y() && fSide > 0)
                ++nWinding;
        } else if (b.Y() <= p.Y() && fSide < 0) {
            --nWinding;
        }
    }
    return nWinding != 0;
}

// Closes an open stroke into a polygon far beyond the view, so that the
// stroke splits the view into two sides.
std::vector<Vec2> ClosePolygon(const std::vector<Vec2>& P)
{
    const std::size_t n = P.size();
    if (n < 2)
        return P;
    const Vec2 t0 = Unit(P[1] - P[0]), t1 = Unit(P[n - 1] - P[n - 2]);
    const Vec2 g = P[n - 1] - P[0];
    if (g.SquaredLength() < 1.0f)
        return P;
    const Vec2 u = Unit(g);
    const Vec2 S = P[0] - 30000.0f * t0, T = P[n - 1] + 30000.0f * t1;
    const float M = u.Dot(t1) + u.Dot(t0);
    std::vector<Vec2> Q;
    if (M < -0.01f) {
        const float fDenom = t1.X() * t0.Y() - t1.Y() * t0.X();
        const float s = fDenom != 0 ? (g.X() * t1.Y() - g.Y() * t1.X()) / fDenom : 0.0f;
        Q.push_back(P[0] - s * t0);
        Q.insert(Q.end(), P.begin(), P.end());
    } else if (M < 0.5f) {
        Q.push_back(S);
        Q.insert(Q.end(), P.begin(), P.end());
        Q.push_back(T);
    } else {
        const Vec2 w = 30000.0f * Vec2(-g.Y(), g.X());
        Q.push_back(S + w);
        Q.push_back(S);
        Q.insert(Q.end(), P.begin(), P.end());
        Q.push_back(T);
        Q.push_back(T + w);
    }
    return Q;
}

} // namespace

bool FaceSelectionTool::BeginSpaceCurve(const Vec3& vViewDirection, const Vec3& vCameraPosition, const Vec3& vEye)
{
    m_eCurState = DRAW_SPACECURVE;
    m_vSpaceCurvePoints.clear();
    m_vCurvePoints.clear();
    CurveProjection& V = m_CurveProjection;
    V = CurveProjection();
    gsk::Box3f box{{0, 0, 0}, {0, 0, 0}};
    if (m_pTarget && m_pTarget->GetSurface())
        m_pTarget->GetSurface()->Mesh().GetBounds(box);
    const Vec3 vMin(box.Min[0], box.Min[1], box.Min[2]), vMax(box.Max[0], box.Max[1], box.Max[2]);
    const float D = (vMax - vMin).Length();
    const Vec3 C = 0.5f * (vMin + vMax);
    Vec3 d = vViewDirection;
    d.Normalize();
    Vec3 right = (std::fabs(d.X()) >= std::fabs(d.Y()) && std::fabs(d.X()) >= std::fabs(d.Z()))
                     ? Vec3(-d.Y(), d.X(), 0)
                     : Vec3(0, d.Z(), -d.Y());
    right.Normalize();
    V.vForward = d;
    V.vRight = right;
    V.vUp = d.Cross(right);
    V.bOrthographic = IsUnset(vCameraPosition);
    V.vPosition = V.bOrthographic ? C - 1.5f * D * d : vCameraPosition;
    V.fImagePlaneDistance = D;
    const float fHalf = D * std::tan(70.0f);
    V.fPixelScale = fHalf > 0 ? 2.0f * fHalf / kPixels : 1.0f;
    // Side planes (normal . x <= constant inside): left, right, bottom, top.
    const Vec3 axes[4] = {-V.vRight, V.vRight, -V.vUp, V.vUp};
    for (int i = 0; i < 4; ++i) {
        if (V.bOrthographic) {
            V.vSidePlaneNormals[i] = axes[i];
            V.fSidePlaneConstants[i] = axes[i].Dot(V.vPosition) + fHalf;
        } else {
            // Through the position and the image plane's edge.
            Vec3 n = D * axes[i] - fHalf * V.vForward;
            n.Normalize();
            V.vSidePlaneNormals[i] = n;
            V.fSidePlaneConstants[i] = n.Dot(V.vPosition);
        }
    }
    m_vCurveEye = IsUnset(vEye) ? V.vPosition : vEye;
    return true;
}

void FaceSelectionTool::AddSpaceCurvePoint(const Vec3& vPoint)
{
    m_vSpaceCurvePoints.push_back(vPoint);
    m_vCurvePoints.push_back(ProjectToCurvePixels(vPoint));
}

void FaceSelectionTool::RemoveLastCurvePoint()
{
    if (!m_vCurvePoints.empty())
        m_vCurvePoints.pop_back();
}

void FaceSelectionTool::RemoveLastSpaceCurvePoint()
{
    RemoveLastCurvePoint();
    if (!m_vSpaceCurvePoints.empty())
        m_vSpaceCurvePoints.pop_back();
}

Vec2 FaceSelectionTool::ProjectToCurvePixels(const Vec3& p) const
{
    const CurveProjection& V = m_CurveProjection;
    if (V.bCameraView) {
        float x = 0, y = 0;
        V.cameraView.ProjectToPixel(p, x, y);
        return Vec2(x, y);
    }
    const Vec3 d = p - V.vPosition;
    float u = d.Dot(V.vRight), v = d.Dot(V.vUp);
    if (!V.bOrthographic) {
        const float fDepth = d.Dot(V.vForward);
        const float s = std::fabs(fDepth) > 1e-12f ? V.fImagePlaneDistance / fDepth : 0.0f;
        u *= s, v *= s;
    }
    const float fHalf = 0.5f * kPixels * V.fPixelScale;
    return Vec2((u + fHalf) / V.fPixelScale, (v + fHalf) / V.fPixelScale);
}

bool FaceSelectionTool::InsideCurveView(const Vec3& p) const
{
    if (m_CurveProjection.bCameraView)
        return m_CurveProjection.cameraView.ContainsSides(p);
    for (int i = 0; i < 4; ++i)
        if (m_CurveProjection.vSidePlaneNormals[i].Dot(p) > m_CurveProjection.fSidePlaneConstants[i])
            return false;
    return true;
}

bool FaceSelectionTool::BeginScreenCurve()
{
    m_eCurState = DRAW_SCREENCURVE;
    m_vCurvePoints.clear();
    return true;
}

void FaceSelectionTool::AddCurvePoint(const Vec2& vPixel) { m_vCurvePoints.push_back(vPixel); }

void FaceSelectionTool::CancelScreenCurve()
{
    if (m_eCurState != DRAW_SCREENCURVE)
        return;
    m_vCurvePoints.clear();
    m_eCurState = IDLE;
}

bool FaceSelectionTool::EndScreenCurve(int eCombination, bool bInsidePolygon)
{
    if (m_eCurState != DRAW_SCREENCURVE)
        return false;
    const boost::shared_ptr<gsk::Camera> pCamera = GetCamera();
    if (m_vCurvePoints.size() > 1 && pCamera && m_pSurfaceSelection && m_pTarget && m_pTarget->GetSurface()) {
        unsigned nX, nY, nWidth, nHeight;
        pCamera->GetViewport(nX, nY, nWidth, nHeight);
        // Window pixels (y down) to viewport pixels (y up from the bottom).
        for (Vec2& p : m_vCurvePoints)
            p = Vec2(p.X() - float(nX), float(nY) + float(nHeight) - p.Y());
        CurveProjection& V = m_CurveProjection;
        V = CurveProjection();
        V.bCameraView = true;
        pCamera->GetFrustum(V.cameraView);
        V.vPosition = V.cameraView.m_vOrigin;
        V.vForward = V.cameraView.m_vDirection;
        V.vUp = V.cameraView.m_vUp;
        V.vRight = -V.cameraView.m_vHorizontal;
        V.fImagePlaneDistance = (V.cameraView.m_vNearCenter - V.vPosition).Dot(V.vForward);
        V.bOrthographic = V.cameraView.m_bOrthographic;
        // The eye on the image plane's normal line: only vertices nearer to
        // the camera than the image plane fall behind it.
        const Vec3 n = -V.vForward;
        m_vCurveEye = n * n.Dot(V.vPosition + V.fImagePlaneDistance * V.vForward);
        m_bSeeThrough = true;
        std::vector<unsigned> vIn;
        if (bInsidePolygon)
            CollectVerticesInPolygon(false, vIn);
        else
            ClassifyVerticesByCurve(false, false, vIn);
        m_bSeeThrough = false;
        CombineVertexSelection(vIn, eCombination);
        CommitSelectionChange(true);
        m_CurveProjection = CurveProjection();
    }
    m_vCurvePoints.clear();
    m_eCurState = IDLE;
    return true;
}

bool FaceSelectionTool::EndSpaceCurve(int eCombination, bool bInsidePolygon, bool bOcclusion)
{
    if (m_eCurState != DRAW_SPACECURVE)
        return false;
    if (m_vCurvePoints.size() > 1 && m_pSurfaceSelection && m_pTarget && m_pTarget->GetSurface()) {
        std::vector<unsigned> vIn;
        if (bInsidePolygon)
            CollectVerticesInPolygon(bOcclusion, vIn);
        else
            ClassifyVerticesByCurve(true, bOcclusion, vIn);
        CombineVertexSelection(vIn, eCombination);
        CommitSelectionChange(true);
    }
    m_vCurvePoints.clear();
    m_vSpaceCurvePoints.clear();
    m_eCurState = IDLE;
    return true;
}

bool FaceSelectionTool::IsCurveCandidate(const gsk::VFTriangleMesh& mesh, unsigned v) const
{
    Vec3 p, n;
    mesh.GetVertex(v, p, &n);
    const Vec3& forward = m_CurveProjection.vForward;
    if ((p - m_vCurveEye).Dot(forward) < 0)
        return false;
    return m_bAllowBackFaces || m_bSeeThrough || !(n.Dot(forward) > 0);
}

void FaceSelectionTool::CollectVerticesInPolygon(bool bOcclusion, std::vector<unsigned>& vIn)
{
    const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        if (!mesh.IsVertex(v) || !IsCurveCandidate(mesh, v))
            continue;
        Vec3 p;
        mesh.GetVertex(v, p);
        if (InsidePolygon(m_vCurvePoints, ProjectToCurvePixels(p)))
            vIn.push_back(v);
    }
    if (bOcclusion)
        FilterOccluded(vIn);
}

void FaceSelectionTool::ClassifyVerticesByCurve(bool bPolygonMode, bool bOcclusion, std::vector<unsigned>& vIn)
{
    const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    const std::vector<Vec2>& P = m_vCurvePoints;
    const std::size_t n = P.size();
    std::vector<Vec2> N, Q;
    if (bPolygonMode) {
        Q = ClosePolygon(P);
    } else {
        lgASSERT(n > 2);
        N.assign(n, Vec2(0, 0));
        for (std::size_t i = 1; i + 1 < n; ++i)
            N[i] = Vec2(P[i + 1].Y() - P[i - 1].Y(), -(P[i + 1].X() - P[i - 1].X()));
        if (n > 2) {
            N[0] = N[1];
            N[n - 1] = N[n - 2];
        }
    }
    auto inside = [&](const Vec2& x) {
        if (bPolygonMode)
            return InsidePolygon(Q, x);
        std::size_t k = 0;
        float fBest = 3.4028235e38f;
        for (std::size_t i = 0; i < n; ++i) {
            const float d = (x - P[i]).SquaredLength();
            if (d < fBest)
                fBest = d, k = i;
        }
        return (x - P[k]).Dot(N[k]) > 0;
    };

    // 1 inside, -1 outside, 0 excluded, 2 not projected.
    std::vector<signed char> vClass(mesh.GetMaxVertexID(), 0);
    std::size_t nIn = 0, nOut = 0;
    bool bUnprojected = false;
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        if (!mesh.IsVertex(v) || !IsCurveCandidate(mesh, v))
            continue;
        Vec3 p;
        mesh.GetVertex(v, p);
        if (!InsideCurveView(p)) {
            vClass[v] = 2;
            bUnprojected = true;
            continue;
        }
        const bool bIn = inside(ProjectToCurvePixels(p));
        vClass[v] = bIn ? 1 : -1;
        (bIn ? nIn : nOut)++;
    }
    // The smaller side is the one selected.
    signed char nSign = 1;
    if (nOut < nIn) {
        nSign = -1;
        for (signed char& c : vClass)
            if (c == 1 || c == -1)
                c = static_cast<signed char>(-c);
    }
    if (bUnprojected) {
        // Grow the selected side over the vertices outside the view.
        std::vector<unsigned> stack;
        for (unsigned v = 0; v < vClass.size(); ++v)
            if (vClass[v] == 1)
                stack.push_back(v);
        std::vector<unsigned> vRing;
        while (!stack.empty()) {
            const unsigned v = stack.back();
            stack.pop_back();
            lgASSERT(mesh.IsVertex(v));
            mesh.GetVtxOneRingOrdered(v, vRing);
            for (unsigned w : vRing) {
                if (w >= vClass.size() || vClass[w] == 1 || vClass[w] == -1)
                    continue;
                Vec3 p;
                mesh.GetVertex(w, p);
                const bool bIn = inside(ProjectToCurvePixels(p)) == (nSign > 0);
                vClass[w] = bIn ? 1 : -1;
                if (bIn)
                    stack.push_back(w);
            }
        }
    }
    for (unsigned v = 0; v < vClass.size(); ++v)
        if (vClass[v] == 1)
            vIn.push_back(v);
    if (bOcclusion)
        FilterOccluded(vIn);
}

void FaceSelectionTool::FilterOccluded(std::vector<unsigned>& vVertices)
{
    gsk::GSurface& surface = *m_pTarget->GetSurface();
    const CurveProjection& V = m_CurveProjection;
    const float k = (m_vCurveEye - V.vPosition).Dot(V.vForward);
    std::vector<unsigned> vKept;
    for (unsigned v : vVertices) {
        Vec3 p;
        surface.Mesh().GetVertex(v, p);
        if ((p - V.vPosition).Dot(V.vForward) < k)
            continue;
        Vec3 vDirection = -V.vForward, vOrigin = p - 1e-4f * V.vForward;
        if (!V.bOrthographic) {
            vDirection = -(p - V.vPosition);
            const float fLength = vDirection.Length();
            vDirection = fLength > 1e-6f ? vDirection / fLength : Vec3(0, 0, 0);
            vOrigin = p + 1e-4f * vDirection;
        }
        Vec3 vHit;
        unsigned tHit;
        if (!surface.Octree().FindNearestHitTriangle(vOrigin, vDirection, vHit, tHit) ||
            (vHit - V.vPosition).Dot(V.vForward) < k)
            vKept.push_back(v);
    }
    vVertices.swap(vKept);
}

void FaceSelectionTool::CombineVertexSelection(const std::vector<unsigned>& vVertices, int eCombination)
{
    const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    std::set<unsigned> triangles;
    std::vector<unsigned> vAround;
    for (unsigned v : vVertices) {
        mesh.GetVtxTriangles(v, vAround);
        for (unsigned t : vAround)
            if (!m_bRestrictToExterior || IsExterior(t))
                triangles.insert(t);
    }
    const int eMode = (eCombination == AddToSelection || eCombination == RemoveFromSelection) ? eCombination
                                                                                             : ReplaceSelection;
    m_pSurfaceSelection->SetTriangles(triangles, eMode);
}

bool FaceSelectionTool::BeginSurfaceCurve()
{
    m_eCurState = DRAW_SURFCURVE;
    return true;
}

void FaceSelectionTool::AddSurfaceCurvePoint(const gsk::Frame3<float>& frame)
{
    if (m_pSurfaceSelection)
        m_pSurfaceSelection->AddStrokeSample(frame);
}

bool FaceSelectionTool::EndSurfaceCurve()
{
    lgASSERT(m_eCurState == DRAW_SURFCURVE);
    if (m_pSurfaceSelection) {
        m_pSurfaceSelection->JoinPendingStroke();
        m_pSurfaceSelection->SelectByCurve();
    }
    m_eCurState = IDLE;
    const bool bSelected = HasSelection();
    if (bSelected)
        CommitSelectionChange(true);
    return bSelected;
}

} // namespace px
