#include "platform/nvl/common/LMUnitService.h"

#include <gtest/gtest.h>

using namespace Norvel::Esmira::Common;

namespace {

struct LinearUnit {
    UnitType unit;
    double millimetres; // in one unit
};

constexpr LinearUnit kLinearUnits[] = {
    {UNIT_MICROMETER, 0.001}, {UNIT_MILLIMETER, 1.0},  {UNIT_CENTIMETER, 10.0},  {UNIT_DECIMETER, 100.0},
    {UNIT_METER, 1000.0},     {UNIT_KILOMETER, 1e6},   {UNIT_INCH, 25.4},        {UNIT_FOOT, 304.8},
    {UNIT_YARD, 914.4},       {UNIT_MILE, 1609344.0},  {UNIT_FEET_AND_INCHES, 304.8},
};

} // namespace

TEST(LMUnitService, ScaleIsUnitsPerMetreAndConversionsAgreeWithIt)
{
    for (const auto& c : kLinearUnits) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_DOUBLE_EQ(LMUnitService::convertUnits(1.0, c.unit, UNIT_MILLIMETER, 1), c.millimetres);
        EXPECT_DOUBLE_EQ(LMUnitService::getUnitScale(c.unit), 1000.0 / c.millimetres);
        EXPECT_DOUBLE_EQ(LMUnitService::convertUnits(1.0, c.unit, UNIT_MILLIMETER, 1) * LMUnitService::getUnitScale(c.unit),
                         1000.0);
        // Areas and volumes take the factor to their power; a round trip returns the value.
        EXPECT_DOUBLE_EQ(LMUnitService::convertUnits(2.0, c.unit, UNIT_MILLIMETER, 2), 2.0 * c.millimetres * c.millimetres);
        EXPECT_DOUBLE_EQ(LMUnitService::convertUnits(LMUnitService::convertUnits(7.5, c.unit, UNIT_METER, 3), UNIT_METER,
                                                     c.unit, 3),
                         7.5);
    }
    // Exact where callers compare exactly.
    EXPECT_EQ(LMUnitService::convertUnits(1.0, UNIT_METER, UNIT_MILLIMETER, 1), 1000.0);
    EXPECT_EQ(LMUnitService::convertUnits(1.0, UNIT_CENTIMETER, UNIT_MILLIMETER, 1), 10.0);
    EXPECT_EQ(LMUnitService::convertUnits(1.0, UNIT_FOOT, UNIT_MILLIMETER, 1), 304.8);
    EXPECT_EQ(LMUnitService::getUnitScale(UNIT_MILLIMETER), 1000.0);
}

TEST(LMUnitService, AngularAndUnknownCodesKeepFramesInMetres)
{
    for (int code : {0, 1001, 1002, 77, -3}) {
        EXPECT_EQ(LMUnitService::getUnitScale(static_cast<UnitType>(code)), 1.0) << code;
        EXPECT_EQ(LMUnitService::convertUnits(3.0, static_cast<UnitType>(code), UNIT_METER, 1), 3.0) << code;
    }
}

TEST(LMUnitService, FindsTheUnitNamesUsersType)
{
    struct Case { const wchar_t* name; bool known; UnitType unit; };
    const Case cases[] = {
        {L"\u00B5m", true, UNIT_MICROMETER}, {L"um", true, UNIT_MICROMETER},  {L"mm", true, UNIT_MILLIMETER},
        {L"cm", true, UNIT_CENTIMETER},      {L"in", true, UNIT_INCH},        {L"ft", true, UNIT_FOOT},
        {L"m", true, UNIT_METER},            {L"km", true, UNIT_KILOMETER},   {L"0'-0\"", true, UNIT_FEET_AND_INCHES},
        {L"12'-3.5\"", true, UNIT_FEET_AND_INCHES},
        // "ft-in" itself is a name for people; the service takes the sample length.
        {L"ft-in", false, UNIT_NONE}, {L"M", false, UNIT_NONE},      {L"", false, UNIT_NONE},
        {L"mm ", false, UNIT_NONE},   {L"0'0\"", false, UNIT_NONE},  {L"'-0\"", false, UNIT_NONE},
        {L"0'-\"", false, UNIT_NONE}, {L"0'-0", false, UNIT_NONE},   {L"0'-0.\"", false, UNIT_NONE},
    };
    for (const auto& c : cases) {
        double scale = -1.0;
        UnitType unit = static_cast<UnitType>(-5);
        EXPECT_EQ(LMUnitService::findUnitScaleAndType(LMString(c.name), scale, unit), c.known) << LMString(c.name).toUtf8();
        if (c.known) {
            EXPECT_EQ(unit, c.unit);
            EXPECT_EQ(scale, LMUnitService::getUnitScale(c.unit));
        } else {
            EXPECT_EQ(scale, -1.0) << "outputs untouched on failure";
            EXPECT_EQ(unit, static_cast<UnitType>(-5));
        }
    }
}

TEST(LMUnitService, DescriptionsCarryThePower)
{
    EXPECT_EQ(LMUnitService::getUnitDescription(UNIT_MILLIMETER, 1).str(), L"mm");
    EXPECT_EQ(LMUnitService::getUnitDescription(UNIT_METER, 2).str(), L"m\u00B2");
    EXPECT_EQ(LMUnitService::getUnitDescription(UNIT_FOOT, 3).str(), L"ft\u00B3");
    EXPECT_TRUE(LMUnitService::getUnitDescription(static_cast<UnitType>(77), 1).empty());
}
