#include "gis/GeographicCoordinates.h"

#include "platform/nvl/spatialref/LMSpatialReferenceUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::GIS;
using Morvik::Objects::Vector3;

namespace {

struct ZoneCase {
    double longitude, latitude;
    const char* zone;
};

// Known points and the edges of the grid's exceptions.
constexpr ZoneCase kZones[] = {
    {2.35, 48.85, "UTM84-31N"},     // Paris
    {151.21, -33.87, "UTM84-56S"},  // Sydney
    {-122.4194, 37.7749, "UTM84-10N"},
    {-0.0001, -0.0001, "UTM84-30S"},
    {-0.0001, 0.0, "UTM84-30N"},
    {-180.0, 0.0, "UTM84-1N"},
    {180.0, 0.0, "UTM84-1N"},
    {179.9999, 10.0, "UTM84-60N"},
    {5.32, 60.39, "UTM84-32N"},     // Bergen: Norway widens zone 32 westward
    {2.9, 60.0, "UTM84-31N"},       // west of 3 degrees
    {11.99, 63.99, "UTM84-32N"},
    {5.32, 64.0, "UTM84-31N"},      // north of the Norway band
    {5.32, 55.99, "UTM84-31N"},     // south of it
    {7.0, 78.0, "UTM84-31N"},       // Svalbard: zone 32 is not used
    {10.0, 78.0, "UTM84-33N"},
    {20.99, 78.0, "UTM84-33N"},
    {21.0, 78.0, "UTM84-35N"},
    {32.99, 80.0, "UTM84-35N"},
    {34.0, 80.0, "UTM84-37N"},
    {7.0, 71.99, "UTM84-32N"},      // below the Svalbard band
    {10.0, 84.0, "UTM84-33N"},
    {-60.0, -80.0, "UTM84-21S"},
    {186.0, 0.0, "UTM84-2N"},       // beyond 180: taken modulo 360
    {-186.0, 0.0, "UTM84-60N"},
};

} // namespace

TEST(UtmZone, KnownPointsAndTheGridExceptions)
{
    for (const auto& c : kZones) {
        std::string zone = "untouched";
        EXPECT_TRUE(getUTMZoneForGPSCoordinates(c.longitude, c.latitude, zone)) << c.longitude << ", " << c.latitude;
        EXPECT_EQ(zone, c.zone) << c.longitude << ", " << c.latitude;
        EXPECT_EQ(Norvel::Esmira::Utility::LMSpatialReferenceUtils::isValidCoordinateSystem(
                      Norvel::Esmira::Common::LMString(std::wstring(zone.begin(), zone.end()))),
                  100)
            << zone << " names a system of the catalogue";
    }
}

TEST(UtmZone, EveryPlainPositionLiesWithinThreeDegreesOfItsZonesMeridian)
{
    for (double latitude = -79.5; latitude < 84; latitude += 7.3) {
        for (double longitude = -179.7; longitude < 180; longitude += 1.9) {
            const bool norway = latitude >= 56 && latitude < 64 && longitude >= 3 && longitude < 12;
            const bool svalbard = latitude >= 72 && longitude >= 0 && longitude < 42;
            if (norway || svalbard) continue;
            std::string zone;
            ASSERT_TRUE(getUTMZoneForGPSCoordinates(longitude, latitude, zone));
            const int number = std::stoi(zone.substr(6));
            EXPECT_LE(std::fabs(longitude - (6.0 * number - 183.0)), 3.0) << longitude << ", " << latitude;
            EXPECT_EQ(zone.back(), latitude >= 0 ? 'N' : 'S');
        }
    }
}

TEST(UtmZone, OutsideTheUtmRangeNothingIsWritten)
{
    for (const auto& [longitude, latitude] : {std::pair{10.0, 84.0001}, {10.0, -80.0001}, {10.0, 90.0},
                                              {std::nan(""), 10.0}, {10.0, std::nan("")}, {INFINITY, 0.0}}) {
        std::string zone = "untouched";
        EXPECT_FALSE(getUTMZoneForGPSCoordinates(longitude, latitude, zone));
        EXPECT_EQ(zone, "untouched");
    }
}

