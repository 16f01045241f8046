#include "gis/SpatialReference.h"

#include <proj.h>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace Morvik::GIS;
using Morvik::Objects::Vector3;

namespace {

// An independent conversion straight from the coordinate database, to check
// the frame against: ECEF -> the given pipeline's output.
Vector3<double> viaProj(const char* pipeline, const Vector3<double>& ecef)
{
    PJ* transform = proj_create(PJ_DEFAULT_CTX, pipeline);
    EXPECT_NE(transform, nullptr) << pipeline;
    PJ_COORD out = proj_trans(transform, PJ_FWD, proj_coord(ecef.x, ecef.y, ecef.z, 0));
    proj_destroy(transform);
    return {out.xyz.x, out.xyz.y, out.xyz.z};
}

constexpr const char* kEcefToLL84 =
    "+proj=pipeline +step +inv +proj=cart +ellps=WGS84 +step +proj=unitconvert +xy_in=rad +xy_out=deg";
constexpr const char* kEcefToUtm31N = "+proj=pipeline +step +inv +proj=cart +ellps=WGS84 +step +proj=utm +zone=31 +ellps=WGS84";

void expectNear(const Vector3<double>& actual, const Vector3<double>& expected, double tolerance, double zTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, zTolerance);
}

const Vector3<double> kParisLL84(2.35, 48.85, 35.0);
const Vector3<double> kParisUtm(452314.89, 5410984.89, 35.0);

} // namespace

TEST(SpatialReference, AnUnacceptedCodePassesValuesThrough)
{
    for (const wchar_t* code : {L"", L"nowhere", L"UTM84-61N"}) {
        const SpatialReference reference(code, Vector3<double>(10, 20, 30));
        EXPECT_FALSE(reference.isTargetCSValid());
        EXPECT_TRUE(reference.getTargetCS().empty());
        EXPECT_EQ(reference.getTargetCSUnitCode(), 1);
        EXPECT_TRUE(reference.isTargetCSCartesian());
        const Vector3<double> p = reference.transformPoint(Vector3<double>(1, 2, 3));
        EXPECT_EQ(p.x, 1);
        EXPECT_EQ(p.y, 2);
        EXPECT_EQ(p.z, 3);
        EXPECT_EQ(reference.transformPointToECEF(Vector3<double>(1, 2, 3)).z, 3) << "identity frame";
    }
}

TEST(SpatialReference, EcefTargetInAnyCaseGivesEarthCentredPoints)
{
    const SpatialReference origin(L"LL84", kParisLL84);
    const Vector3<double> ecefOrigin = origin.transformPointToECEF(Vector3<double>(0, 0, 0));
    const SpatialReference reference(L"ecef", ecefOrigin);
    ASSERT_TRUE(reference.isTargetCSValid());
    EXPECT_TRUE(reference.isTargetCSECEF());
    EXPECT_TRUE(reference.isTargetCSCartesian());
    EXPECT_EQ(reference.getTargetCSUnitCode(), 1);
    expectNear(reference.transformPoint(Vector3<double>(0, 0, 0)), ecefOrigin, 1e-6, 1e-6);
    // 10 m up in the local frame is 10 m higher above the ellipsoid.
    const Vector3<double> up = viaProj(kEcefToLL84, reference.transformPoint(Vector3<double>(0, 0, 10)));
    expectNear(up, Vector3<double>(2.35, 48.85, 45.0), 1e-9, 1e-6);
    const Vector3<double> direction = reference.transformVector(Vector3<double>(0, 0, 1));
    EXPECT_NEAR(std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z), 1.0, 1e-12);
}

TEST(SpatialReference, GeographicTargetRoundTripsThroughEcefAgainstTheDatabase)
{
    const SpatialReference reference(L"LL84", kParisLL84);
    ASSERT_TRUE(reference.isTargetCSValid());
    EXPECT_FALSE(reference.isTargetCSCartesian());
    EXPECT_EQ(reference.getTargetCSUnitCode(), 1001);
    const Vector3<double> none = reference.transformVector(Vector3<double>(4, 5, 6));
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.z, 0);

    expectNear(reference.transformPoint(Vector3<double>(0, 0, 0)), kParisLL84, 1e-12, 1e-6);
    // East, north and up offsets: ENU -> ECEF by the frame, then ECEF -> geographic
    // by the database directly, must equal the reference's own conversion.
    for (const Vector3<double> enu : {Vector3<double>(100, 0, 0), Vector3<double>(0, 250, 0), Vector3<double>(-30, 40, 12),
                                      Vector3<double>(5000, -7000, 300)}) {
        const Vector3<double> expected = viaProj(kEcefToLL84, reference.transformPointToECEF(enu));
        expectNear(reference.transformPoint(enu), expected, 1e-10, 1e-6);
    }
    const Vector3<double> east = reference.transformPoint(Vector3<double>(100, 0, 0));
    EXPECT_GT(east.x, kParisLL84.x);
    EXPECT_NEAR(east.y, kParisLL84.y, 1e-5);
}

