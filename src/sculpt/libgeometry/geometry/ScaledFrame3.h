#pragma once

#include <array>

namespace gsk {

// Affine map between a mesh's own coordinates and those of a scene object or
// an exported file: rotation R and per-axis scale S about a centre O, and a
// translation T, in one of two orders.
//   translate first: p' = O + S * (R (p + T - O))
//   otherwise:       p' = O + R (S * (p - O)) + T
// Directions go through the inverse transpose of the linear part so that
// transformed normals stay perpendicular to transformed surfaces; every scale
// component must be non-zero for them.
template <typename Real>
struct ScaledFrame3
{
    using Vec = std::array<Real, 3>;

    Vec vCenter{0, 0, 0};
    std::array<Real, 9> mRotation{1, 0, 0, 0, 1, 0, 0, 0, 1}; // row-major
    Vec vScale{1, 1, 1};
    Vec vTranslation{0, 0, 0};
    bool bTranslateFirst = false;

    ScaledFrame3() = default;
    // Uniform scale s; rotation row-major; translate-first flag clear.
    ScaledFrame3(const Vec& translation, Real s, const std::array<Real, 9>& rotation, const Vec& origin);

    Vec TransformPoint(const Vec& p) const;
    // Direction through rotation and scale (no translation); the single-
    // precision form computes in this frame's precision.
    Vec TransformVector(const Vec& v) const;
    std::array<float, 3> TransformVectorf(const std::array<float, 3>& v) const;
    // The frame that undoes this one; the second form fills out and returns
    // its translate-first flag.
    ScaledFrame3 Inverse() const;
    bool Inverse(ScaledFrame3& out) const;
    // Single-precision point mapped in this frame's precision.
    std::array<float, 3> TransformPointf(const std::array<float, 3>& p) const;
    // Unit direction (zero vector when its length is not above 1e-12),
    // computed in double precision.
    std::array<float, 3> TransformNormal(const std::array<float, 3>& v) const;

private:
    Vec Rotate(const Vec& v) const;
};

using ScaledFrame3d = ScaledFrame3<double>;
using ScaledFrame3f = ScaledFrame3<float>;

extern template struct ScaledFrame3<double>;
extern template struct ScaledFrame3<float>;

} // namespace gsk
