#include "sculpt/libmeshtools/Core/LengthUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(LengthUnitsTest, NamesAndParsingRoundTripExactly)
{
    struct Case {
        int nUnit;
        const char* sName;
        const char* sAbbreviation;
    };
    for (const Case& c : {Case{1, "centimeters", "cm"}, Case{2, "inches", "in"}, Case{3, "millimeters", "mm"}}) {
        EXPECT_EQ(px::UnitName(c.nUnit), c.sName);
        EXPECT_EQ(px::UnitAbbreviation(c.nUnit), c.sAbbreviation);
        EXPECT_EQ(px::ParseUnit(c.sName), c.nUnit);
        EXPECT_EQ(px::ParseUnit(c.sAbbreviation), c.nUnit);
    }
    for (int nUnit : {0, 4, -1})
        EXPECT_EQ(px::UnitName(nUnit), "??");
    EXPECT_EQ(px::UnitAbbreviation(-1), "??");
    for (const char* sText : {"Centimeters", "MM", "??", "", " mm"})
        EXPECT_EQ(px::ParseUnit(sText), 0) << sText;
}

TEST(LengthUnitsTest, FactorsFollowTheTableAndInversesDivide)
{
    struct Case {
        int nTarget, nSource;
        double dFactor;
    };
    const Case cases[] = {
        {1, 2, 2.54},         {1, 3, 0.1},           {2, 1, 0.3937007874}, {2, 3, 0.03937007874},
        {3, 1, 10.0},         {3, 2, 25.4},          {2, 2, 1.0},          {0, 3, 1.0},
        {3, 7, 1.0},          {-1, 1, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(px::UnitConversionFactor(c.nTarget, c.nSource), c.dFactor) << c.nTarget << "<-" << c.nSource;
        EXPECT_DOUBLE_EQ(px::InverseUnitConversionFactor(c.nTarget, c.nSource), 1.0 / c.dFactor);
    }
    // The stored inch decimal is not the exact reciprocal of 2.54.
    EXPECT_NE(px::UnitConversionFactor(2, 1), px::InverseUnitConversionFactor(1, 2));
}

} // namespace
