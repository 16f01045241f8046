#include "algorithm/segmentation/DisjointSetUniverseTriangle.h"

namespace Morvik::Algorithm {

AreaMoments AreaMoments::ofPoint(float xf, float yf, float zf, double area)
{
    const double x = xf, y = yf, z = zf;
    return {x * x * area, x * y * area, x * z * area, y * y * area, y * z * area, z * z * area, x, y, z, area};
}

AreaMoments AreaMoments::combine(const AreaMoments& p, const AreaMoments& q)
{
    AreaMoments r;
    r.sxx = p.sxx + q.sxx;
    r.sxy = p.sxy + q.sxy;
    r.sxz = p.sxz + q.sxz;
    r.syy = p.syy + q.syy;
    r.syz = p.syz + q.syz;
    r.szz = p.szz + q.szz;
    r.area = p.area + q.area;
    r.mx = (q.area * q.mx + p.area * p.mx) / r.area;
    r.my = (q.area * q.my + p.area * p.my) / r.area;
    r.mz = (q.area * q.mz + p.area * p.mz) / r.area;
    return r;
}

Matrix3d AreaMoments::covariance(const AreaMoments& m)
{
    return scaledCovariance(m, 1.0f);
}

Matrix3d AreaMoments::scaledCovariance(const AreaMoments& m, float scale)
{
    const double w = double(scale) * m.area;
    const double xy = (m.sxy - scale * m.mx * m.my * m.area) / w;
    const double xz = (m.sxz - scale * m.mx * m.mz * m.area) / w;
    const double yz = (m.syz - scale * m.my * m.mz * m.area) / w;
    return {{{(m.sxx - scale * m.mx * m.mx * m.area) / w, xy, xz},
             {xy, (m.syy - scale * m.my * m.my * m.area) / w, yz},
             {xz, yz, (m.szz - scale * m.mz * m.mz * m.area) / w}}};
}

} // namespace Morvik::Algorithm
