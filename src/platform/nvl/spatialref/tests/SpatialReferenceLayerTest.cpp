#include "platform/nvl/spatialref/CoordinateReferenceSystemDefinition.h"
#include "platform/nvl/spatialref/CoordinateReferenceSystemOperation.h"
#include "platform/nvl/spatialref/CoordinateReferenceSystemTransformation.h"
#include "platform/nvl/spatialref/LMSpatialReferenceUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace Norvel::Infrastructure::SpatialReference;
using Norvel::Esmira::Utility::LMSpatialReferenceUtils;

namespace {

struct Point {
    double x, y, z;
};

ObjectPtr<CoordinateReferenceSystemOperation> loadOperation(const wchar_t* code)
{
    CoordinateReferenceSystemOperation* raw = nullptr;
    EXPECT_EQ(CoordinateReferenceSystemOperation::Load(code, &raw), STATUS_OK) << "operation of the code";
    return ObjectPtr<CoordinateReferenceSystemOperation>(raw);
}

ObjectPtr<CoordinateReferenceSystemTransformation> loadTransformation(const wchar_t* from, const wchar_t* to)
{
    CoordinateReferenceSystemTransformation* raw = nullptr;
    EXPECT_EQ(CoordinateReferenceSystemTransformation::Load(from, to, &raw), STATUS_OK);
    return ObjectPtr<CoordinateReferenceSystemTransformation>(raw);
}

// WGS 84 geographic to geocentric in closed form, independent of the layer.
Point wgs84ToEcef(double lonDeg, double latDeg, double h)
{
    const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f);
    const double lon = lonDeg * M_PI / 180, lat = latDeg * M_PI / 180;
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    return {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
            (n * (1 - e2) + h) * std::sin(lat)};
}

} // namespace

TEST(SpatialReferenceCatalogue, ValidityIsOneHundredOrZero)
{
    struct Case { const wchar_t* code; bool valid; };
    const Case cases[] = {
        {L"LL84", true},       {L"ll84", true},        {L"ECEF", true},        {L"Ecef", true},
        {L"UTM84-31N", true},  {L"UTM84-1S", true},    {L"UTM84-60N", true},   {L"utm84-56s", true},
        {L"EPSG:4326", true},  {L"EPSG:2056", true},   {L"EPSG:4978", true},
        {L"", false},          {L"WGS84", false},      {L"UTM84-0N", false},   {L"UTM84-61N", false},
        {L"UTM84-031N", false}, {L"UTM84-31X", false}, {L"UTM84-N", false},    {L"UTM84-31N ", false},
        {L"EPSG:", false},     {L"EPSG:0", false},     {L"EPSG:-4326", false}, {L"EPSG:999999999", false},
        {L"EPSG:5703", false},  // a height system: no horizontal position
        {L"EPSG:2229", false},  // US survey feet: a unit the layer does not serve
        {L"LL84\u00E9", false},
    };
    for (const auto& c : cases) {
        const auto answer = LMSpatialReferenceUtils::isValidCoordinateSystem(c.code);
        EXPECT_EQ(answer, c.valid ? 100 : 0) << Norvel::Esmira::Common::LMString(c.code).toUtf8();
    }
}

