#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ADevMatrix.h"

#include <algorithm>
#include <cmath>

namespace Kpx::Objects {

// The graphics system's double-precision box.
//
// Empty boxes: a box is empty when its minimum exceeds its maximum on some
// axis. The default box is (+mInfinity…) to (−mInfinity…); boxes converted
// from other empty conventions (±2e30 of Box3, or a float box's largest and
// smallest positive values) keep minimum > maximum and so also read empty.
// An empty box contributes nothing to IncludeBox and stays empty under
// TransformAndRebox and Scale.
//
// Corners are numbered 0 to 7: bit 0 set = x at maximum, bit 1 = y at
// maximum, bit 2 = z at maximum.
class SBox3 {
public:
    static constexpr double mInfinity = 1e300;

    SBox3() : mMin(mInfinity, mInfinity, mInfinity), mMax(-mInfinity, -mInfinity, -mInfinity) {}
    SBox3(double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
        : mMin(minX, minY, minZ), mMax(maxX, maxY, maxZ) {}
    SBox3(const vec3<double>& min, const vec3<double>& max) : mMin(min), mMax(max) {}

    const vec3<double>& Min() const { return mMin; }
    const vec3<double>& Max() const { return mMax; }
    vec3<double>& Min() { return mMin; }
    vec3<double>& Max() { return mMax; }
    bool IsEmpty() const { return mMin.x > mMax.x || mMin.y > mMax.y || mMin.z > mMax.z; }
    void SetEmpty() { *this = SBox3(); }

    vec3<double> Center() const
    {
        if (IsEmpty()) return {};
        return (mMin + mMax) * 0.5;
    }
    // Side lengths; zero for an empty box.
    vec3<double> Size() const
    {
        if (IsEmpty()) return {};
        return mMax - mMin;
    }
    double LengthByAxis(int axis) const { return Size()[static_cast<std::size_t>(axis)]; }
    // Half the diagonal.
    double Radius() const { return Size().Length() * 0.5; }
    double Volume() const
    {
        const vec3<double> s = Size();
        return s.x * s.y * s.z;
    }

    vec3<double> operator[](int corner) const
    {
        return {(corner & 1) ? mMax.x : mMin.x, (corner & 2) ? mMax.y : mMin.y, (corner & 4) ? mMax.z : mMin.z};
    }
    // The corner reached farthest (or least far) along a direction.
    static int FarthestBoxCornerIndex(const vec3<float>& d)
    {
        return (d.x > 0 ? 1 : 0) | (d.y > 0 ? 2 : 0) | (d.z > 0 ? 4 : 0);
    }
    static int NearestBoxCornerIndex(const vec3<float>& d) { return 7 & ~FarthestBoxCornerIndex(d); }

    void IncludePoint(const vec3<double>& p)
    {
        for (std::size_t i = 0; i < 3; ++i) {
            mMin[i] = std::min(mMin[i], p[i]);
            mMax[i] = std::max(mMax[i], p[i]);
        }
    }
    void IncludeBox(const SBox3& b)
    {
        if (b.IsEmpty()) return;
        if (IsEmpty()) {
            *this = b;
            return;
        }
        IncludePoint(b.mMin);
        IncludePoint(b.mMax);
    }
    bool Contains(const vec3<double>& p) const
    {
        return p.x >= mMin.x && p.x <= mMax.x && p.y >= mMin.y && p.y <= mMax.y && p.z >= mMin.z && p.z <= mMax.z;
    }
    // −1: this box contains b (faces included); 1: b contains this box and
    // they differ; 0: they overlap otherwise; 2: they do not meet, or one is
    // empty.
    int CompareBox(const SBox3& b) const
    {
        if (IsEmpty() || b.IsEmpty()) return 2;
        if (Contains(b.mMin) && Contains(b.mMax)) return -1;
        if (b.Contains(mMin) && b.Contains(mMax)) return 1;
        for (std::size_t i = 0; i < 3; ++i)
            if (b.mMax[i] < mMin[i] || b.mMin[i] > mMax[i]) return 2;
        return 0;
    }
    // Grows (or shrinks) every side by the factor about the centre.
    void Scale(double factor)
    {
        if (IsEmpty()) return;
        const vec3<double> c = Center();
        const vec3<double> h = Size() * (0.5 * factor);
        mMin = c - h;
        mMax = c + h;
    }
    // The box of the eight transformed corners.
    void TransformAndRebox(const ADevMatrix& m)
    {
        if (IsEmpty()) return;
        SBox3 out;
        for (int c = 0; c < 8; ++c) {
            const vec3<double> p = (*this)[c];
            vec3<double> q;
            for (int j = 0; j < 3; ++j)
                q[static_cast<std::size_t>(j)] = p.x * m[j] + p.y * m[4 + j] + p.z * m[8 + j] + m[12 + j];
            out.IncludePoint(q);
        }
        *this = out;
    }

private:
    vec3<double> mMin;
    vec3<double> mMax;
};

} // namespace Kpx::Objects
