#pragma once

#include "common/objects/Vector2.h"

namespace Morvik::Objects {

// An ellipse in the plane (instances float and double). The axes are stored
// normalised; nothing enforces that they are perpendicular, that the major
// radius is the larger or that the radii are positive.
template <class T>
class Ellipse2 {
public:
    Ellipse2() = default;
    Ellipse2(const Vector2<T>& center, const Vector2<T>& majorAxis, const Vector2<T>& minorAxis, T majorAxisRadius,
             T minorAxisRadius)
        : m_center(center), m_majorAxis(majorAxis.normalize()), m_minorAxis(minorAxis.normalize()),
          m_majorAxisRadius(majorAxisRadius), m_minorAxisRadius(minorAxisRadius) {}

    Vector2<T> center() const { return m_center; }
    Vector2<T> majorAxis() const { return m_majorAxis; }
    Vector2<T> minorAxis() const { return m_minorAxis; }
    T majorAxisRadius() const { return m_majorAxisRadius; }
    T minorAxisRadius() const { return m_minorAxisRadius; }

private:
    Vector2<T> m_center;
    Vector2<T> m_majorAxis;
    Vector2<T> m_minorAxis;
    T m_majorAxisRadius = T(0);
    T m_minorAxisRadius = T(0);
};

} // namespace Morvik::Objects
