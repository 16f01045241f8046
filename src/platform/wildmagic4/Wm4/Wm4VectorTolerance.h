#pragma once

namespace Wm4 {

// Length at or below which Normalize treats a vector as zero: 1e-6 for float,
// 1e-12 for double (the double rule keeps tiny but well-formed directions).
template <typename Real>
struct VectorTolerance {
    static constexpr Real value = Real(1e-6);
};
template <>
struct VectorTolerance<double> {
    static constexpr double value = 1e-12;
};

} // namespace Wm4
