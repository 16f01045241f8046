#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/image/IImageCodec.h"
#include "sculpt/libgeometry/image/Image.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using gsk::Image;

namespace {

std::vector<std::uint8_t> PixelOf(const Image& im, std::uint32_t x, std::uint32_t y)
{
    const auto* p = im.GetPixel(x, y);
    return {p, p + im.Channels()};
}

// A 3 x 2 RGB image whose pixel (x, y) holds (10x + y, 100 + x, 200 + y).
Image Ramp()
{
    Image im(3, 2, 3);
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 3; ++x) {
            auto* p = im.GetPixel(x, y);
            p[0] = std::uint8_t(10 * x + y);
            p[1] = std::uint8_t(100 + x);
            p[2] = std::uint8_t(200 + y);
        }
    return im;
}

} // namespace

TEST(Image, ColourConversionTruncatesAndClamps)
{
    struct Case { float v; std::uint8_t b; };
    for (const Case& k : {Case{1.5f, 255}, Case{-0.2f, 0}, Case{0.999f, 254}, Case{0.5f, 127}, Case{NAN, 0},
                          Case{1e30f, 255}, Case{-1e30f, 0}})
        EXPECT_EQ(gsk::ColorToByte(k.v), k.b) << k.v;

    Image im(2, 1, 4);
    const float c[4] = {1, 0.5f, 0, 1};
    im.Fill(c);
    EXPECT_EQ(PixelOf(im, 1, 0), (std::vector<std::uint8_t>{255, 127, 0, 255}));
    const float a[4] = {0, 0, 0, 0.2f};
    im.Fill(a, true);
    EXPECT_EQ(PixelOf(im, 0, 0), (std::vector<std::uint8_t>{255, 127, 0, 51}));

    Image five(1, 1, 6); // channels beyond the fourth repeat alpha
    five.Fill(c);
    EXPECT_EQ(PixelOf(five, 0, 0), (std::vector<std::uint8_t>{255, 127, 0, 255, 255, 255}));
}

TEST(Image, EmptyImageTakesEveryWholeImageOperation)
{
    Image im(0, 0, 4);
    EXPECT_TRUE(im.Buffer().empty());
    const float c[4] = {1, 1, 1, 1};
    im.Fill(c);
    im.Invert();
    im.Flip(true, true);
    im.BoxBlur(3);
    im.SetChannelCount(5, 255);
    EXPECT_TRUE(im.Buffer().empty());
    EXPECT_EQ(im.GetByteSize(), 16u);
}

TEST(Image, ChannelEdits)
{
    Image rgb = Ramp();
    rgb.SetChannelCount(4, 255);
    EXPECT_EQ(rgb.Channels(), 4u);
    EXPECT_EQ(PixelOf(rgb, 2, 1), (std::vector<std::uint8_t>{21, 102, 201, 255}));
    rgb.SetChannelCount(2, 0); // narrowing does nothing
    EXPECT_EQ(rgb.Channels(), 4u);

    Image grey(2, 1, 1);
    grey.Buffer() = {7, 9};
    grey.SetChannelCount(3, 1);
    EXPECT_EQ(PixelOf(grey, 1, 0), (std::vector<std::uint8_t>{9, 9, 9}));

    Image im = Ramp();
    const std::uint32_t order[3] = {2, 1, 0};
    im.SwizzleChannels(order);
    EXPECT_EQ(PixelOf(im, 1, 0), (std::vector<std::uint8_t>{200, 101, 10}));
    im.CopyChannel(1, 0);
    EXPECT_EQ(PixelOf(im, 1, 0), (std::vector<std::uint8_t>{101, 101, 10}));
    im.CopyChannelToAll(2);
    EXPECT_EQ(PixelOf(im, 1, 0), (std::vector<std::uint8_t>{10, 10, 10}));

    Image rgba(1, 1, 4);
    rgba.Buffer() = {0, 100, 255, 77};
    rgba.Invert();
    EXPECT_EQ(rgba.Buffer(), (std::vector<std::uint8_t>{255, 155, 0, 77}));
    Image two(1, 1, 2);
    two.Buffer() = {0, 77};
    two.Invert();
    EXPECT_EQ(two.Buffer(), (std::vector<std::uint8_t>{255, 178}));
}

TEST(Image, Flips)
{
    Image h = Ramp();
    h.Flip(true, false);
    EXPECT_EQ(PixelOf(h, 0, 1), PixelOf(Ramp(), 2, 1));
    EXPECT_EQ(PixelOf(h, 1, 1), PixelOf(Ramp(), 1, 1));
    Image v = Ramp();
    v.Flip(false, true);
    EXPECT_EQ(PixelOf(v, 2, 0), PixelOf(Ramp(), 2, 1));
    Image both = Ramp();
    both.Flip(true, true); // a half turn
    EXPECT_EQ(PixelOf(both, 0, 0), PixelOf(Ramp(), 2, 1));
    EXPECT_EQ(PixelOf(both, 1, 1), PixelOf(Ramp(), 1, 0));
}

