#pragma once

#include "common/objects/Vector3.h"

#include <cmath>

namespace Morvik::Objects {

// A box with its own unit axes (instances float and double). It spans
// center ± axis i · length i along each axis; the lengths are half extents.
// The default box has all fields zero and is empty.
template <class T>
class OrientedBox {
public:
    OrientedBox() = default;
    OrientedBox(const Vector3<T>& center, const Vector3<T>& axis0, const Vector3<T>& axis1,
                const Vector3<T>& axis2, const Vector3<T>& axisLengths)
        : m_center(center), m_axes{axis0.normalize(), axis1.normalize(), axis2.normalize()},
          m_lengths(axisLengths) {}
    // The axis lengths are the lengths of the given axes.
    OrientedBox(const Vector3<T>& center, const Vector3<T>& axis0, const Vector3<T>& axis1, const Vector3<T>& axis2)
        : OrientedBox(center, axis0, axis1, axis2, Vector3<T>(axis0.length(), axis1.length(), axis2.length())) {}

    bool operator==(const OrientedBox& o) const
    {
        return m_center == o.m_center && m_lengths == o.m_lengths && m_axes[0] == o.m_axes[0] &&
               m_axes[1] == o.m_axes[1] && m_axes[2] == o.m_axes[2];
    }
    bool operator!=(const OrientedBox& o) const { return !(*this == o); }

    Vector3<T> getCenter() const { return m_center; }
    Vector3<T> getAxis(int i) const { return m_axes[i]; }
    // −1 for an index outside 0 to 2.
    T getAxisLength(int i) const { return (i >= 0 && i <= 2) ? m_lengths[i] : T(-1); }

    bool isEmpty() const { return m_lengths.x <= T(0) || m_lengths.y <= T(0) || m_lengths.z <= T(0); }
    T Volume() const
    {
        return isEmpty() ? T(0) : (T(2) * m_lengths.x) * (T(2) * m_lengths.y) * (T(2) * m_lengths.z);
    }
    int LongestAxis() const
    {
        if (isEmpty()) return 0;
        int best = 0;
        for (int i = 1; i < 3; ++i)
            if (m_lengths[i] > m_lengths[best]) best = i;
        return best;
    }
    int ShortestAxis() const
    {
        if (isEmpty()) return 0;
        int best = 0;
        for (int i = 1; i < 3; ++i)
            if (m_lengths[i] < m_lengths[best]) best = i;
        return best;
    }

    bool contains(const Vector3<T>& p) const
    {
        const Vector3<T> d = p - m_center;
        for (int i = 0; i < 3; ++i)
            if (std::fabs(Vector3<T>::dot(d, m_axes[i])) > m_lengths[i]) return false;
        return true;
    }

    // Grows the box along each of its axes so that the face on the point's
    // side reaches the point while the opposite face stays where it is.
    void includePoint(const Vector3<T>& p)
    {
        for (int i = 0; i < 3; ++i) {
            const T s = Vector3<T>::dot(p - m_center, m_axes[i]);
            const T l = m_lengths[i];
            if (s > l) {
                const T grow = (s - l) / T(2);
                m_lengths[i] += grow;
                m_center += m_axes[i] * grow;
            } else if (s < -l) {
                const T grow = (-l - s) / T(2);
                m_lengths[i] += grow;
                m_center -= m_axes[i] * grow;
            }
        }
    }
    // Grows the box by the centres of b's six faces, axis by axis.
    void includeBox(const OrientedBox& b)
    {
        for (int i = 0; i < 3; ++i) {
            includePoint(b.m_center + b.m_axes[i] * b.m_lengths[i]);
            includePoint(b.m_center - b.m_axes[i] * b.m_lengths[i]);
        }
    }

private:
    Vector3<T> m_center;
    Vector3<T> m_axes[3];
    Vector3<T> m_lengths;
};

} // namespace Morvik::Objects
