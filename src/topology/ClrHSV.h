#pragma once

namespace Morvik::Topology {

// Hue in degrees (0 up to a full turn), saturation and value in 0..1.
struct ClrHSV
{
    ClrHSV(float h = 0, float s = 0, float v = 0) : hue(h), saturation(s), value(v) {}
    float hue;
    float saturation;
    float value;
};

// True when b's hue, saturation and value are all strictly greater than a's.
inline bool operator<(const ClrHSV& a, const ClrHSV& b)
{
    return a.hue < b.hue && a.saturation < b.saturation && a.value < b.value;
}

} // namespace Morvik::Topology
