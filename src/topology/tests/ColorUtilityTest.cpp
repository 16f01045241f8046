#include "topology/ColorUtility.h"

#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

#include <gtest/gtest.h>

using Morvik::Topology::ClrHSV;
using Morvik::Topology::ClrRGB;
using Morvik::Topology::ColorUtility;
using Morvik::Topology::ImageUtils;

namespace {

void ExpectClr(const ClrRGB& c, unsigned r, unsigned g, unsigned b)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
}

} // namespace

TEST(ClrRGB, ColoursKeepTheirChannels)
{
    ExpectClr(ClrRGB(10, 0, 5), 10, 0, 5);
    ExpectClr(ClrRGB(200, 0, 50), 200, 0, 50);
    ExpectClr(ClrRGB(7), 7, 7, 7); // one value: a grey
    ExpectClr(ClrRGB(), 0, 0, 0);

    ExpectClr(ClrRGB(10, 20, 30) + ClrRGB(0, 65516, 5), 10, 0, 35); // green wraps
    ExpectClr(ClrRGB(10, 20, 30) - ClrRGB(10, 20, 30), 0, 0, 0);
    ExpectClr(ClrRGB(12, 20, 30) - ClrRGB(2, 20, 30), 10, 0, 0);
    ExpectClr(ClrRGB(100, 200, 300) * 1.5f, 150, 300, 450);
    ExpectClr(ClrRGB(100, 0, 0) * 0.5f, 50, 0, 0);
    ExpectClr(ClrRGB(9, 8, 6) / ClrRGB(3, 0, 2), 3, 0, 3); // a zero divisor gives 0, not a trap
    ClrRGB c(1, 1, 1);
    c += 4;
    ExpectClr(c, 5, 5, 5);

    ClrRGB s(3, 5, 7);
    s >> 1;
    ExpectClr(s, 1, 2, 3);
    s << 16;
    ExpectClr(s, 0, 0, 0);
}

TEST(ClrRGB, AveragesNeitherOverflowNorTouchTheirArguments)
{
    ClrRGB a(10, 20, 30), b(20, 40, 60);
    ExpectClr(ClrRGB::avg(a, b), 15, 30, 45);
    ExpectClr(a, 10, 20, 30);
    ExpectClr(b, 20, 40, 60);
    ClrRGB big(65535, 65535, 40001), big2(65535, 65533, 40000);
    ExpectClr(ClrRGB::avg(big, big2), 65535, 65534, 40000);
    ClrRGB one(1, 1, 1);
    ExpectClr(ClrRGB::avg(one, one), 1, 1, 1);
}

TEST(ColorUtility, HSVConversionAndComparison)
{
    struct Case { ClrRGB c; float h, s, v; };
    const Case cases[] = {{ClrRGB(255, 0, 0), 0, 1, 1},     {ClrRGB(0, 255, 0), 120, 1, 1},
                          {ClrRGB(0, 0, 255), 240, 1, 1},   {ClrRGB(255, 0, 255), 300, 1, 1},
                          {ClrRGB(128, 128, 128), 0, 0, 128 / 255.0f}};
    for (const Case& k : cases) {
        const ClrHSV hsv = ColorUtility::RGB2HSV(k.c);
        EXPECT_NEAR(hsv.hue, k.h, 1e-4);
        EXPECT_NEAR(hsv.saturation, k.s, 1e-6);
        EXPECT_NEAR(hsv.value, k.v, 1e-6);
    }
    // Hues 5 and 355 are about 2.8 apart once wrapped, not 97.2.
    EXPECT_TRUE(ColorUtility::compareHSV(ClrHSV(5, 0.5f, 0.5f), ClrHSV(355, 0.5f, 0.5f), 3, 1, 1));
    EXPECT_FALSE(ColorUtility::compareHSV(ClrHSV(5, 0.5f, 0.5f), ClrHSV(355, 0.5f, 0.5f), 2.5f, 1, 1));
    EXPECT_TRUE(ClrHSV(1, 0.1f, 0.1f) < ClrHSV(2, 0.2f, 0.2f));
    EXPECT_FALSE(ClrHSV(1, 0.1f, 0.1f) < ClrHSV(2, 0.1f, 0.2f));

    struct Hue { ClrRGB c; float h; };
    for (const Hue& k : {Hue{ClrRGB(255, 0, 0), 0}, Hue{ClrRGB(0, 255, 0), 120}, Hue{ClrRGB(0, 255, 255), 180},
                         Hue{ClrRGB(0, 0, 255), 239}, Hue{ClrRGB(40, 40, 40), 0}})
        EXPECT_EQ(ImageUtils::getHuefromRGB(k.c), k.h);
}

