#pragma once

#include "common/objects/Tolerance.h"
#include "common/objects/Vector3.h"
#include "platform/kpx/Kpx/Objects/Box3.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Morvik::Objects {

template <class T>
class Plane3;

// An axis-aligned box (instances float and double). The empty box holds the
// sentinels minimum (MAX, MAX, MAX) and maximum (MIN, MIN, MIN), MAX the
// largest finite and MIN the smallest positive normal value of T; every
// measure of the empty box is 0. Boxes built from corners keep them as given.
template <class T>
class Box {
public:
    static constexpr T MAX = std::numeric_limits<T>::max();
    static constexpr T MIN = std::numeric_limits<T>::min();

    Box() : m_min(MAX, MAX, MAX), m_max(MIN, MIN, MIN) {}
    Box(const Vector3<T>& minimum, const Vector3<T>& maximum) : m_min(minimum), m_max(maximum) {}
    // The bounding box of the points. For an empty list the corners stay at
    // (MAX, MAX, MAX) and (-MAX, -MAX, -MAX): not the empty box.
    explicit Box(const std::vector<Vector3<T>>& points) : m_min(MAX, MAX, MAX), m_max(-MAX, -MAX, -MAX)
    {
        for (const auto& p : points)
            for (int i = 0; i < 3; ++i) {
                if (p[i] < m_min[i]) m_min[i] = p[i];
                if (p[i] > m_max[i]) m_max[i] = p[i];
            }
    }
    Box(const Box&) = default;
    Box& operator=(const Box&) = default;

    Box(const Kpx::Objects::Box3& b) { *this = b; }
    Box(const Kpx::Objects::SBox3& b) { *this = b; }
    Box& operator=(const Kpx::Objects::Box3& b)
    {
        m_min = Vector3<T>(T(b.Min().x), T(b.Min().y), T(b.Min().z));
        m_max = Vector3<T>(T(b.Max().x), T(b.Max().y), T(b.Max().z));
        return *this;
    }
    Box& operator=(const Kpx::Objects::SBox3& b)
    {
        m_min = Vector3<T>(b.Min());
        m_max = Vector3<T>(b.Max());
        return *this;
    }
    operator Kpx::Objects::Box3() const
    {
        return {float(m_min.x), float(m_min.y), float(m_min.z), float(m_max.x), float(m_max.y), float(m_max.z)};
    }
    operator Kpx::Objects::SBox3() const
    {
        return {double(m_min.x), double(m_min.y), double(m_min.z), double(m_max.x), double(m_max.y), double(m_max.z)};
    }

    const T& minX() const { return m_min.x; }
    const T& minY() const { return m_min.y; }
    const T& minZ() const { return m_min.z; }
    const T& maxX() const { return m_max.x; }
    const T& maxY() const { return m_max.y; }
    const T& maxZ() const { return m_max.z; }
    Vector3<T> getMin() const { return m_min; }
    Vector3<T> getMax() const { return m_max; }

    bool isEmpty() const { return m_min == Vector3<T>(MAX) && m_max == Vector3<T>(MIN); }

    bool isEqualTo(const Box& b, T tolerance) const
    {
        const bool thisEmpty = isEmpty();
        const bool otherEmpty = b.isEmpty();
        if (thisEmpty || otherEmpty) return thisEmpty && otherEmpty;
        return m_min.isEqualTo(b.m_min, tolerance) && m_max.isEqualTo(b.m_max, tolerance);
    }
    bool operator==(const Box& b) const { return isEqualTo(b, DefaultTolerance<T>); }
    bool operator!=(const Box& b) const { return !(*this == b); }

    Vector3<T> center() const { return isEmpty() ? Vector3<T>() : (m_min + m_max) / T(2); }
    T radius() const { return isEmpty() ? T(0) : ((m_max - m_min) / T(2)).length(); }
    T xLength() const { return axisLength(0); }
    T yLength() const { return axisLength(1); }
    T zLength() const { return axisLength(2); }
    // The length along axis 0 (x), 1 (y) or 2 (z); 0 for any other axis.
    T LengthByAxis(int axis) const { return axis >= 0 && axis <= 2 ? axisLength(axis) : T(0); }

    // Ties go to the lower index (x before y before z).
    int LongestAxis() const
    {
        if (isEmpty()) return 0;
        const Vector3<T> d = m_max - m_min;
        if (d.x >= d.y) return d.x >= d.z ? 0 : 2;
        return d.y >= d.z ? 1 : 2;
    }
    int ShortestAxis() const
    {
        if (isEmpty()) return 0;
        const Vector3<T> d = m_max - m_min;
        if (d.y >= d.x) return d.z >= d.x ? 0 : 2;
        return d.z >= d.y ? 1 : 2;
    }
    T getLongestAxisLength() const { return axisLength(LongestAxis()); }
    T getShortestAxisLength() const { return axisLength(ShortestAxis()); }

    // Faces included; no tolerance.
    bool contains(const Vector3<T>& p) const
    {
        if (isEmpty()) return false;
        return m_min.x <= p.x && p.x <= m_max.x && m_min.y <= p.y && p.y <= m_max.y && m_min.z <= p.z &&
               p.z <= m_max.z;
    }

    void includePoint(const Vector3<T>& p)
    {
        if (isEmpty()) {
            m_min = m_max = p;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            if (p[i] < m_min[i]) m_min[i] = p[i];
            if (p[i] > m_max[i]) m_max[i] = p[i];
        }
    }
    // b's corners take part as they stand, even when b is empty.
    void includeBox(const Box& b)
    {
        if (isEmpty()) {
            *this = b;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            if (b.m_min[i] < m_min[i]) m_min[i] = b.m_min[i];
            if (b.m_max[i] > m_max[i]) m_max[i] = b.m_max[i];
        }
    }

    // The number of the three points that the box contains.
    int intersectsWith(const Vector3<T> (&points)[3]) const
    {
        return int(contains(points[0])) + int(contains(points[1])) + int(contains(points[2]));
    }
    // Whether the plane passes through the box (defined with the planes).
    bool intersectsWith(const Plane3<T>& plane) const;

    // Grows the box away from its minimum corner into a cube.
    void makeCube()
    {
        if (isEmpty()) return;
        const T lengths[3] = {xLength(), yLength(), zLength()};
        const T longest = std::max({lengths[0], lengths[1], lengths[2]});
        for (int i = 0; i < 3; ++i) m_max[i] += longest - lengths[i];
    }

    Box<float> toFloat() const
    {
        if (isEmpty()) return Box<float>();
        return Box<float>(m_min.toFloat(), m_max.toFloat());
    }
    Box<double> toDouble() const
    {
        if (isEmpty()) return Box<double>();
        return Box<double>(m_min.toDouble(), m_max.toDouble());
    }

private:
    T axisLength(int axis) const { return isEmpty() ? T(0) : std::fabs(m_max[axis] - m_min[axis]); }

    Vector3<T> m_min;
    Vector3<T> m_max;
};

} // namespace Morvik::Objects
