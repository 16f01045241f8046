#pragma once

#include <cmath>

namespace Norvel::Esmira::Common::Math {

// "Within the tolerance" is inclusive: a difference equal to the tolerance
// still counts as equal.
inline bool zero(float value, float tolerance) { return std::fabs(value) <= tolerance; }
inline bool zero(double value, double tolerance) { return std::fabs(value) <= tolerance; }

inline bool equals(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
inline bool equals(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// True when a exceeds b by more than the tolerance.
inline bool greaterThan(double a, double b, double tolerance) { return a - b > tolerance; }

inline double toRadians(double degrees) { return degrees * 0.017453292519943295; }

} // namespace Norvel::Esmira::Common::Math
