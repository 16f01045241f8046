// The camera's view volume: near plane, four side planes, pixel mapping and
// pick rays, perspective or orthographic.

#include "sculpt/libgeometry/spatial/Frustum.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include "platform/wildmagic4/Wm4/Wm4Box2.h"

#include <cmath>

namespace gsk {

namespace {

Vector3d ToDouble(const Vector3f& v)
{
    return Vector3d(v[0], v[1], v[2]);
}

Vector3f ToFloat(const Vector3d& v)
{
    return Vector3f(float(v[0]), float(v[1]), float(v[2]));
}

// a x b normalized in double (the zero vector at length 1e-12 or less).
Vector3d UnitCrossD(const Vector3d& a, const Vector3d& b)
{
    Vector3d c = a.Cross(b);
    const double dLength = c.Length();
    return dLength > 1e-12 ? c / dLength : Vector3d(0, 0, 0);
}

FrustumPlane MakePlane(const Vector3d& n, const Vector3d& through)
{
    return FrustumPlane{float(n[0]), float(n[1]), float(n[2]), float(n.Dot(through))};
}

float SignedDistance(const FrustumPlane& plane, float x, float y, float z)
{
    return plane.nx * x + plane.ny * y + plane.nz * z - plane.d;
}

float SignedDistance(const FrustumPlane& plane, const Vector3f& p)
{
    return SignedDistance(plane, p[0], p[1], p[2]);
}

// The box corner a code selects: bit 0 set takes max x, and so on.
float CornerDistance(const FrustumPlane& plane, const Box3f& box, int nCode)
{
    return SignedDistance(plane, (nCode & 1) ? box.Max[0] : box.Min[0], (nCode & 2) ? box.Max[1] : box.Min[1],
                          (nCode & 4) ? box.Max[2] : box.Min[2]);
}

Vector3f NormalizedFloat(const Vector3f& v)
{
    Vector3f u = v;
    u.Normalize();
    return u;
}

template <typename Real>
bool AxisBand(const Wm4::Box2<Real>& box, double dx, double dy)
{
    const double d0 = std::fabs(dx * double(box.Axis[0][0]) + dy * double(box.Axis[0][1]));
    const double d1 = std::fabs(dx * double(box.Axis[1][0]) + dy * double(box.Axis[1][1]));
    return d0 <= double(box.Extent[0]) || d1 <= double(box.Extent[1]);
}

} // namespace

Frustum::Frustum(const Vector3f& vOrigin, const Vector3f& vDirection, const Vector3f& vHorizontal,
                 const Vector3f& vVertical, float fNear, float fHalfAngleH, float fHalfAngleU, std::int32_t nWidth,
                 std::int32_t nHeight, bool bOrthographic)
    : m_vOrigin(vOrigin), m_vDirection(vDirection), m_vUp(vVertical), m_vHorizontal(vHorizontal),
      m_bOrthographic(bOrthographic)
{
    m_vNearCenter = vOrigin + vDirection * fNear;
    const float r = std::tan(fHalfAngleH) * fNear;
    const float t = std::tan(fHalfAngleU) * fNear;
    const Vector3f& C = m_vNearCenter;
    const Vector3f& H = m_vHorizontal;
    const Vector3f& U = m_vUp;
    m_vCorners[0] = C + H * r - U * t;
    m_vCorners[1] = C - H * r - U * t;
    m_vCorners[2] = C + H * r + U * t;
    m_vCorners[3] = C - H * r + U * t;
    m_dPixelWidth = double((r * 2) / float(nWidth));
    m_dPixelHeight = double((t * 2) / float(nHeight));
    UpdatePlanes();
}

void Frustum::UpdatePlanes()
{
    const Vector3d O = ToDouble(m_vOrigin);
    const Vector3d K[4] = {ToDouble(m_vCorners[0]), ToDouble(m_vCorners[1]), ToDouble(m_vCorners[2]),
                           ToDouble(m_vCorners[3])};
    const Vector3d M02 = (K[0] + K[2]) * 0.5, M13 = (K[1] + K[3]) * 0.5;
    const Vector3d M01 = (K[0] + K[1]) * 0.5, M23 = (K[2] + K[3]) * 0.5;
    Vector3d N[4];
    if (m_bOrthographic) {
        const Vector3d H = ToDouble(m_vHorizontal), U = ToDouble(m_vUp);
        N[0] = H;
        N[1] = -H;
        N[2] = -U;
        N[3] = U;
    } else {
        N[0] = UnitCrossD(M02 - O, K[0] - O);
        N[1] = UnitCrossD(M13 - O, K[3] - O);
        N[2] = UnitCrossD(K[0] - O, M01 - O);
        N[3] = UnitCrossD(K[3] - O, M23 - O);
    }
    m_Planes[0] = MakePlane(N[0], M02);
    m_Planes[1] = MakePlane(N[1], M13);
    m_Planes[2] = MakePlane(N[2], M01);
    m_Planes[3] = MakePlane(N[3], M23);
    m_Planes[4] = MakePlane(-ToDouble(m_vDirection), ToDouble(m_vNearCenter));
}

void Frustum::SubFrustum(const Frustum& source, float x0, float y0, float x1, float y1, Frustum& out)
{
    out = source;
    const double a = double(x0) * source.m_dPixelWidth, b = double(y0) * source.m_dPixelHeight;
    const double e = double(x1) * source.m_dPixelWidth, f = double(y1) * source.m_dPixelHeight;
    const Vector3d K0 = ToDouble(source.m_vCorners[0]);
    const Vector3d H = ToDouble(source.m_vHorizontal), U = ToDouble(source.m_vUp);
    out.m_vCorners[0] = ToFloat(K0 - H * a + U * b);
    out.m_vCorners[1] = ToFloat(K0 - H * e + U * b);
    out.m_vCorners[2] = ToFloat(K0 - H * a + U * f);
    out.m_vCorners[3] = ToFloat(K0 - H * e + U * f);
    out.m_vNearCenter = ToFloat(K0 - H * ((a + e) / 2) + U * ((b + f) / 2));
    out.UpdatePlanes();
}

namespace {

// Where the point's line of sight meets the near plane.
Vector3f OntoNearPlane(const Frustum& f, const Vector3f& p)
{
    const FrustumPlane& near = f.m_Planes[4];
    if (f.m_bOrthographic) {
        const Vector3f n(near.nx, near.ny, near.nz);
        const float s = (n.Dot(p) - near.d) / n.Dot(f.m_vDirection);
        return p - f.m_vDirection * s;
    }
    Vector3f q;
    IntersectPlaneLine(near, f.m_vOrigin, NormalizedFloat(p - f.m_vOrigin), q);
    return q;
}

} // namespace

void Frustum::ProjectToPixel(const Vector3f& p, float& x, float& y) const
{
    const Vector3f q = OntoNearPlane(*this, p);
    const float fx = m_vHorizontal.Dot(m_vCorners[0] - q);
    const float fy = m_vUp.Dot(q - m_vCorners[0]);
    x = float(double(fx) / m_dPixelWidth);
    y = float(double(fy) / m_dPixelHeight);
}

void Frustum::PickRay(const Vector3f& p, Vector3f& vRayOrigin, Vector3f& vRayDirection) const
{
    if (m_bOrthographic) {
        const Vector3f d = p - m_vOrigin;
        vRayOrigin = m_vOrigin + m_vHorizontal * m_vHorizontal.Dot(d) + m_vUp * m_vUp.Dot(d);
        vRayDirection = m_vDirection;
    } else {
        vRayOrigin = m_vOrigin;
        vRayDirection = NormalizedFloat(p - m_vOrigin);
    }
}

double Frustum::ProjectedRadius(const Box3f& box, Vector3f& vPoint, float& fRadius) const
{
    Vector3f c;
    double dDiagonal2 = 0;
    for (int i = 0; i < 3; ++i) {
        c[i] = (box.Min[i] + box.Max[i]) * 0.5f;
        const double e = double(box.Max[i]) - double(box.Min[i]);
        dDiagonal2 += e * e;
    }
    const float rho = float(std::sqrt(dDiagonal2) / 2);
    vPoint = OntoNearPlane(*this, c);
    const Vector3f edge = OntoNearPlane(*this, c + m_vHorizontal * rho);
    const Vector3d d = ToDouble(edge) - ToDouble(vPoint);
    const double dRadius = std::sqrt(d.Dot(d));
    fRadius = float(dRadius);
    return dRadius;
}

bool Frustum::Contains(const Vector3f& p) const
{
    for (const FrustumPlane& plane : m_Planes)
        if (SignedDistance(plane, p) > 0)
            return false;
    return true;
}

bool Frustum::ContainsSides(const Vector3f& p) const
{
    for (int i = 0; i < 4; ++i)
        if (SignedDistance(m_Planes[i], p) > 0)
            return false;
    return true;
}

void Frustum::ComputeVertexCodes(FrustumVertexCodes& codes) const
{
    for (int i = 0; i < 5; ++i) {
        int nCode = 0, nComplement = 0;
        DirectionOctant(Vector3f(m_Planes[i].nx, m_Planes[i].ny, m_Planes[i].nz), nCode, nComplement);
        codes.nCodes[i] = nCode;
        codes.nCodes[5 + i] = nComplement;
    }
}

int Frustum::ClassifyBox(const Box3f& box, const FrustumVertexCodes& codes) const
{
    bool bCrossing = false;
    for (int i = 0; i < 5; ++i) {
        const int nResult = ClassifyBoxPlane(m_Planes[i], box, codes.nCodes[i], codes.nCodes[5 + i]);
        if (nResult < 0)
            return -1;
        bCrossing = bCrossing || nResult > 0;
    }
    return bCrossing ? 1 : 0;
}

int ClassifyBoxPlane(const FrustumPlane& plane, const Box3f& box, int nCode, int nComplement)
{
    if (CornerDistance(plane, box, nComplement) > 0)
        return -1;
    return CornerDistance(plane, box, nCode) > 0 ? 1 : 0;
}

float IntersectPlaneLine(const FrustumPlane& plane, const Vector3f& vOrigin, const Vector3f& vDirection,
                         Vector3f& vPoint)
{
    const Vector3f n(plane.nx, plane.ny, plane.nz);
    const float s = -((n.Dot(vOrigin) - plane.d) / n.Dot(vDirection));
    vPoint = vOrigin + vDirection * s;
    return s;
}

bool Box2AxisBandTest(const Wm4::Box2<float>& box, const Vector2f& p)
{
    return AxisBand(box, double(p[0] - box.Center[0]), double(p[1] - box.Center[1]));
}

bool Box2AxisBandTest(const Wm4::Box2<double>& box, const Vector2d& p)
{
    return AxisBand(box, p[0] - box.Center[0], p[1] - box.Center[1]);
}

} // namespace gsk
