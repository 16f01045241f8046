#pragma once

namespace Wm4 {

// Axis-aligned 2D box: per-axis minimum and maximum.
template <class Real>
class AxisAlignedBox2 {
public:
    AxisAlignedBox2() = default;
    AxisAlignedBox2(Real fXMin, Real fXMax, Real fYMin, Real fYMax)
    {
        Min[0] = fXMin;
        Max[0] = fXMax;
        Min[1] = fYMin;
        Max[1] = fYMax;
    }
    Real Min[2]{};
    Real Max[2]{};
};

} // namespace Wm4
