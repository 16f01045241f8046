#include "sculpt/libgeometry/mesh_processing/MeshCurvature.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VertexTransform.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

using namespace gsk;

namespace MeshUtils {

namespace {

Vector3d ToDouble(const Vector3f& v) { return Vector3d(v[0], v[1], v[2]); }


// Cotangent of the angle between two directions, taken on unit vectors.
double Cotangent(const Vector3d& a, const Vector3d& b)
{
    const Vector3d u = Normalized(a), v = Normalized(b);
    const double dDot = u.Dot(v);
    return dDot / std::sqrt(u.SquaredLength() * v.SquaredLength() - dDot * dDot);
}

double Angle(const Vector3d& a, const Vector3d& b)
{
    return std::acos(std::clamp(Normalized(a).Dot(Normalized(b)), -1.0, 1.0));
}

bool IsObtuse(const Vector3d& a, const Vector3d& b, const Vector3d& c)
{
    const double ab = (b - a).SquaredLength(), bc = (c - b).SquaredLength(), ca = (a - c).SquaredLength();
    return ab > bc + ca || bc > ab + ca || ca > ab + bc;
}

double Area(const Vector3d& a, const Vector3d& b, const Vector3d& c) { return 0.5 * (b - a).Cross(c - a).Length(); }

double Area2D(const Vector2f& p0, const Vector2f& p1, const Vector2f& p2)
{
    const double ux = double(p1[0]) - p0[0], uy = double(p1[1]) - p0[1];
    const double vx = double(p2[0]) - p0[0], vy = double(p2[1]) - p0[1];
    const double dDot = ux * vx + uy * vy;
    const double dSquare = (ux * ux + uy * uy) * (vx * vx + vy * vy) - dDot * dDot;
    return 0.5 * std::sqrt(std::max(dSquare, 0.0)); // rounding never makes a NaN
}

struct CurvatureTerms
{
    double dArea = 0;
    Vector3d vSum = Vector3d(0, 0, 0);
};

// Mixed (Voronoi) area share and cotangent terms of every triangle of vID.
CurvatureTerms GatherCurvatureTerms(const VFTriangleMesh& mesh, unsigned vID)
{
    CurvatureTerms terms;
    Vector3d x;
    mesh.GetVertex(vID, x);
    std::vector<unsigned> vTriangles;
    mesh.GetVtxTriangles(vID, vTriangles, false);
    for (unsigned tID : vTriangles) {
        const unsigned* tri = mesh.GetTriangle(tID);
        const int j = tri[0] == vID ? 0 : tri[1] == vID ? 1 : tri[2] == vID ? 2 : -1;
        if (j < 0) {
            lgRaiseDevelError();
            continue;
        }
        Vector3d pr, ps;
        mesh.GetVertex(tri[(j + 1) % 3], pr);
        mesh.GetVertex(tri[(j + 2) % 3], ps);
        const double cotR = Cotangent(ps - pr, x - pr);
        const double cotS = Cotangent(pr - ps, x - ps);
        if (IsObtuse(x, pr, ps)) {
            const double dFactor = Angle(pr - x, ps - x) > std::numbers::pi / 2 ? 0.5 : 0.25;
            terms.dArea += Area(x, pr, ps) * dFactor;
        } else {
            terms.dArea += ((x - pr).SquaredLength() * cotS + (x - ps).SquaredLength() * cotR) / 8.0;
        }
        const Vector3d toS = x - ps, toR = x - pr;
        terms.vSum = terms.vSum + Vector3d(cotR * toS[0] + cotS * toR[0], cotR * toS[1] + cotS * toR[1],
                                           cotR * toS[2] + cotS * toR[2]);
    }
    return terms;
}

Vector3d Divided(const Vector3d& v, double h)
{
    if (h == 0)
        return Vector3d(DBL_MAX, DBL_MAX, DBL_MAX);
    return Vector3d(v[0] / h, v[1] / h, v[2] / h);
}

// The per-axis subexpressions of the polyhedral integrals.
struct Subexpressions
{
    double f1, f2, f3, g0, g1, g2;
    Subexpressions(double w0, double w1, double w2)
    {
        const double temp0 = w0 + w1;
        f1 = temp0 + w2;
        const double temp1 = w0 * w0;
        const double temp2 = temp1 + w1 * temp0;
        f2 = temp2 + w2 * f1;
        f3 = w0 * temp1 + w1 * temp2 + w2 * f2;
        g0 = f2 + w0 * (f1 + w0);
        g1 = f2 + w1 * (f1 + w1);
        g2 = f2 + w2 * (f1 + w2);
    }
};

} // namespace

double GetMixedArea(const VFTriangleMesh& mesh, unsigned vID) { return GatherCurvatureTerms(mesh, vID).dArea; }

Vector3f GetMeanCurvatureNormal(const VFTriangleMesh& mesh, unsigned vID)
{
    const CurvatureTerms terms = GatherCurvatureTerms(mesh, vID);
    const Vector3d k = Divided(terms.vSum, 2.0 * terms.dArea);
    return Vector3f(float(k[0]), float(k[1]), float(k[2]));
}

double GetMeanCurvature(const VFTriangleMesh& mesh, unsigned vID, bool bSigned, double dAreaScale)
{
    const CurvatureTerms terms = GatherCurvatureTerms(mesh, vID);
    const Vector3d k = Divided(terms.vSum, 2.0 * terms.dArea * dAreaScale);
    double dSign = 1;
    if (bSigned) {
        Vector3f n;
        mesh.GetNormal(vID, n);
        dSign = ToDouble(n).Dot(k) > 0 ? 1 : -1;
    }
    return 0.5 * k.Length() * dSign;
}

double GetTrianglesArea(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles)
{
    double dArea = 0;
    for (unsigned tID : vTriangles) {
        Vector3f corners[3];
        mesh.GetTriVertices(tID, corners);
        dArea += Area(ToDouble(corners[0]), ToDouble(corners[1]), ToDouble(corners[2]));
    }
    return dArea;
}

double GetMeshArea(const VFTriangleMesh& mesh)
{
    double dArea = 0;
    for (unsigned tID : mesh.Triangles()) {
        Vector3f corners[3];
        mesh.GetTriVertices(tID, corners);
        dArea += Area(ToDouble(corners[0]), ToDouble(corners[1]), ToDouble(corners[2]));
    }
    return dArea;
}

double GetUVArea(const VFTriangleMesh& mesh, unsigned nUVSet)
{
    if (!mesh.HasUVSet(nUVSet))
        return 0;
    double dArea = 0;
    for (unsigned tID : mesh.Triangles()) {
        Vector2f uv[3];
        if (mesh.GetTriUVs(tID, nUVSet, uv))
            dArea += Area2D(uv[0], uv[1], uv[2]);
    }
    return dArea;
}

double GetVertexUVArea(const VFTriangleMesh& mesh)
{
    double dArea = 0;
    for (unsigned tID : mesh.Triangles()) {
        const unsigned* tri = mesh.GetTriangle(tID);
        dArea += Area2D(mesh.GetVertexUV(tri[0]), mesh.GetVertexUV(tri[1]), mesh.GetVertexUV(tri[2]));
    }
    return dArea;
}

void GetMassProperties(const VFTriangleMesh& mesh, const VertexTransform& transform, double& dMass,
                       Vector3d& vCenter, Wm4::Matrix3d& mInertia)
{
    double integral[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (unsigned tID : mesh.Triangles()) {
        const unsigned* tri = mesh.GetTriangle(tID);
        Vector3d p[3];
        for (int j = 0; j < 3; ++j) {
            mesh.GetVertex(tri[j], p[j]);
            p[j] = transform.TransformPoint(p[j]);
        }
        const Vector3d d = (p[1] - p[0]).Cross(p[2] - p[0]);
        const Subexpressions sx(p[0][0], p[1][0], p[2][0]);
        const Subexpressions sy(p[0][1], p[1][1], p[2][1]);
        const Subexpressions sz(p[0][2], p[1][2], p[2][2]);
        integral[0] += d[0] * sx.f1;
        integral[1] += d[0] * sx.f2;
        integral[2] += d[1] * sy.f2;
        integral[3] += d[2] * sz.f2;
        integral[4] += d[0] * sx.f3;
        integral[5] += d[1] * sy.f3;
        integral[6] += d[2] * sz.f3;
        integral[7] += d[0] * (p[0][1] * sx.g0 + p[1][1] * sx.g1 + p[2][1] * sx.g2);
        integral[8] += d[1] * (p[0][2] * sy.g0 + p[1][2] * sy.g1 + p[2][2] * sy.g2);
        integral[9] += d[2] * (p[0][0] * sz.g0 + p[1][0] * sz.g1 + p[2][0] * sz.g2);
    }
    const double factors[10] = {1.0 / 6,  1.0 / 24, 1.0 / 24, 1.0 / 24,  1.0 / 60,
                                1.0 / 60, 1.0 / 60, 1.0 / 120, 1.0 / 120, 1.0 / 120};
    for (int i = 0; i < 10; ++i)
        integral[i] *= factors[i];

    dMass = integral[0];
    vCenter = Vector3d(integral[1] / dMass, integral[2] / dMass, integral[3] / dMass);
    const double cx = vCenter[0], cy = vCenter[1], cz = vCenter[2];
    mInertia(0, 0) = integral[5] + integral[6] - dMass * (cy * cy + cz * cz);
    mInertia(1, 1) = integral[4] + integral[6] - dMass * (cz * cz + cx * cx);
    mInertia(2, 2) = integral[4] + integral[5] - dMass * (cx * cx + cy * cy);
    mInertia(0, 1) = mInertia(1, 0) = -(integral[7] - dMass * cx * cy);
    mInertia(1, 2) = mInertia(2, 1) = -(integral[8] - dMass * cy * cz);
    mInertia(0, 2) = mInertia(2, 0) = -(integral[9] - dMass * cz * cx);
}

} // namespace MeshUtils