TEST(ColorUtility, KeysQuantisationAndAdjustments)
{
    ExpectClr(ColorUtility::getClrFromKey(0x123456), 0x12, 0x34, 0x56);
    ExpectClr(ColorUtility::getClrFromKey(0x120000), 0x12, 0, 0);
    ClrRGB c(100, 150, 200);
    ExpectClr(ColorUtility::performColorReduction(c, 4), 63, 127, 191);
    ClrRGB q(100, 150, 200);
    ImageUtils::reduceBinSize(q);
    ExpectClr(q, 95, 143, 191);
    // Factor 0 leaves the luminance sqrt(0.299 * 200^2 + 0.587 * 100^2) = 133.5 in every channel.
    ClrRGB warm(200, 100, 0);
    ExpectClr(ColorUtility::performColorSaturation(warm, 0.0), 133, 133, 133);
    ExpectClr(warm, 133, 133, 133); // adjusted in place
    ClrRGB k(10, 20, 30);
    ExpectClr(ColorUtility::performColorContrast(k, 2), 20, 40, 60);
    ClrRGB a(100, 0, 0), b(0, 100, 0);
    ExpectClr(ColorUtility::getCombineClr(a, 0.5f, b, 0.5f), 50, 50, 0);
}

TEST(ColorUtility, PixelsAndBlurredPixels)
{
    gsk::Image im(6, 6, 3);
    const float colour[4] = {200 / 255.0f, 0, 50 / 255.0f, 1};
    im.Fill(colour);
    ExpectClr(ColorUtility::getPixel(&im, 2, 3), 200, 0, 50); // real colours are read as stored
    ExpectClr(ColorUtility::getPixel(&im, 6, 0), 0, 0, 0);
    ExpectClr(ColorUtility::getPixel(&im, -1, 0), 0, 0, 0);
    // A uniform image blurs to itself, in the middle and at a corner.
    ExpectClr(ColorUtility::getAvgBlurPixel(&im, 3, 3), 200, 0, 50);
    ExpectClr(ColorUtility::getAvgBlurPixel(&im, 0, 0), 200, 0, 50);
    gsk::Image grey(2, 2, 1);
    ExpectClr(ColorUtility::getPixel(&grey, 1, 1), 0, 0, 0); // fewer than three channels: nothing read
}

TEST(ColorUtility, TriangleColoursFromTheTexture)
{
    boost::shared_ptr<gsk::GSurface> s(new gsk::GSurface());
    s->Mesh().AppendVertex(gsk::Vector3f(0, 0, 0));
    s->Mesh().AppendVertex(gsk::Vector3f(1, 0, 0));
    s->Mesh().AppendVertex(gsk::Vector3f(0, 1, 0));
    s->Mesh().AppendTriangle(0, 1, 2);
    gsk::UVLayerMesh* layer = s->GetUVLayerMesh(0, true);
    layer->InitializeFromUVArray(s->Mesh(), {gsk::Vector2f(0.1f, 0.1f), gsk::Vector2f(0.2f, 0.1f),
                                             gsk::Vector2f(0.1f, 0.2f)}, 0);
    const auto set = s->GetMaterials(true);
    const auto mat = set->CreateMaterial("m");
    boost::shared_ptr<gsk::Image> map(new gsk::Image(4, 4, 4));
    const float red[4] = {1, 0, 0, 1};
    map->Fill(red);
    mat->SetDiffuseMap(map);
    ExpectClr(ColorUtility::getTriangleColor(s, layer, 0), 0, 0, 0); // no texture path
    mat->SetDiffuseMapPath(L"red.png");
    ExpectClr(ColorUtility::getTriangleColor(s, layer, 0), 252, 0, 0); // four quarters of 255, truncated
    mat->SetDiffuseMap(boost::shared_ptr<gsk::Image>(new gsk::Image(4, 4, 2)));
    ExpectClr(ColorUtility::getTriangleColor(s, layer, 0), 0, 0, 0);
}
