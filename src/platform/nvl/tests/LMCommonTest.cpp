#include "platform/nvl/common/LMImageT.h"
#include "platform/nvl/common/LMMath.h"
#include "platform/nvl/common/LMString.h"
#include "platform/nvl/common/LMUUID.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

using namespace Norvel::Esmira::Common;

TEST(LMMath, ToleranceIsInclusiveAndSymmetric)
{
    struct Case { double a, b, tol; bool equal; };
    const Case cases[] = {
        {1.0, 1.0, 0.0, true},       {1.0, 1.0 + 5e-6, 1e-5, true}, {1.0, 1.0 + 2e-5, 1e-5, false},
        {-3.0, -3.0 - 9e-6, 1e-5, true}, {0.5, 0.25, 0.25, true},   {0.0, 1e300, 1e-5, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Math::equals(c.a, c.b, c.tol), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(Math::equals(c.b, c.a, c.tol), c.equal);
        EXPECT_EQ(Math::zero(c.a - c.b, c.tol), c.equal);
    }
    EXPECT_TRUE(Math::zero(1e-6f, 1e-5f));
    EXPECT_FALSE(Math::zero(-2e-5f, 1e-5f));
    EXPECT_FALSE(Math::equals(std::nan(""), std::nan(""), 1.0)) << "NaN equals nothing";
}

TEST(LMUUID, NewIdsAreDistinctAcrossThreadsAndNotNil)
{
    std::vector<std::vector<LMUUID>> perThread(4);
    std::vector<std::thread> threads;
    for (auto& ids : perThread)
        threads.emplace_back([&ids] { for (int i = 0; i < 500; ++i) ids.emplace_back(); });
    for (auto& t : threads) t.join();
    std::set<LMUUID> all;
    for (auto& ids : perThread)
        for (auto& id : ids) {
            EXPECT_FALSE(id.isNil());
            all.insert(id);
        }
    EXPECT_EQ(all.size(), 2000u);
    EXPECT_TRUE(LMUUID::nil_uuid().isNil());
}

TEST(LMUUID, BinaryAndTextFormsRoundTrip)
{
    LMUUID id;
    LMUUID fromBytes(id.data(), LMUUID::size());
    EXPECT_EQ(fromBytes, id);
    EXPECT_EQ(hash_value(fromBytes), hash_value(id));
    EXPECT_EQ(LMUUID(id.getString()), id);

    const std::string text = "0f8e2c1a-4b7d-4e21-9a3c-5d6e7f809112";
    LMUUID parsed(text);
    EXPECT_EQ(parsed.getString(), text);
    EXPECT_EQ(parsed.data()[0], 0x0f);
    EXPECT_EQ(parsed.data()[15], 0x12);
    EXPECT_EQ(LMUUID("{0F8E2C1A-4B7D-4E21-9A3C-5D6E7F809112}"), parsed);
}

TEST(LMUUID, MalformedTextIsRejected)
{
    for (const char* bad : {"", "0f8e2c1a4b7d4e219a3c5d6e7f809112", "0f8e2c1a-4b7d-4e21-9a3c-5d6e7f80911g",
                            "0f8e2c1a-4b7d-4e21-9a3c_5d6e7f809112", "0f8e2c1a-4b7d-4e21-9a3c-5d6e7f8091123"}) {
        LMUUID out = LMUUID::nil_uuid();
        EXPECT_FALSE(LMUUID::tryParse(bad, out)) << bad;
        EXPECT_TRUE(out.isNil());
        EXPECT_THROW(LMUUID{std::string(bad)}, std::invalid_argument) << bad;
    }
}

TEST(LMUUID, OrderIsStrictAndHashIsUsable)
{
    const unsigned char low[16] = {0, 0, 0, 1};
    const unsigned char high[16] = {0, 0, 1, 0};
    LMUUID a(low, 16), b(high, 16);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a < a);
    EXPECT_NE(a, b);
    std::unordered_set<LMUUID> set{a, b, LMUUID(low, 16)};
    EXPECT_EQ(set.size(), 2u);
    // A short byte array is padded with zeros.
    EXPECT_EQ(LMUUID(low, 4), a);
}

TEST(LMString, KeepsWideTextAndConvertsToUtf8)
{
    LMString path(L"C:/t\u00e9st/\U0001F600.png");
    EXPECT_EQ(path.str(), std::wstring(L"C:/t\u00e9st/\U0001F600.png"));
    EXPECT_EQ(path.toUtf8(), std::string("C:/t\xC3\xA9st/\xF0\x9F\x98\x80.png"));
    EXPECT_TRUE(LMString(static_cast<const wchar_t*>(nullptr)).empty());
}

TEST(LMString, ReplacesValuesThatAreNoCodePointsInUtf8)
{
    const std::wstring damaged{L'a', static_cast<wchar_t>(0xD800), L'b', static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(LMString(damaged).toUtf8(), std::string("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"));
}

TEST(LMImageT, ConvertsGenericImagesToRgba)
{
    struct Case { std::uint32_t channels, bits; std::vector<std::uint8_t> bytes; LMRGBA expected; };
    const Case cases[] = {
        {1, 8, {7}, {7, 7, 7, 255}},
        {2, 8, {7, 9}, {7, 7, 7, 9}},
        {3, 8, {1, 2, 3}, {1, 2, 3, 255}},
        {4, 8, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {3, 16, {0x11, 0xAA, 0x22, 0xBB, 0x33, 0xCC}, {0xAA, 0xBB, 0xCC, 255}},
    };
    for (const auto& c : cases) {
        LMImage generic(1, 1, c.channels, c.bits, LMImageType::Unknown);
        std::copy(c.bytes.begin(), c.bytes.end(), generic.GetData());
        LMImageT<LMRGBA> rgba(generic);
        EXPECT_EQ(rgba.pixel(0, 0), c.expected.packed()) << c.channels << "x" << c.bits;
    }
}

TEST(LMImageT, RowsArePackedTopFirstAndPixelWordHasRedLowest)
{
    LMImageT<LMRGBA> image(3, 2);
    EXPECT_EQ(image.GetLineLength(), 12u);
    EXPECT_EQ(image.GetDataSize(), 24u);
    image.at(1, 2) = {0x10, 0x20, 0x30, 0x40};
    EXPECT_EQ(image.pixel(1, 2), 0x40302010u);
    EXPECT_EQ(image.GetData()[12 + 8], 0x10);
    EXPECT_EQ(image.GetData()[12 + 11], 0x40);
}
