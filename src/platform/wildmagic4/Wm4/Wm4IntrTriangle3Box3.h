#pragma once

#include "platform/wildmagic4/Wm4/Wm4Box3.h"
#include "platform/wildmagic4/Wm4/Wm4Triangle3.h"

#include <vector>

namespace Wm4 {

// Triangle against solid box, both at rest. Find also gives the polygon of
// the triangle clipped by the box.
template <class Real>
class IntrTriangle3Box3 {
public:
    IntrTriangle3Box3(const Triangle3<Real>& triangle, const Box3<Real>& box) : m_triangle(triangle), m_box(box) {}

    bool Test() const;
    bool Find();
    int GetQuantity() const { return static_cast<int>(m_points.size()); }
    const Vector3<Real>& GetPoint(int i) const { return m_points[i]; }

private:
    Triangle3<Real> m_triangle;
    Box3<Real> m_box;
    std::vector<Vector3<Real>> m_points;
};

extern template class IntrTriangle3Box3<float>;
extern template class IntrTriangle3Box3<double>;

} // namespace Wm4
