#pragma once

#include "platform/wildmagic4/Wm4/Wm4Triangle3.h"

namespace Wm4 {

// Intersection set of two solid triangles. The type codes are those of the
// kit's intersectors: 0 empty, 1 point, 2 segment, ..., 5 polygon.
template <class Real>
class IntrTriangle3Triangle3 {
public:
    enum { IT_EMPTY = 0, IT_POINT = 1, IT_SEGMENT = 2, IT_RAY = 3, IT_LINE = 4, IT_POLYGON = 5, IT_PLANE = 6 };

    IntrTriangle3Triangle3(const Triangle3<Real>& triangle0, const Triangle3<Real>& triangle1)
        : m_triangle0(triangle0), m_triangle1(triangle1) {}

    bool Test();
    bool Find();
    int GetIntersectionType() const { return m_type; }
    int GetQuantity() const { return m_quantity; }
    const Vector3<Real>& GetPoint(int i) const { return m_points[i]; }

    // When false, triangles in one plane are reported as not intersecting.
    bool ReportCoplanarIntersections = true;

private:
    Triangle3<Real> m_triangle0;
    Triangle3<Real> m_triangle1;
    int m_type = IT_EMPTY;
    int m_quantity = 0;
    Vector3<Real> m_points[6];
};

extern template class IntrTriangle3Triangle3<float>;
extern template class IntrTriangle3Triangle3<double>;

} // namespace Wm4
