#pragma once

namespace Wm4 {

// Axis-aligned 3D box: per-axis minimum and maximum.
template <class Real>
class AxisAlignedBox3 {
public:
    AxisAlignedBox3() = default;
    AxisAlignedBox3(Real fXMin, Real fXMax, Real fYMin, Real fYMax, Real fZMin, Real fZMax)
    {
        Min[0] = fXMin;
        Max[0] = fXMax;
        Min[1] = fYMin;
        Max[1] = fYMax;
        Min[2] = fZMin;
        Max[2] = fZMax;
    }
    Real Min[3]{};
    Real Max[3]{};
};

} // namespace Wm4
