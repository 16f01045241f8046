#include "sculpt/libgeometry/geometry/ScaledFrame3.h"
#include "sculpt/libgeometry/geometry/TextParsing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

TEST(ParseNumber, DecimalCommasPointsAndThousandsSeparators)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},           {"1,5", 1.5},           {"1.234,5", 1234.5},      {"1,234.5", 1234.5},
        {"1,234,567", 1234567}, {"1.234.567", 1234567}, {"1.234.567,89", 1234567.89},
        {"1,234,567.89", 1234567.89}, {"-2,5e3", -2500}, {"1.2.3,4,5", 1.2},
        {"", 0},                {"abc", 0},             {"  7x", 7},              {"-0.25", -0.25},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(gsk::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumber, ReadsOnlyTheFirst2047BytesAndIgnoresTheProcessLocale)
{
    // An exponent beyond byte 2047 is not read.
    const std::string longText = "1." + std::string(2045, '0') + "e5";
    EXPECT_DOUBLE_EQ(gsk::ParseNumber(longText), 1.0);
    EXPECT_DOUBLE_EQ(gsk::ParseNumber("1.0e5"), 1e5);
    // A locale whose decimal separator is a comma must not change the result.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_DOUBLE_EQ(gsk::ParseNumber("2.5"), 2.5);
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(TextCleanUp, TrimsBlanksAndStripsEnclosingQuotes)
{
    EXPECT_EQ(gsk::TrimBlanks("\t name \n"), "name");
    EXPECT_EQ(gsk::TrimBlanks("   "), "");
    EXPECT_EQ(gsk::TrimBlanks(""), "");
    EXPECT_EQ(gsk::StripQuotes("\"my lib.mtl\""), "my lib.mtl");
    EXPECT_EQ(gsk::StripQuotes("\"open"), "\"open");
    EXPECT_EQ(gsk::StripQuotes("\""), "");
    EXPECT_EQ(gsk::StripQuotes("plain"), "plain");
}

TEST(ScaledFrame, VectorsInverseAndUniformScaleConstructor)
{
    const std::array<double, 9> quarterTurn{0, -1, 0, 1, 0, 0, 0, 0, 1};
    gsk::ScaledFrame3d frame({1, 2, 3}, 2.0, quarterTurn, {1, 0, 0});
    EXPECT_EQ(frame.vScale, (gsk::ScaledFrame3d::Vec{2, 2, 2}));
    EXPECT_FALSE(frame.bTranslateFirst);
    // Vectors ignore origin and translation.
    EXPECT_EQ(frame.TransformVector({1, 0, 0}), (gsk::ScaledFrame3d::Vec{0, 2, 0}));
    EXPECT_EQ(frame.TransformVectorf({0, 1, 0}), (std::array<float, 3>{-2, 0, 0}));

    frame.vScale = {2, 4, 0.5};
    for (bool bFirst : {false, true}) {
        frame.bTranslateFirst = bFirst;
        const gsk::ScaledFrame3d inverse = frame.Inverse();
        gsk::ScaledFrame3d filled;
        EXPECT_EQ(frame.Inverse(filled), !bFirst);
        EXPECT_EQ(filled.vScale, inverse.vScale);
        const gsk::ScaledFrame3d::Vec p{0.3, -1.7, 5};
        const auto back = inverse.TransformPoint(frame.TransformPoint(p));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(back[k], p[k], 1e-12);
    }
    gsk::ScaledFrame3d flat;
    flat.vScale = {1, 0, 1};
    EXPECT_TRUE(std::isinf(flat.Inverse().vScale[1]));
}
