#include "sculpt/libgeometry/mesh_processing/SupportShapes.h"

#include "sculpt/libgeometry/geometry/GeneralizedCylinderGenerator.h"
#include "sculpt/libgeometry/geometry/SweepGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {

const float kPi = 4.0f * std::atan(1.0f);

Vector3f Normalised(const Vector3f& v)
{
    const float len = v.Length();
    return len > 1e-6f ? v / len : Vector3f(0, 0, 0);
}

float AngleBetween(const Vector3f& vUnit, const Vector3f& v)
{
    return std::acos(std::clamp(vUnit.Dot(Normalised(v)), -1.0f, 1.0f));
}

SectionFrame Station(const Vector3f& vCentre, float fRadius, const SupportShapeNode& node)
{
    return SectionFrame{fRadius, vCentre, node.vU, node.vV};
}

// Where the rays p + t d and q + s d' meet (t, s >= 0), in double precision.
bool IntersectRays2(double px, double py, double dx, double dy, double qx, double qy, double ex, double ey,
                    double& x, double& y)
{
    const double det = dx * ey - dy * ex;
    if (std::fabs(det) < 1e-12)
        return false;
    const double rx = qx - px, ry = qy - py;
    const double t = (rx * ey - ry * ex) / det;
    const double s = (rx * dy - ry * dx) / det;
    if (t < 0 || s < 0)
        return false;
    x = px + t * dx;
    y = py + t * dy;
    return true;
}

} // namespace

bool GenerateCapsuleSlab(const Vector3f& vA, const Vector3f& vB, float r1, float r2, float h, int nSegments,
                         VFTriangleMesh& mesh)
{
    const Vector3f U(0, 1, 0);
    const float L = (vB - vA).Length();
    const Vector3f d = Normalised(vB - vA);
    if (std::fabs(d.Length() - 1.0f) > 1e-4f)
        return false;
    const Vector3f p = d.Cross(U);
    const int k = std::max(nSegments / 2, 3);
    SweepGenerator sweep;
    sweep.m_vProfile.clear();
    for (int i = 0; i <= k; ++i) {
        const float phi = -kPi / 2 - float(i) / float(k) * kPi;
        sweep.m_vProfile.push_back(Vector2f(r1 * std::cos(phi), r1 * std::sin(phi)));
    }
    for (int i = 0; i <= k; ++i) {
        const float psi = kPi / 2 - float(i) / float(k) * kPi;
        sweep.m_vProfile.push_back(Vector2f(L + r2 * std::cos(psi), r2 * std::sin(psi)));
    }
    sweep.m_bStartCap = sweep.m_bEndCap = true;
    sweep.m_vFrames.push_back(SectionFrame{1.0f, vA - U * (h / 2), d, p});
    sweep.m_vFrames.push_back(SectionFrame{1.0f, vA + U * (h / 2), d, p});
    sweep.Generate(mesh);
    return true;
}

void GenerateSupportCylinder(const Vector3f& vA, const Vector3f& vB, const SupportShapeNode& node, int nEndMode,
                             float r1, float r2, float fExtension, float fMargin, int nSides, VFTriangleMesh& mesh)
{
    const bool bKeepA = nEndMode == 3 || nEndMode == 4 || nEndMode == 5;
    const bool bExtendB = nEndMode == 1 || nEndMode == 5;
    const Vector3f a = bKeepA ? vA : vA - node.vW * fExtension;
    const Vector3f b = bExtendB ? vB + node.vW * fExtension : vB;
    GeneralizedCylinderGenerator tube;
    tube.m_nSlices = std::uint32_t(std::min(nSides, 6));
    tube.m_bHalfStepOffset = tube.m_bStartCap = tube.m_bEndCap = false;
    tube.m_vSections.push_back(Station(b, r1 + fMargin, node));
    tube.m_vSections.push_back(Station(a, r2 + fMargin, node));
    tube.Generate(mesh);
}

bool CylinderIntersectsSurface(const boost::shared_ptr<GSurface>& pSurface, const SupportShapeNode& node,
                               const Vector3f& vA, float r2, const Vector3f& vB, float r1, float fMargin)
{
    const boost::shared_ptr<GSurface> pHeld = pSurface;
    if (!pHeld)
        return false;
    VFTriangleMesh tube;
    GenerateSupportCylinder(vA, vB, node, 3, r1, r2, 0.0f, fMargin, 6, tube);
    return pHeld->Octree().IntersectsMesh(tube, false);
}

