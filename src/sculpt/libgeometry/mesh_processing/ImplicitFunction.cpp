#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"

namespace gsk {

void ImplicitFunction::PointAttributes(float, float, float, float& a, float& b, float& c)
{
    a = 1;
    b = 1;
    c = 0;
}

void ImplicitFunction::ValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue)
{
    fValue = Value(vPoint);
    Gradient(vGradient, vPoint);
}

void ImplicitFunction::OffsetValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue)
{
    fValue = Value(vPoint) - m_fIsoValue;
    Gradient(vGradient, vPoint);
}

} // namespace gsk
