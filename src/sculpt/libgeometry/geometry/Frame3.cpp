#include "sculpt/libgeometry/geometry/Frame3.h"

#include <cmath>

namespace gsk {

template <typename Real>
Frame3<Real>::Frame3(const Vector& vOrigin, const Vector& vNormal) : Origin(vOrigin)
{
    Vector z = vNormal;
    z.Normalize();
    // The same perpendicular as the mesh's local frames, so that frames
    // built here and there around one normal agree.
    Vector x = std::fabs(z.X()) >= std::fabs(z.Y()) && std::fabs(z.X()) >= std::fabs(z.Z())
                   ? Vector(-z.Y(), z.X(), Real(0))
                   : Vector(Real(0), z.Z(), -z.Y());
    x.Normalize();
    SetAxes(x, z.Cross(x), z);
}

template <typename Real>
void Frame3<Real>::SetAxes(const Vector& a, const Vector& b, const Vector& c)
{
    const Vector* in[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        Axes[k] = *in[k];
        Axes[k].Normalize();
        for (int row = 0; row < 3; ++row)
            Rotation(row, k) = Axes[k][row];
    }
}

template struct Frame3<float>;
template struct Frame3<double>;

} // namespace gsk