bool GenerateNodeTube(const std::vector<SupportShapeNode>& vNodes, int nSides, VFTriangleMesh& mesh)
{
    GeneralizedCylinderGenerator tube;
    tube.m_nSlices = std::uint32_t(std::max(nSides, 0));
    tube.m_bHalfStepOffset = nSides == 4;
    tube.m_bStartCap = tube.m_bEndCap = true;
    for (const SupportShapeNode& node : vNodes)
        tube.m_vSections.push_back(Station(node.vPosition, node.fRadius, node));
    tube.Generate(mesh);
    return true;
}

Vector3f ConeDirection(const SupportShapeNode& node, float a, float b)
{
    const float t = std::tan(a);
    return Normalised(node.vU * (std::cos(b) * t) + node.vV * (std::sin(b) * t) + node.vW);
}

bool IsPointInCone(const Vector3f& vApex, const Vector3f& vAxis, float fHalfAngle, const Vector3f& vPoint,
                   float fMaxAxialDistance, float fMaxDistance)
{
    const Vector3f v = vPoint - vApex;
    const float t = vAxis.Dot(v);
    const float len = v.Length();
    if (t < 0 || t > fMaxAxialDistance || len > fMaxDistance)
        return false;
    // The apex itself lies in the cone.
    return len == 0 || std::cos(fHalfAngle) <= t / len;
}

float MaxAngleToPoints(const Vector3f& vP, const Vector3f& vD, const std::vector<const SupportShapePoint*>& vPoints)
{
    float f = 0;
    for (const SupportShapePoint* p : vPoints)
        f = std::max(f, AngleBetween(vD, p->vPosition - vP));
    return f;
}

float MinAngleToPoints(const Vector3f& vP, const Vector3f& vD, const std::vector<const SupportShapePoint*>& vPoints)
{
    float f = FLT_MAX;
    for (const SupportShapePoint* p : vPoints)
        f = std::min(f, AngleBetween(vD, p->vPosition - vP));
    return f;
}

float MaxDistanceToPoints(const Vector3f& vP, const std::vector<const SupportShapePoint*>& vPoints)
{
    float f = 0;
    for (const SupportShapePoint* p : vPoints)
        f = std::max(f, (p->vPosition - vP).Length());
    return f;
}

float MinAxisAlignment(const Vector3f& vP, const Vector3f& vD, const Vector3f& vE,
                       const std::vector<const SupportShapePoint*>& vPoints)
{
    const Vector3f e = Normalised(vE - vD * vE.Dot(vD));
    float f = 1.0f;
    for (const SupportShapePoint* p : vPoints) {
        const Vector3f w = Normalised(p->vPosition - vP);
        const Vector3f w2 = Normalised(w - vD * w.Dot(vD));
        f = std::min(f, std::fabs(e.Dot(w2)));
    }
    return f;
}

bool FindConeMergePoint(const Vector3f& vP, const Vector3f& vQ, const Vector3f& vUp, float fAngle,
                        Vector3f& vMergePoint)
{
    if (vP == vQ) {
        vMergePoint = vP;
        return true;
    }
    const Vector3f w = Normalised(vQ - vP);
    const Vector3f n = Normalised(w.Cross(vUp));
    const Vector3f e = Normalised(vUp.Cross(n));
    const double xP = e.Dot(vP), yP = vUp.Dot(vP), xQ = e.Dot(vQ), yQ = vUp.Dot(vQ);
    // The left point's ray tilts right, the right point's left, both
    // downwards.
    const double s = std::sin(double(fAngle)), c = std::cos(double(fAngle));
    const bool bPLeft = xP <= xQ;
    const double lx = bPLeft ? xP : xQ, ly = bPLeft ? yP : yQ, rx = bPLeft ? xQ : xP, ry = bPLeft ? yQ : yP;
    double x, y;
    if (!IntersectRays2(lx, ly, s, -c, rx, ry, -s, -c, x, y))
        return false;
    if (!(y < yP && y < yQ))
        return false;
    vMergePoint = vP + e * float(x - xP) + vUp * float(y - yP);
    return true;
}

Vector3f EstimateMergePoint(const Vector3f& vP, const Vector3f& vQ, const Vector3f& vUp, float fAngle)
{
    const Vector3f L = vUp.Dot(vP) <= vUp.Dot(vQ) ? vP : vQ;
    const Vector3f M = (vP + vQ) * 0.5f;
    const Vector3f M2 = M - vUp * (vUp.Dot(M) - vUp.Dot(L));
    const float r = (M2 - L).Length() * std::tan(fAngle);
    return M2 - vUp * r;
}

} // namespace gsk
