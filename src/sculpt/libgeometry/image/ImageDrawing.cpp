// Drawing primitives of the raster image: blended pixels, spans, circles
// (midpoint algorithm), soft discs, thick lines and convex quadrilaterals.
// Every primitive writes only inside the image.
#include "sculpt/libgeometry/image/Image.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <algorithm>
#include <cmath>

namespace gsk {

namespace {

// Nearest integer with exact halves going down.
int RoundHalfDown(float v)
{
    const float f = std::floor(v);
    const float r = (v - f > 0.5f) ? f + 1.0f : f;
    return static_cast<int>(std::clamp(r, -1.0e9f, 1.0e9f));
}

// Fraction of a pixel covered at distance r + 1 - k/16 from a disc's centre.
constexpr float kCoverage[33] = {0.0f,   0.001f, 0.004f, 0.01f,  0.021f, 0.036f, 0.056f, 0.08f,  0.11f,
                                 0.145f, 0.184f, 0.228f, 0.276f, 0.328f, 0.383f, 0.441f, 0.5f,   0.559f,
                                 0.617f, 0.672f, 0.724f, 0.772f, 0.816f, 0.855f, 0.89f,  0.92f,  0.944f,
                                 0.964f, 0.979f, 0.99f,  0.996f, 0.999f, 1.0f};

// Midpoint walk over the octant of a disc of radius R: calls
// span(rowOffset, halfWidth) for every row span a filled disc needs.
template <typename SpanFn>
void WalkDiscRows(int R, SpanFn span)
{
    int j = 0, i = R;
    int d = 1 - R, dE = 3, dSE = 5 - 2 * R;
    while (j < i) {
        span(j, i);
        if (d < 0) {
            d += dE;
            dE += 2;
            dSE += 2;
        } else {
            span(i, j);
            d += dSE;
            dE += 2;
            dSE += 4;
            --i;
        }
        ++j;
    }
    if (j == i)
        span(i, j);
}

} // namespace

void Image::SetPixel(int x, int y, const float vColor[4], float fWeight)
{
    if (std::uint32_t(x) >= m_nWidth || std::uint32_t(y) >= m_nHeight)
        return;
    std::uint8_t* p = GetPixel(std::uint32_t(x), std::uint32_t(y));
    switch (m_nBlendMode) {
    case 0:
        for (std::uint32_t c = 0; c < m_nChannels; ++c)
            p[c] = ChannelByte(vColor, c);
        break;
    case 1: {
        const std::uint32_t n = std::min<std::uint32_t>(m_nChannels, 4);
        for (std::uint32_t c = 0; c < n; ++c)
            p[c] = ColorToByte(float(p[c]) / 255.0f + fWeight * vColor[c]);
        break;
    }
    case 2: {
        // Compares with the alpha byte; a pixel without one is left alone.
        if (m_nChannels < 4)
            break;
        const std::uint8_t a = ColorToByte(fWeight * vColor[3]);
        if (a > p[3])
            for (std::uint32_t c = 0; c < m_nChannels; ++c)
                p[c] = ColorToByte(fWeight * vColor[std::min<std::uint32_t>(c, 3)]);
        break;
    }
    default:
        break;
    }
}

void Image::DrawSpan(int x0, int x1, int y, const float vColor[4])
{
    if (x1 < x0 || std::uint32_t(y) >= m_nHeight)
        return;
    const int xStart = std::max(x0, 0);
    const int xEnd = std::min<long>(x1, long(m_nWidth) - 1);
    for (int x = xStart; x <= xEnd; ++x)
        SetPixel(x, y, vColor, 1.0f);
}

void Image::DrawCircle(float cx, float cy, float r, const float vColor[4])
{
    const int gx = RoundHalfDown(cx), gy = RoundHalfDown(cy), R = RoundHalfDown(r);
    SetPixel(gx, gy + R, vColor, 1.0f);
    SetPixel(gx, gy - R, vColor, 1.0f);
    SetPixel(gx + R, gy, vColor, 1.0f);
    SetPixel(gx - R, gy, vColor, 1.0f);
    if (R <= 0)
        return;
    int x = 0, y = R, d = 1 - R, dE = 3, dSE = 5 - 2 * R;
    while (x < y) {
        if (d < 0) {
            d += dE;
            dE += 2;
            dSE += 2;
        } else {
            d += dSE;
            dE += 2;
            dSE += 4;
            --y;
        }
        ++x;
        SetPixel(gx + x, gy + y, vColor, 1.0f);
        SetPixel(gx - x, gy + y, vColor, 1.0f);
        SetPixel(gx + x, gy - y, vColor, 1.0f);
        SetPixel(gx - x, gy - y, vColor, 1.0f);
        if (x != y) {
            SetPixel(gx + y, gy + x, vColor, 1.0f);
            SetPixel(gx - y, gy + x, vColor, 1.0f);
            SetPixel(gx + y, gy - x, vColor, 1.0f);
            SetPixel(gx - y, gy - x, vColor, 1.0f);
        }
    }
}

void Image::FillCircle(float cx, float cy, float r, const float vColor[4])
{
    const int gx = RoundHalfDown(cx), gy = RoundHalfDown(cy), R = RoundHalfDown(r);
    if (R < 0)
        return;
    WalkDiscRows(R, [&](int nRow, int nHalf) {
        DrawSpan(gx - nHalf, gx + nHalf, gy + nRow, vColor);
        if (nRow != 0)
            DrawSpan(gx - nHalf, gx + nHalf, gy - nRow, vColor);
    });
}

void Image::FillCircleSmooth(float cx, float cy, float r, const float vColor[4])
{
    const int gx = RoundHalfDown(cx), gy = RoundHalfDown(cy), R = RoundHalfDown(r);
    if (R < 0)
        return;
    const double fInner = double(r) - 1.0, fOuter = double(r) + 1.0;
    auto shade = [&](int nRowY, int xFrom, int xTo) {
        if (std::uint32_t(nRowY) >= m_nHeight)
            return;
        for (int px = std::max(xFrom, 0); px <= xTo && px < long(m_nWidth); ++px) {
            const double dx = px - double(cx), dy = nRowY - double(cy);
            const double D2 = dx * dx + dy * dy;
            if (D2 < fInner * fInner) {
                SetPixel(px, nRowY, vColor, 1.0f);
                continue;
            }
            const double D = std::sqrt(D2);
            if (!(D2 < fOuter * fOuter) || !(D - r < 1.0))
                continue;
            int nIndex = int((1.0 - (D - r)) * 16.0);
            if (nIndex > 32) {
                lgRaiseDevelError();
                nIndex = 32;
            }
            SetPixel(px, nRowY, vColor, kCoverage[std::max(nIndex, 0)]);
        }
    };
    WalkDiscRows(R, [&](int nRow, int nHalf) {
        shade(gy + nRow, gx - nHalf - 1, gx + nHalf + 1);
        if (nRow != 0)
            shade(gy - nRow, gx - nHalf - 1, gx + nHalf + 1);
    });
}

void Image::DrawThickLine(float x0, float y0, float x1, float y1, const float vColor[4], float fWidth)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float L = std::sqrt(dx * dx + dy * dy);
    float nx = 0, ny = 0;
    if (L > 1e-6f) {
        nx = (fWidth / 2) * (-dy) / L;
        ny = (fWidth / 2) * dx / L;
    }
    const float corners[4][2] = {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}};
    FillQuadBlended(corners, vColor);
}

