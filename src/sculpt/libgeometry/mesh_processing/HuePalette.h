#pragma once
// Colours of equal saturation and value whose hues step around the wheel by
// the golden-ratio fraction of a turn.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

// Appends nCount colours (saturation 0.4, value 0.9). Deterministic: the
// starting hue comes from a generator of its own with a fixed seed, so the
// process-wide C random sequence is left alone.
void GenerateHuePalette(std::vector<Color4f>& vColors, int nCount);
// Hue in degrees (a full turn or more counts as 0); alpha 1.
Color4f HSVToRGBA(float fHue, float fSaturation, float fValue);

} // namespace gsk