TEST(SpatialReferenceCatalogue, DefinitionsReportKindUnitAndCanonicalCode)
{
    struct Case { const wchar_t* code; const wchar_t* canonical; int type; UnitCode unit; int epsg; };
    const Case cases[] = {
        {L"ll84", L"LL84", CRS_TYPE_GEOGRAPHIC, 1001, 4326},
        {L"ECEF", L"ECEF", CRS_TYPE_GEOCENTRIC, 1, 4978},
        {L"UTM84-31N", L"UTM84-31N", CRS_TYPE_PROJECTED, 1, 32631},
        {L"utm84-56s", L"UTM84-56S", CRS_TYPE_PROJECTED, 1, 32756},
        {L"EPSG:2056", L"EPSG:2056", CRS_TYPE_PROJECTED, 1, 2056},
        {L"epsg:4258", L"EPSG:4258", CRS_TYPE_GEOGRAPHIC, 1001, 4258},
    };
    for (const auto& c : cases) {
        CoordinateReferenceSystemDefinition* raw = nullptr;
        ASSERT_EQ(CoordinateReferenceSystemDefinition::Load(c.code, &raw), STATUS_OK);
        ObjectPtr<CoordinateReferenceSystemDefinition> definition(raw);
        int type = -1;
        UnitCode unit = -1;
        EXPECT_EQ(definition->GetType(type), STATUS_OK);
        EXPECT_EQ(definition->GetUnitCode(unit), STATUS_OK);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(definition->GetCode(), c.canonical);
        EXPECT_EQ(definition->GetEpsgCode(), c.epsg);
        EXPECT_FALSE(definition->GetDescription().empty());
    }
    CoordinateReferenceSystemDefinition* none = reinterpret_cast<CoordinateReferenceSystemDefinition*>(1);
    EXPECT_EQ(CoordinateReferenceSystemDefinition::Load(L"NOPE", &none), STATUS_UNKNOWN_CODE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(CoordinateReferenceSystemDefinition::Load(L"LL84", nullptr), STATUS_BAD_ARGUMENT);
}

TEST(SpatialReferenceOperation, GeographicAndGeocentricAgreeWithTheClosedForm)
{
    const auto ll84 = loadOperation(L"LL84");
    ASSERT_TRUE(ll84);
    const Point geographic[] = {{0, 0, 0}, {90, 0, 0}, {0, 90, 0}, {2.35, 48.85, 100}, {-122.4194, 37.7749, -30},
                                {151.21, -33.87, 1200}, {179.999, -89.5, 5}};
    for (const auto& g : geographic) {
        const Point expected = wgs84ToEcef(g.x, g.y, g.z);
        double x = g.x, y = g.y, z = g.z;
        ASSERT_EQ(ll84->GeographicToGeocentric(x, y, z), STATUS_OK);
        EXPECT_NEAR(x, expected.x, 1e-6);
        EXPECT_NEAR(y, expected.y, 1e-6);
        EXPECT_NEAR(z, expected.z, 1e-6);
        ASSERT_EQ(ll84->GeocentricToGeographic(x, y, z), STATUS_OK);
        EXPECT_NEAR(x, g.x, 1e-9);
        EXPECT_NEAR(y, g.y, 1e-9);
        EXPECT_NEAR(z, g.z, 1e-6);
    }
    // The projected form of a geographic system is the geographic one.
    double x = 2.35, y = 48.85, z = 7;
    EXPECT_EQ(ll84->GeographicToProjected(x, y, z), STATUS_OK);
    EXPECT_EQ(x, 2.35);
    EXPECT_EQ(y, 48.85);
}

TEST(SpatialReferenceOperation, UtmZoneProjectsKnownPoints)
{
    struct Case { const wchar_t* code; Point geographic; double easting, northing; };
    const Case cases[] = {
        {L"UTM84-31N", {2.35, 48.85, 0}, 452314.89, 5410984.89},
        {L"UTM84-31N", {3.0, 0.0, 0}, 500000.0, 0.0},               // central meridian on the equator
        {L"UTM84-56S", {153.0, -0.0000001, 0}, 500000.0, 9999999.989}, // false northing south of the equator
    };
    for (const auto& c : cases) {
        const auto utm = loadOperation(c.code);
        ASSERT_TRUE(utm);
        double x = c.geographic.x, y = c.geographic.y, z = c.geographic.z;
        ASSERT_EQ(utm->GeographicToProjected(x, y, z), STATUS_OK);
        EXPECT_NEAR(x, c.easting, 0.01);
        EXPECT_NEAR(y, c.northing, 0.01);
        ASSERT_EQ(utm->ProjectedToGeographic(x, y, z), STATUS_OK);
        EXPECT_NEAR(x, c.geographic.x, 1e-9);
        EXPECT_NEAR(y, c.geographic.y, 1e-9);
    }
}

TEST(SpatialReferenceOperation, FailuresLeaveTheValuesAsTheyWere)
{
    const auto utm = loadOperation(L"UTM84-31N");
    ASSERT_TRUE(utm);
    double x = 2.0, y = 95.0, z = 1.0; // beyond the pole
    EXPECT_NE(utm->GeographicToProjected(x, y, z), STATUS_OK);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 95.0);
    double nx = std::nan(""), ny = 0, nz = 0;
    EXPECT_EQ(utm->GeocentricToGeographic(nx, ny, nz), STATUS_BAD_ARGUMENT);

    CoordinateReferenceSystemOperation* none = nullptr;
    EXPECT_EQ(CoordinateReferenceSystemOperation::Load(L"UTM84-99N", &none), STATUS_UNKNOWN_CODE);
    EXPECT_EQ(none, nullptr);
    CoordinateReferenceSystemTransformation* noTransformation = nullptr;
    EXPECT_EQ(CoordinateReferenceSystemTransformation::Load(L"UTM84-31N", L"nowhere", &noTransformation),
              STATUS_UNKNOWN_CODE);
    EXPECT_EQ(noTransformation, nullptr);
}