TEST(Image, RegionsClipAtTheRightAndBottom)
{
    Image im(4, 4, 3);
    const std::vector<std::uint8_t> block(2 * 2 * 3, 9);
    im.SetRegion(block, 3, 3, 3, 2, 2); // only (3, 3) lies inside
    EXPECT_EQ(PixelOf(im, 3, 3), (std::vector<std::uint8_t>{9, 9, 9}));
    EXPECT_EQ(std::count(im.Buffer().begin(), im.Buffer().end(), 9), 3);

    Image target;
    Ramp().GetRegion(target, 2, 0, 2, 2);
    EXPECT_EQ(target.Width(), 2u);
    EXPECT_EQ(PixelOf(target, 0, 1), PixelOf(Ramp(), 2, 1));
    EXPECT_EQ(PixelOf(target, 1, 1), (std::vector<std::uint8_t>{0, 0, 0}));

    Image fill(4, 2, 3);
    const float white[4] = {1, 1, 1, 1};
    fill.FillRect(2, 0, 100, 100, white);
    EXPECT_EQ(std::count(fill.Buffer().begin(), fill.Buffer().end(), 255), 2 * 2 * 3);
    fill.FillRect(1, 0, 1, 2, white); // x0 >= x1 fills nothing
    EXPECT_EQ(PixelOf(fill, 1, 0), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(Image, SetRegionReportsMismatchesAndNeverReadsPastTheBuffer)
{
    AssertCapture capture;
    Image im(4, 4, 4);
    const std::vector<std::uint8_t> shortBlock(3, 200); // a 2 x 2 block needs 16
    im.SetRegion(shortBlock, 4, 0, 0, 2, 2);
    EXPECT_TRUE(capture.contains("nWidth*nHeight*nChannels == vBuffer.size()"));
    EXPECT_EQ(std::count(im.Buffer().begin(), im.Buffer().end(), 200), 0);
    const std::vector<std::uint8_t> rgb(4 * 3, 50);
    im.SetRegion(rgb, 3, 0, 0, 2, 2);
    EXPECT_TRUE(capture.contains("Channels() == nChannels"));
}

TEST(Image, BuildingFromOutsideBuffers)
{
    const std::uint8_t bgr[] = {1, 2, 3, 4, 5, 6};
    const std::uint32_t swap[4] = {2, 1, 0, 3};
    Image im;
    im.SetFromBuffer(2, 1, 3, bgr, swap, true);
    EXPECT_EQ(im.Channels(), 4u);
    EXPECT_EQ(im.Buffer(), (std::vector<std::uint8_t>{3, 2, 1, 255, 6, 5, 4, 255}));

    const std::uint32_t identity[4] = {0, 1, 2, 3};
    const std::uint8_t grey[] = {9, 8};
    im.SetFromBuffer(2, 1, 1, grey, identity, true); // only the one channel is read
    EXPECT_EQ(im.Buffer(), (std::vector<std::uint8_t>{9, 255, 8, 255}));

    // A 2 x 1 window at (1, 1) of a 3 x 2 RGBA source.
    std::vector<std::uint8_t> src(3 * 2 * 4);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::uint8_t(i);
    im.SetFromBufferWindow(3, 4, src.data(), 1, 1, 2, 1, identity, false);
    EXPECT_EQ(im.Buffer(), (std::vector<std::uint8_t>{16, 17, 18, 19, 20, 21, 22, 23}));
}

TEST(Image, Samplers)
{
    Image im(4, 2, 1);
    im.Buffer() = {0, 10, 20, 30, 100, 110, 120, 130};
    float v;
    im.SampleNearest(2.5f, 0, &v);
    EXPECT_EQ(v, 20);
    im.SampleNearest(2.51f, 0, &v);
    EXPECT_EQ(v, 30);
    im.SampleBilinear(1, 1, &v);
    EXPECT_EQ(v, 110);
    im.SampleBilinear(3, 1, &v); // last pixel, integer coordinates
    EXPECT_EQ(v, 130);
    im.SampleBilinear(0.5f, 0.5f, &v);
    EXPECT_FLOAT_EQ(v, 55);
}

TEST(Image, BoxBlur)
{
    Image im(3, 1, 3);
    im.Buffer() = {0, 0, 0, 90, 90, 90, 0, 0, 0};
    Image same = im;
    same.BoxBlur(0);
    EXPECT_EQ(same.Buffer(), im.Buffer());
    im.BoxBlur(1);
    // In place: pixel 0 averages (0, 90) = 45; pixel 1 averages (45, 90, 0).
    EXPECT_EQ(PixelOf(im, 0, 0)[0], 45);
    EXPECT_EQ(PixelOf(im, 1, 0)[0], 45);
    Image two(3, 1, 2);
    two.Buffer() = {0, 0, 90, 90, 0, 0};
    const auto before = two.Buffer();
    two.BoxBlur(2);
    EXPECT_EQ(two.Buffer(), before);
}

namespace {

struct FakeCodec : gsk::IImageCodec {
    bool bSupports = true;
    bool SupportsType(std::int32_t nType) override { return bSupports && nType == 1; }
    bool Encode(const Image& image, std::vector<std::uint8_t>& vOut, std::int32_t) override
    {
        vOut = image.Buffer();
        std::reverse(vOut.begin(), vOut.end());
        return true;
    }
    void Decode(const std::vector<std::uint8_t>& vBytes, std::int32_t, Image& image) override
    {
        image.Buffer().assign(vBytes.rbegin(), vBytes.rend());
    }
};

} // namespace

TEST(ImageRecord, RawAndEncodedRoundTrips)
{
    Image im = Ramp();
    im.SetBlendMode(2);
    for (bool bCodec : {false, true}) {
        FakeCodec codec;
        gsk::BinarySerializer s;
        im.Store(s, bCodec ? &codec : nullptr);
        Image back;
        EXPECT_TRUE(back.Restore(s, bCodec ? &codec : nullptr));
        EXPECT_EQ(back.Buffer(), im.Buffer());
        EXPECT_EQ(back.Width(), 3u);
        EXPECT_EQ(back.Channels(), 3u);
        EXPECT_EQ(back.GetBlendMode(), 2);
        EXPECT_EQ(s.BytesRemaining(), 0u);
    }
}

TEST(ImageRecord, GoldenBytesOfBothVersions)
{
    Image im(1, 1, 2);
    im.Buffer() = {0xAB, 0xCD};
    gsk::BinarySerializer s;
    im.Store(s, nullptr);
    const std::vector<std::uint8_t> golden = {
        12, 0, 0, 0, 'I', 'm', 'a', 'g', 'e', ' ', '0', '1', '.', '1', '0', 0, // tag
        1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,                         // w, h, channels, blend
        0,                                                                       // not encoded
        2, 0, 0, 0, 0xAB, 0xCD};                                                 // raw run
    EXPECT_EQ(s.Buffer(), golden);

    // "Image 01.00" has no encoded byte.
    gsk::BinarySerializer old(std::vector<std::uint8_t>{
        12, 0, 0, 0, 'I', 'm', 'a', 'g', 'e', ' ', '0', '1', '.', '0', '0', 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
        5, 0, 0, 0, 2, 0, 0, 0, 0x11, 0x22});
    Image back;
    EXPECT_TRUE(back.Restore(old, nullptr));
    EXPECT_EQ(back.Buffer(), (std::vector<std::uint8_t>{0x11, 0x22}));
    EXPECT_EQ(back.GetBlendMode(), 5);
}

TEST(ImageRecord, EncodedWithoutCodecComesBackRedAndReportsFailure)
{
    FakeCodec codec;
    gsk::BinarySerializer s;
    Image(2, 2, 4).Store(s, &codec);
    s.WriteByte(0x5A); // whatever follows must still be found
    Image back;
    EXPECT_FALSE(back.Restore(s, nullptr));
    EXPECT_EQ(back.Width(), 2u);
    EXPECT_EQ(PixelOf(back, 1, 1), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    std::uint8_t next = 0;
    ASSERT_TRUE(s.ReadByte(next));
    EXPECT_EQ(next, 0x5A);
}

TEST(ImageRecord, RunThatDisagreesWithTheHeaderIsRefused)
{
    AssertCapture capture;
    gsk::BinarySerializer s;
    Image(2, 2, 4).Store(s, nullptr);
    s.Buffer()[16] = 200; // width 200: the run is far too short for it
    Image back;
    EXPECT_THROW(back.Restore(s, nullptr), const char*);
    EXPECT_EQ(back.Width(), 0u);
}

TEST(ImageRecord, EncodedImageLargerThanTheLargestTextureIsRefusedBeforeSizing)
{
    // Width and height come from the header; an encoded run of a few bytes
    // once made a placeholder of gigabytes.
    struct Case {
        std::uint32_t width, height;
    } cases[] = {{20000, 20000}, {65535, 65535}, {16385, 16384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " x 4");
        AssertCapture capture;
        FakeCodec codec;
        gsk::BinarySerializer s;
        Image(2, 2, 4).Store(s, &codec);
        for (int i = 0; i < 4; ++i) {
            s.Buffer()[16 + i] = std::uint8_t(c.width >> (8 * i));
            s.Buffer()[20 + i] = std::uint8_t(c.height >> (8 * i));
        }
        for (gsk::IImageCodec* decoder : {static_cast<gsk::IImageCodec*>(&codec), static_cast<gsk::IImageCodec*>(nullptr)}) {
            gsk::BinarySerializer copy(s.Buffer());
            Image back;
            EXPECT_THROW(back.Restore(copy, decoder), const char*);
            EXPECT_EQ(back.Width(), 0u);
            EXPECT_TRUE(back.Buffer().empty());
        }
    }
}
