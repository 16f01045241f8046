#include "sculpt/libgeometry/mesh_processing/HuePalette.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace gsk {

Color4f HSVToRGBA(float fHue, float fSaturation, float fValue)
{
    if (fHue >= 360.0f)
        fHue = 0;
    const float h = float(double(fHue) / 60.0);
    const int k = int(h);
    const float f = h - float(k);
    const float v = fValue, s = fSaturation;
    const float p = (1 - s) * v, q = (1 - s * f) * v, t = (1 - s * (1 - f)) * v;
    float rgb[3];
    switch (k) {
    case 0: rgb[0] = v; rgb[1] = t; rgb[2] = p; break;
    case 1: rgb[0] = q; rgb[1] = v; rgb[2] = p; break;
    case 2: rgb[0] = p; rgb[1] = v; rgb[2] = t; break;
    case 3: rgb[0] = p; rgb[1] = q; rgb[2] = v; break;
    case 4: rgb[0] = t; rgb[1] = p; rgb[2] = v; break;
    default: rgb[0] = v; rgb[1] = p; rgb[2] = q; break;
    }
    return Color4f(std::clamp(rgb[0], 0.0f, 1.0f), std::clamp(rgb[1], 0.0f, 1.0f), std::clamp(rgb[2], 0.0f, 1.0f),
                   1.0f);
}

void GenerateHuePalette(std::vector<Color4f>& vColors, int nCount)
{
    std::minstd_rand generator(66600049u);
    float x = float(generator() % 32768u) / 32767.0f;
    for (int i = 0; i < nCount; ++i) {
        x = std::fmod(x + 0.618034f, 1.0f);
        vColors.push_back(HSVToRGBA(x * 6 * 60, 0.4f, 0.9f));
    }
}

} // namespace gsk