TEST(SpatialReferenceTransformation, ConvertsBetweenSystemsWithHeights)
{
    const auto utmToLL84 = loadTransformation(L"UTM84-31N", L"LL84");
    ASSERT_TRUE(utmToLL84);
    double x = 452314.89, y = 5410984.89, z = 35;
    ASSERT_EQ(utmToLL84->Transform(x, y, z), STATUS_OK);
    EXPECT_NEAR(x, 2.35, 1e-7);
    EXPECT_NEAR(y, 48.85, 1e-7);
    EXPECT_NEAR(z, 35, 1e-9);

    const auto ecefToLL84 = loadTransformation(L"ECEF", L"LL84");
    ASSERT_TRUE(ecefToLL84);
    const Point ecef = wgs84ToEcef(-122.4194, 37.7749, 250);
    x = ecef.x, y = ecef.y, z = ecef.z;
    ASSERT_EQ(ecefToLL84->Transform(x, y, z), STATUS_OK);
    EXPECT_NEAR(x, -122.4194, 1e-9);
    EXPECT_NEAR(y, 37.7749, 1e-9);
    EXPECT_NEAR(z, 250, 1e-5);

    const auto identity = loadTransformation(L"ll84", L"LL84");
    ASSERT_TRUE(identity);
    x = 10.5, y = -20.25, z = 3;
    ASSERT_EQ(identity->Transform(x, y, z), STATUS_OK);
    EXPECT_NEAR(x, 10.5, 1e-12);
    EXPECT_NEAR(y, -20.25, 1e-12);
}

TEST(SpatialReferenceOperation, OneObjectServesManyThreadsWithTheSerialResults)
{
    const auto utm = loadOperation(L"UTM84-32N");
    ASSERT_TRUE(utm);
    constexpr int kPoints = 400;
    std::vector<Point> serial(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        Point p{6.0 + i * 0.01, 45.0 + i * 0.02, i * 1.0};
        ASSERT_EQ(utm->GeographicToProjected(p.x, p.y, p.z), STATUS_OK);
        ASSERT_EQ(utm->ProjectedToGeographic(p.x, p.y, p.z), STATUS_OK);
        ASSERT_EQ(utm->GeographicToGeocentric(p.x, p.y, p.z), STATUS_OK);
        serial[i] = p;
    }
    std::vector<std::vector<Point>> parallel(6, std::vector<Point>(kPoints));
    std::vector<std::thread> threads;
    for (auto& results : parallel) {
        threads.emplace_back([&utm, &results] {
            for (int i = 0; i < kPoints; ++i) {
                Point p{6.0 + i * 0.01, 45.0 + i * 0.02, i * 1.0};
                utm->GeographicToProjected(p.x, p.y, p.z);
                utm->ProjectedToGeographic(p.x, p.y, p.z);
                utm->GeographicToGeocentric(p.x, p.y, p.z);
                results[i] = p;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& results : parallel) {
        for (int i = 0; i < kPoints; ++i) {
            EXPECT_EQ(results[i].x, serial[i].x);
            EXPECT_EQ(results[i].y, serial[i].y);
            EXPECT_EQ(results[i].z, serial[i].z);
        }
    }
}
