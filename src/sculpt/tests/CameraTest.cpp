#include "sculpt/libmeshtools/SceneGraph/Camera.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vec = Wm4::Vector3<float>;
constexpr float kHalfPi = 1.57079632679f;

void ExpectNear(const Vec& a, const Vec& b, float fTolerance = 1e-5f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(a[k], b[k], fTolerance) << "component " << k;
}

struct Extents {
    float fNear, fFar, fXMin, fXMax, fYTop, fYBottom;
};

Extents ExtentsOf(const gsk::Camera& camera)
{
    Extents e{};
    camera.GetExtents(e.fNear, e.fFar, e.fXMin, e.fXMax, e.fYTop, e.fYBottom);
    return e;
}

TEST(CameraTest, NewCameraLooksAlongZAndPerspectiveSetsItsWindow)
{
    gsk::Camera camera;
    ExpectNear(camera.GetViewPosition(), Vec(0, 0, 0));
    ExpectNear(camera.GetViewDirection(), Vec(0, 0, 1));
    camera.SetPerspective(90, 1, 1, 2);
    const Extents e = ExtentsOf(camera);
    EXPECT_NEAR(e.fXMin, -1, 1e-6f);
    EXPECT_NEAR(e.fXMax, 1, 1e-6f);
    EXPECT_NEAR(e.fYTop, 1, 1e-6f);
    EXPECT_NEAR(e.fYBottom, -1, 1e-6f);
}

TEST(CameraTest, SwitchingToOrthographicZoomsByTheDistance)
{
    gsk::Camera camera;
    camera.SetPerspective(90, 1, 1, 100);
    camera.SetFrame(Vec(0, 0, -10), Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, 0));
    camera.SetPerspectiveMode(false);
    const Extents e = ExtentsOf(camera);
    EXPECT_NEAR(e.fYTop, 10 + 1, 1e-4f);
    EXPECT_NEAR(e.fXMax, 11, 1e-4f);

    // Orthographic pixel rays exist only inside the window.
    camera.SetViewport(0, 0, 100, 100);
    Vec o, d;
    EXPECT_FALSE(camera.GetPixelRayInViewport(100, 50, 100, 100, o, d, false));
    EXPECT_TRUE(camera.GetPixelRayInViewport(-1, 50, 100, 100, o, d, false));
    ExpectNear(d, Vec(0, 0, 1));
}

TEST(CameraTest, OrbitPlacesTheCameraAndSnapsNearAxes)
{
    gsk::Camera camera;
    camera.SetFrame(Vec(0, 0, 5), Vec(-1, 0, 0), Vec(0, 1, 0), Vec(0, 0, 0));
    camera.UpdateOrbit(false);
    ExpectNear(camera.GetViewPosition(), Vec(0, 0, 5));

    gsk::CameraState state;
    camera.OrbitBy(1.5f, 0.2f, true);
    camera.GetState(state);
    EXPECT_NEAR(state.fAppliedYaw, kHalfPi, 1e-6f);
    EXPECT_NEAR(state.fAppliedPitch, 0.2f, 1e-6f);
    EXPECT_NEAR(state.fYaw, 1.5f, 1e-6f);

    camera.OrbitBy(2 * 3.14159265f, 0, false); // past 2 pi: wrapped
    camera.GetState(state);
    EXPECT_GE(state.fYaw, 0.0f);
    EXPECT_LT(state.fYaw, 2 * 3.14159265f);

    const std::vector<std::pair<std::pair<float, float>, std::pair<float, float>>> limits = {
        {{-3, 3}, {-kHalfPi, kHalfPi}}, {{-0.5f, 0.5f}, {-0.5f, 0.5f}}};
    for (const auto& [in, out] : limits) {
        camera.SetPitchLimits(in.first, in.second);
        camera.GetState(state);
        EXPECT_FLOAT_EQ(state.fPitchMin, out.first);
        EXPECT_FLOAT_EQ(state.fPitchMax, out.second);
    }
}

TEST(CameraTest, SnapToAxesViewsAlongTheNearestAzimuth)
{
    for (const auto& [fAzimuth, fExpected] : std::vector<std::pair<float, float>>{{0.1f, 0.0f}, {0.2f, 0.2f}}) {
        gsk::Camera camera;
        camera.SetSnapToAxes(true);
        const Vec vTarget(10 * std::cos(fAzimuth), 10 * std::sin(fAzimuth), 0);
        camera.SetFrame(Vec(0, 0, 0), Vec(0, 0, 1), Vec(0, 1, 0), vTarget);
        const Vec d = camera.GetViewDirection();
        EXPECT_NEAR(std::atan2(d[1], d[0]), fExpected, 1e-5f);
    }
}

TEST(CameraTest, ZoomNeverReachesTheTarget)
{
    gsk::Camera camera;
    camera.SetFrame(Vec(0, 0, -10), Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, 0));
    camera.Zoom(20);
    ExpectNear(camera.GetViewPosition(), Vec(0, 0, -10));
    camera.Zoom(4);
    ExpectNear(camera.GetViewPosition(), Vec(0, 0, -6));
}

TEST(CameraTest, StateRoundTripsAndRawSettersReport)
{
    gsk::Camera source;
    source.SetPerspective(60, 1.5f, 0.5f, 50);
    source.SetFrame(Vec(1, 2, 3), Vec(1, 0, 0), Vec(0, 1, 0), Vec(1, 2, 10));
    gsk::CameraState state;
    source.GetState(state);
    gsk::Camera copy;
    copy.SetState(state);
    ExpectNear(copy.GetViewPosition(), Vec(1, 2, 3));
    const Extents a = ExtentsOf(source), b = ExtentsOf(copy);
    EXPECT_FLOAT_EQ(a.fXMax, b.fXMax);
    EXPECT_FLOAT_EQ(a.fNear, b.fNear);

    AssertCapture capture;
    copy.SetPosition(Vec(0, 0, 0));
    EXPECT_TRUE(capture.contains("Src/libmeshtools/SceneGraph/Camera"));
}

} // namespace

#include "sculpt/libmeshtools/SceneGraph/CameraFrustum.h"

namespace {

TEST(CameraTest, FrustumProjectionAndPixelSizes)
{
    gsk::Camera camera;
    camera.SetViewport(0, 0, 100, 100);
    camera.SetPerspective(90, 1, 1, 100);
    camera.SetFrame(Vec(0, 0, -10), Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, 0)); // left = up x view
    AssertCapture capture; // a consistent frustum reports nothing
    gsk::CameraFrustum frustum;
    camera.GetFrustum(frustum);
    EXPECT_TRUE(capture.reports.empty()) << (capture.reports.empty() ? "" : capture.reports.front());
    const Wm4::Vector2<float> centre = camera.ProjectPoint(Vec(0, 0, 0));
    EXPECT_NEAR(centre[0], 50.0f, 1e-3f);
    EXPECT_NEAR(centre[1], 50.0f, 1e-3f);
    EXPECT_TRUE(camera.IsVisibleInViewport(Vec(0, 0, 0), 5));
    EXPECT_FALSE(camera.IsVisibleInViewport(Vec(30, 0, 0), 0));
    // At depth 10 the 90 degree view is 20 wide over 100 pixels.
    EXPECT_NEAR(camera.GetWorldSizeOfPixels(Vec(0, 0, 0), 10, false), 2.0f, 0.05f);
}

} // namespace