TEST(GpsCoordText, DecimalsShrinkWithTheMagnitude)
{
    const std::pair<double, const char*> cases[] = {
        {45.123, "45.12300000000000"}, {-122.4194, "-122.4194000000000"}, {0.5, "0.500000000000000"},
        {0.05, "0.0500000000000000"},  {0.0, "0.000000000000000"},        {1.0, "1.000000000000000"},
        {-9.5, "-9.500000000000000"},  {180.0, "180.0000000000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(gpsCoordToString(value), text) << value;
}

TEST(CoordinateValidity, PolarBoundsOriginAndNonNumbers)
{
    struct Case { double longitude, latitude; bool allowOrigin, valid; };
    const Case cases[] = {
        {0, 0, false, false}, {0, 0, true, true},      {180, 90, false, true},    {-180, -90, false, true},
        {180.0001, 0, true, false}, {0, -90.0001, true, false}, {0, 1e-9, false, true},
        {std::nan(""), 10, true, false}, {10, std::nan(""), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPolarCoordValid(c.longitude, c.latitude, c.allowOrigin), c.valid) << c.longitude << ", " << c.latitude;

    EXPECT_TRUE(isCoordValid(L"UTM84-31N", 500000, 5000000, false)) << "projected values are not degrees";
    EXPECT_FALSE(isCoordValid(L"LL84", 500000, 5000000, false));
    EXPECT_FALSE(isCoordValid(L"LL84", 0, 0, false));
    EXPECT_TRUE(isCoordValid(L"not a system", 500000, 5000000, false));
}

TEST(CoordinateValidity, GeographicSystemsAreTheLongitudeLatitudeOnes)
{
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"LL84", true},       {L"ll84", true},  {L"EPSG:4258", true}, {L"UTM84-31N", false},
        {L"ECEF", false},      {L"", false},     {L"nonsense", false},
    };
    for (const auto& [code, polar] : cases) EXPECT_EQ(isPolarCS(code), polar);
}

TEST(TransformToLL84, ConvertsKnownPointsFromEachKindOfSystem)
{
    struct Case { const wchar_t* code; Vector3<double> point; Vector3<double> expected; double tolerance; };
    const Case cases[] = {
        {L"LL84", {2.35, 48.85, 35}, {2.35, 48.85, 35}, 0.0},
        {L"ll84", {2.35, 48.85, 35}, {2.35, 48.85, 35}, 1e-12}, // through the library, same values
        {L"ECEF", {6378137.0, 0, 0}, {0, 0, 0}, 1e-9},
        {L"ECEF", {0, 0, 6356752.314245179 + 10}, {0, 90, 10}, 1e-6},
        {L"UTM84-31N", {452314.89, 5410984.89, 35}, {2.35, 48.85, 35}, 1e-7},
        {L"UTM84-56S", {500000, 10000000, 0}, {153, 0, 0}, 1e-9},
    };
    for (const auto& c : cases) {
        const Vector3<double> result = transformCoordToLL84(c.code, c.point);
        if (std::wstring(c.code) != L"ECEF" || c.expected.y != 90) EXPECT_NEAR(result.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(result.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(result.z, c.expected.z, std::max(c.tolerance, 1e-6));
    }
}

TEST(TransformToLL84, ASystemThatCannotBeLoadedGivesNoNumbersNotTheInput)
{
    for (const wchar_t* code : {L"", L"LL85", L"UTM84-0N", L"EPSG:5703"}) {
        const Vector3<double> result = transformCoordToLL84(code, Vector3<double>(452314.89, 5410984.89, 35));
        EXPECT_TRUE(std::isnan(result.x) && std::isnan(result.y) && std::isnan(result.z));
        EXPECT_FALSE(isPolarCoordValid(result.x, result.y, true)) << "and is never a usable position";
    }
    const Vector3<double> unconvertible = transformCoordToLL84(L"UTM84-31N", Vector3<double>(1e30, 1e30, 0));
    EXPECT_TRUE(std::isnan(unconvertible.x));
}
