#pragma once

#include "common/objects/Vector3.h"

namespace Morvik::Objects {

// An ellipse in space (instances float and double). The axes are stored
// normalised; nothing enforces that they are perpendicular, that the major
// radius is the larger or that the radii are positive.
template <class T>
class Ellipse3 {
public:
    Ellipse3() = default;
    Ellipse3(const Vector3<T>& center, const Vector3<T>& majorAxis, const Vector3<T>& minorAxis, T majorAxisRadius,
             T minorAxisRadius)
        : m_center(center), m_majorAxis(majorAxis.normalize()), m_minorAxis(minorAxis.normalize()),
          m_majorAxisRadius(majorAxisRadius), m_minorAxisRadius(minorAxisRadius) {}

    Vector3<T> center() const { return m_center; }
    Vector3<T> majorAxis() const { return m_majorAxis; }
    Vector3<T> minorAxis() const { return m_minorAxis; }
    T majorAxisRadius() const { return m_majorAxisRadius; }
    T minorAxisRadius() const { return m_minorAxisRadius; }
    // minor axis × major axis, normalised.
    Vector3<T> normal() const { return Vector3<T>::cross(m_minorAxis, m_majorAxis).normalize(); }

private:
    Vector3<T> m_center;
    Vector3<T> m_majorAxis;
    Vector3<T> m_minorAxis;
    T m_majorAxisRadius = T(0);
    T m_minorAxisRadius = T(0);
};

} // namespace Morvik::Objects