TEST(SpatialReference, ProjectedTargetReturnsItsOriginAndMovesAlongTheGrid)
{
    const SpatialReference reference(L"UTM84-31N", kParisUtm);
    ASSERT_TRUE(reference.isTargetCSValid());
    EXPECT_TRUE(reference.isTargetCSCartesian());
    EXPECT_FALSE(reference.isTargetCSLL84());
    expectNear(reference.transformPoint(Vector3<double>(0, 0, 0)), kParisUtm, 1e-6, 1e-6);

    for (const Vector3<double> enu : {Vector3<double>(100, 0, 0), Vector3<double>(-250, 400, 20)}) {
        const Vector3<double> expected = viaProj(kEcefToUtm31N, reference.transformPointToECEF(enu));
        expectNear(reference.transformPoint(enu), expected, 1e-6, 1e-6);
    }
    // A direction is the difference of the images of its ends.
    const Vector3<double> v(10, -3, 2);
    const Vector3<double> moved = reference.transformVector(v);
    const Vector3<double> difference =
        reference.transformPoint(v) - reference.transformPoint(Vector3<double>(0, 0, 0));
    expectNear(moved, difference, 1e-6, 1e-6);
    EXPECT_NEAR(moved.x, 10, 0.1);
}

TEST(SpatialReference, TheFrameIsScaledToTheTargetUnit)
{
    // A projected system in international feet: one local unit is one foot.
    const SpatialReference feet(L"EPSG:2222", Vector3<double>(700000, 1000000, 0));
    ASSERT_TRUE(feet.isTargetCSValid());
    EXPECT_EQ(feet.getTargetCSUnitCode(), 4);
    const Vector3<double> step = feet.transformVectorToECEF(Vector3<double>(1, 0, 0));
    EXPECT_NEAR(std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z), 0.3048, 1e-12);
    const Vector3<double> origin = feet.transformPoint(Vector3<double>(0, 0, 0));
    EXPECT_NEAR(origin.x, 700000, 1e-5);
    EXPECT_NEAR(origin.y, 1000000, 1e-5);
}

TEST(SpatialReference, CopiesAndThreadsGiveTheSameResults)
{
    SpatialReference reference(L"UTM84-31N", kParisUtm);
    const SpatialReference copy(reference);
    SpatialReference assigned(L"", Vector3<double>());
    assigned = reference;
    reference = SpatialReference(L"", Vector3<double>()); // the copies own what they need
    const Vector3<double> p(123, -45, 6);
    const Vector3<double> expected = copy.transformPoint(p);
    EXPECT_EQ(assigned.transformPoint(p).x, expected.x);
    EXPECT_EQ(assigned.getTargetCS(), L"UTM84-31N");

    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const Vector3<double> q = copy.transformPoint(p);
                if (q.x != expected.x || q.y != expected.y || q.z != expected.z) ++mismatches[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int count : mismatches) EXPECT_EQ(count, 0);
}

TEST(SpatialReference, PointsThatCannotBeConvertedComeBackAsNoNumbers)
{
    const SpatialReference reference(L"UTM84-31N", kParisUtm);
    for (const Vector3<double> local : {Vector3<double>(INFINITY, 0, 0), Vector3<double>(0, std::nan(""), 0)}) {
        const Vector3<double> result = reference.transformPoint(local);
        EXPECT_TRUE(std::isnan(result.x) && std::isnan(result.y) && std::isnan(result.z));
        const Vector3<double> direction = reference.transformVector(local);
        EXPECT_TRUE(std::isnan(direction.x) && std::isnan(direction.y) && std::isnan(direction.z));
    }
}
