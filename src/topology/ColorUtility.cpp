#include "topology/ColorUtility.h"

#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

#include <algorithm>
#include <cmath>

namespace Morvik::Topology {

namespace {

using u16 = unsigned short;

u16 Truncate(double v)
{
    if (!(v > -2.0e9 && v < 2.0e9))
        return 0;
    return u16(std::int64_t(v));
}

// Divisors of the 5 x 5 blur taps, row by row (dy, then dx from -2 to 2).
constexpr float kBlurDivisor[25] = {32, 16, 8, 16, 32, 16, 8, 4, 8, 16, 8, 4, 2,
                                    4,  8,  16, 8, 4, 8, 16, 32, 16, 8, 16, 32};

} // namespace

ClrHSV ColorUtility::RGB2HSV(ClrRGB c)
{
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float fMax = (r >= g) ? std::max(r, b) : std::max(g, b);
    const float fMin = std::min({r, g, b});
    const float delta = fMax - fMin;
    float hue = 0;
    if (delta != 0) {
        if (fMax == r)
            hue = fMin == b ? 60 * (g - b) / delta : 60 * (6 - (b - g) / delta);
        else if (fMax == g)
            hue = 60 * ((b - r) / delta + 2);
        else
            hue = fMin == r ? 60 * (4 - (g - r) / delta) : 60 * ((r - g) / delta + 4);
    }
    const float saturation = fMax == 0 ? 0 : delta / fMax;
    return ClrHSV(hue, saturation, fMax);
}

bool ColorUtility::compareHSV(ClrHSV a, ClrHSV b, float fHue, float fSaturation, float fValue)
{
    const float kScale = 0.2777778f;
    float d = std::fabs(a.hue * kScale - b.hue * kScale);
    if (d > 50)
        d = 100 - d;
    return fHue > d && fSaturation > std::fabs(a.saturation * 100 - b.saturation * 100) &&
           fValue > std::fabs(a.value * 100 - b.value * 100);
}

ClrRGB ColorUtility::getPixel(gsk::Image* pImage, int x, int y)
{
    if (pImage == nullptr || pImage->Channels() < 3 || x < 0 || y < 0 || std::uint32_t(x) >= pImage->Width() ||
        std::uint32_t(y) >= pImage->Height())
        return ClrRGB();
    const std::uint8_t* p = pImage->GetPixel(std::uint32_t(x), std::uint32_t(y));
    return ClrRGB(p[0], p[1], p[2]);
}

ClrRGB ColorUtility::getAvgBlurPixel(gsk::Image* pImage, int x, int y)
{
    if (pImage == nullptr)
        return ClrRGB();
    // Summed in float and divided by the weight of the taps inside the image,
    // so that the result is a true mean and never wraps.
    double sum[3] = {0, 0, 0}, fWeight = 0;
    for (int k = 0; k < 25; ++k) {
        const int px = x + k % 5 - 2, py = y + k / 5 - 2;
        if (px < 0 || py < 0 || std::uint32_t(px) >= pImage->Width() || std::uint32_t(py) >= pImage->Height())
            continue;
        const ClrRGB c = getPixel(pImage, px, py);
        const double w = 1.0 / kBlurDivisor[k];
        sum[0] += c.r * w;
        sum[1] += c.g * w;
        sum[2] += c.b * w;
        fWeight += w;
    }
    if (fWeight == 0)
        return ClrRGB();
    return ClrRGB(Truncate(sum[0] / fWeight), Truncate(sum[1] / fWeight), Truncate(sum[2] / fWeight));
}

ClrRGB ColorUtility::getClrFromKey(long nKey)
{
    const std::uint32_t k = std::uint32_t(std::int32_t(nKey));
    return ClrRGB(u16((k >> 16) & 0xFF), u16((k >> 8) & 0xFF), u16(k & 0xFF));
}

ClrRGB ColorUtility::getCombineClr(ClrRGB& a, float wa, ClrRGB& b, float wb)
{
    return a * wa + b * wb;
}

ClrRGB ColorUtility::getTriangleColor(boost::shared_ptr<gsk::GSurface> pSurface, gsk::UVLayerMesh* pLayer,
                                      unsigned int tID)
{
    if (!pSurface || pLayer == nullptr || !pLayer->IsTriangle(tID))
        return ClrRGB();
    const gsk::MaterialSetPtr pSet = pSurface->GetMaterials(false);
    if (!pSet)
        return ClrRGB();
    const gsk::MaterialPtr pMat = pSet->GetMaterial(int(pLayer->GetTriangleGroup(tID)));
    if (!pMat || pMat->GetDiffuseMapPath().empty())
        return ClrRGB();
    gsk::Image* pImage = pMat->DiffuseMap().get();
    if (pImage == nullptr || pImage->Channels() < 3)
        return ClrRGB();
    int px[3], py[3];
    const unsigned* pTri = pLayer->GetTriangle(tID);
    for (int k = 0; k < 3; ++k) {
        const auto& pos = pLayer->GetVertexRecord(pTri[k]).vPosition;
        const float u = pos[0], v = pos[1];
        const bool bInside = u >= 0 && u < 1 && v >= 0 && v < 1;
        px[k] = bInside ? int(float(pImage->Width()) * u) : 0;
        py[k] = bInside ? int(float(pImage->Height()) * v) : 0;
    }
    const int cx = (px[0] + px[1] + px[2]) / 3, cy = (py[0] + py[1] + py[2]) / 3;
    ClrRGB sum = getPixel(pImage, cx, cy) / 4.0f;
    for (int k = 0; k < 3; ++k)
        sum = sum + getPixel(pImage, (px[k] + cx) / 2, (py[k] + cy) / 2) / 4.0f;
    return sum;
}

ClrRGB& ColorUtility::performColorContrast(ClrRGB& c, float fFactor)
{
    c = c * fFactor;
    return c;
}

ClrRGB ColorUtility::performColorReduction(ClrRGB& c, int nBins)
{
    if (nBins <= 0)
        return c;
    const float step = 255.0f / float(nBins);
    auto q = [step](u16 v) { return Truncate(std::floor(float(v) / step) * step); };
    return ClrRGB(q(c.r), q(c.g), q(c.b));
}

ClrRGB& ColorUtility::performColorSaturation(ClrRGB& c, double s)
{
    const double d = std::sqrt(double(0.299f) * c.r * c.r + double(0.587f) * c.g * c.g + double(0.114f) * c.b * c.b);
    auto sat = [&](u16 v) { return Truncate((double(v) - d) * s + d); };
    c = ClrRGB(sat(c.r), sat(c.g), sat(c.b));
    return c;
}

float ImageUtils::getHuefromRGB(ClrRGB c)
{
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const double y = 1.732 * double(g - b);
    const double x = double((r - g) + (r - b));
    if (x == 0 && y == 0)
        return 0;
    const double h = std::floor(std::atan2(y, x) * 180 / 3.141592653589793);
    float hue = float(std::int16_t(h));
    if (hue < 0)
        hue += 360;
    return hue;
}

void ImageUtils::reduceBinSize(ClrRGB& c)
{
    auto q = [](u16 v) { return Truncate(std::floor(float(v) / 15.9375f) * 15.9375f); };
    c = ClrRGB(q(c.r), q(c.g), q(c.b));
}

} // namespace Morvik::Topology
