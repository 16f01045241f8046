#pragma once

#include "platform/wildmagic4/Wm4/Wm4Box3.h"
#include "platform/wildmagic4/Wm4/Wm4Plane3.h"

namespace Wm4 {

// Whether a plane passes through a box (touching counts).
template <class Real>
class IntrPlane3Box3 {
public:
    IntrPlane3Box3(const Plane3<Real>& plane, const Box3<Real>& box) : m_plane(plane), m_box(box) {}

    bool Test() const;
    // The same answer as Test: the query reports no intersection set.
    bool Find() const { return Test(); }

private:
    Plane3<Real> m_plane;
    Box3<Real> m_box;
};

extern template class IntrPlane3Box3<float>;
extern template class IntrPlane3Box3<double>;

} // namespace Wm4
