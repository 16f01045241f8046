#pragma once

namespace Morvik::Objects {

// The default tolerance of the tolerant comparisons, in the precision of the
// value type that compares (single precision for the float instances).
template <class T>
inline constexpr T DefaultTolerance = T(1e-5);

} // namespace Morvik::Objects