// Scanline fill of a convex quadrilateral: each row's span runs between the
// smallest and the largest crossing of the row with the quad's edges.
void Image::WalkQuad(const float corners[4][2], const float vColor[4], bool bBlended)
{
    float yMin = corners[0][1], yMax = corners[0][1];
    for (int k = 1; k < 4; ++k) {
        yMin = std::min(yMin, corners[k][1]);
        yMax = std::max(yMax, corners[k][1]);
    }
    if (!(yMin <= yMax)) // NaN corners draw nothing
        return;
    const int nExtra = bBlended ? 1 : 0;
    // Rows outside the image write nothing: clip the loop itself.
    const float fLow = std::max(std::ceil(yMin) - nExtra, 0.0f);
    const float fHigh = std::min(std::floor(yMax) + nExtra, float(m_nHeight) - 1.0f);
    for (float fRow = fLow; fRow <= fHigh; fRow += 1.0f) {
        const float y = std::clamp(fRow, yMin, yMax);
        float xLeft = INFINITY, xRight = -INFINITY;
        for (int k = 0; k < 4; ++k) {
            const float* a = corners[k];
            const float* b = corners[(k + 1) % 4];
            const float ya = std::min(a[1], b[1]), yb = std::max(a[1], b[1]);
            if (y < ya || y > yb)
                continue;
            float x;
            if (yb - ya <= 0.0f) {
                xLeft = std::min({xLeft, a[0], b[0]});
                xRight = std::max({xRight, a[0], b[0]});
                continue;
            }
            x = a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]);
            xLeft = std::min(xLeft, x);
            xRight = std::max(xRight, x);
        }
        if (xLeft > xRight)
            continue;
        WriteSpan(int(fRow), std::ceil(xLeft) - nExtra, std::floor(xRight) + nExtra, vColor, bBlended);
    }
}

void Image::WriteSpan(int y, float fLeft, float fRight, const float vColor[4], bool bBlended)
{
    const float fFrom = std::max(fLeft, 0.0f);
    const float fTo = std::min(fRight, float(m_nWidth) - 1.0f);
    if (!(fFrom <= fTo))
        return;
    const int xFrom = int(fFrom), xTo = int(fTo);
    if (bBlended) {
        for (int x = xFrom; x <= xTo; ++x)
            SetPixel(x, y, vColor, 0.5f);
        return;
    }
    for (int x = xFrom; x <= xTo; ++x) {
        std::uint8_t* p = GetPixel(std::uint32_t(x), std::uint32_t(y));
        for (std::uint32_t c = 0; c < m_nChannels; ++c)
            p[c] = ChannelByte(vColor, c);
    }
}

void Image::FillQuad(const float corners[4][2], const float vColor[4])
{
    WalkQuad(corners, vColor, false);
}

void Image::FillQuadBlended(const float corners[4][2], const float vColor[4])
{
    if (m_nChannels != 4)
        return;
    WalkQuad(corners, vColor, true);
}

} // namespace gsk
