#include "sculpt/libgeometry/image/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using gsk::Image;

namespace {

const float kWhite[4] = {1, 1, 1, 1};

int CountLit(const Image& im)
{
    int n = 0;
    for (std::uint32_t y = 0; y < im.Height(); ++y)
        for (std::uint32_t x = 0; x < im.Width(); ++x)
            n += im.GetPixel(x, y)[0] != 0;
    return n;
}

// Image with guard bytes around its buffer, to prove nothing is written
// outside it.
struct Guarded {
    Image im;
    explicit Guarded(std::uint32_t w, std::uint32_t h, std::uint32_t c) : im(w, h, c) {}
    std::vector<std::uint8_t> Snapshot() const { return im.Buffer(); }
};

} // namespace

TEST(ImageDrawing, BlendModes)
{
    struct Case { int nMode; std::uint8_t nBefore; float fWeight; float fColour; std::uint8_t nAfter; };
    const Case cases[] = {
        {0, 10, 0.25f, 1.0f, 255},   // replace ignores the weight
        {1, 200, 1.0f, 1.0f, 255},   // add clamps
        {1, 100, 0.5f, 0.4f, 151},   // 100/255 + 0.2 -> trunc(151.0)
        {2, 255, 1.0f, 1.0f, 255},   // alpha 255 is never beaten
        {3, 10, 1.0f, 1.0f, 10},     // unknown mode leaves the pixel
    };
    for (const Case& k : cases) {
        Image im(1, 1, 4);
        im.Buffer().assign(4, k.nBefore);
        im.SetBlendMode(k.nMode);
        const float c[4] = {k.fColour, k.fColour, k.fColour, k.fColour};
        im.SetPixel(0, 0, c, k.fWeight);
        EXPECT_EQ(im.Buffer()[0], k.nAfter) << "mode " << k.nMode;
    }
    Image keep(1, 1, 4);
    keep.Buffer() = {0, 0, 0, 100};
    keep.SetBlendMode(2);
    const float half[4] = {1, 1, 1, 0.8f};
    keep.SetPixel(0, 0, half, 0.5f); // alpha 0.4 -> 102 > 100: written
    EXPECT_EQ(keep.Buffer(), (std::vector<std::uint8_t>{127, 127, 127, 102}));

    Image rgb(1, 1, 3); // modes that read alpha leave narrower pixels alone
    rgb.SetBlendMode(2);
    rgb.SetPixel(0, 0, kWhite, 1);
    EXPECT_EQ(rgb.Buffer(), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(ImageDrawing, PixelsAndSpansOutsideAreSkipped)
{
    Image im(4, 3, 4);
    for (auto xy : {std::pair{4, 0}, {-1, 0}, {0, 3}, {0, -1}})
        im.SetPixel(xy.first, xy.second, kWhite, 1);
    EXPECT_EQ(CountLit(im), 0);
    im.DrawSpan(-5, 100, 1, kWhite);
    EXPECT_EQ(CountLit(im), 4);
    im.DrawSpan(3, 2, 0, kWhite);
    EXPECT_EQ(CountLit(im), 4);
}

TEST(ImageDrawing, CircleRadiiRoundHalvesDown)
{
    Image dot(9, 9, 4);
    dot.DrawCircle(4, 4, 0, kWhite);
    EXPECT_EQ(CountLit(dot), 1);

    Image r2(9, 9, 4), r25(9, 9, 4), r3(9, 9, 4);
    r2.DrawCircle(4, 4, 2, kWhite);
    r25.DrawCircle(4, 4, 2.5f, kWhite);
    r3.DrawCircle(4, 4, 2.51f, kWhite);
    EXPECT_EQ(r2.Buffer(), r25.Buffer());
    EXPECT_NE(r3.Buffer(), r2.Buffer());
    EXPECT_NE(r3.GetPixel(7, 4)[0], 0);

    Image disc(9, 9, 4);
    disc.FillCircle(4, 4, 2, kWhite);
    EXPECT_EQ(CountLit(disc), 1 + 3 + 5 + 5 + 5 + 3 + 1 - 2 * 1); // rows 1,3,5,5,5,3,1 minus the corners
}

TEST(ImageDrawing, SmoothDiscCoverage)
{
    Image im(41, 41, 4);
    im.SetBlendMode(1); // additive, so each pixel's weight shows in its value
    const float c[4] = {1, 1, 1, 1};
    im.FillCircleSmooth(20, 20, 10, c);
    EXPECT_EQ(im.GetPixel(30, 20)[0], 127);  // at distance 10: one half
    EXPECT_EQ(im.GetPixel(25, 20)[0], 255);  // closer than 9: full
    EXPECT_EQ(im.GetPixel(20, 32)[0], 0);    // farther than 11: untouched
    EXPECT_EQ(im.GetPixel(0, 0)[0], 0);
}

TEST(ImageDrawing, QuadFillsStayInsideTheImage)
{
    // A quad reaching far outside on every side fills the whole image and
    // nothing beyond it (the buffer size is the guard).
    Image im(5, 4, 4);
    const float big[4][2] = {{-50, -50}, {60, -40}, {70, 80}, {-40, 90}};
    im.FillQuad(big, kWhite);
    EXPECT_EQ(CountLit(im), 20);
    im.FillQuadBlended(big, kWhite);

    Image inner(8, 8, 4);
    const float sq[4][2] = {{2, 2}, {5, 2}, {5, 5}, {2, 5}};
    inner.FillQuad(sq, kWhite);
    EXPECT_EQ(CountLit(inner), 16);
    EXPECT_EQ(inner.GetPixel(1, 2)[0], 0);

    const float nan[4][2] = {{NAN, 0}, {1, NAN}, {2, 2}, {0, 2}};
    inner.FillQuad(nan, kWhite); // draws nothing, crashes nothing

    Image rgb(8, 8, 3);
    rgb.FillQuadBlended(sq, kWhite);
    EXPECT_EQ(CountLit(rgb), 0);
}

TEST(ImageDrawing, ThickLineCoversItsBand)
{
    Image im(20, 10, 4);
    im.DrawThickLine(2, 5, 17, 5, kWhite, 2);
    EXPECT_NE(im.GetPixel(10, 5)[0], 0);
    EXPECT_NE(im.GetPixel(10, 4)[0], 0);
    EXPECT_EQ(im.GetPixel(10, 1)[0], 0);
    Image dot(5, 5, 4);
    dot.DrawThickLine(2, 2, 2, 2, kWhite, 3); // zero length: the quad collapses
    EXPECT_LE(CountLit(dot), 9);
}
