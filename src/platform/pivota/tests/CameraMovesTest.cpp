#include "CameraTestSupport.h"

#include "platform/pivota/Pivota/CameraMoves.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pivota;
using namespace PivotaTest;

namespace {

ApplicationParameters view(int width, int height)
{
    ApplicationParameters app;
    app.viewWidth = width;
    app.viewHeight = height;
    return app;
}

struct OrbitCase {
    const char* name;
    double dx, dy;
    bool upright, locked;
    Vector3 expectedPosition; // NaN x: only the invariants are checked
};

TEST(CameraMovesTest, OrbitTurnsAboutThePivotKeepingItsDistance)
{
    const double nan = std::nan("");
    const OrbitCase cases[] = {
        {"no drag", 0, 0, true, false, {0, -10, 0}},
        {"full width is one turn", 800, 0, true, false, {0, -10, 0}},
        {"half width is half a turn", 400, 0, true, false, {0, 10, 0}},
        {"a quarter width right takes the eye to the left", 200, 0, true, false, {-10, 0, 0}},
        {"upright clamps a drag over the pole", 0, 900, true, false, {nan, 0, 0}},
        {"free pitch by a quarter height", 0, -150, false, false, {nan, 0, 0}},
        {"locked direction ignores vertical drags", 0, 300, true, true, {0, -10, 0}},
    };
    for (const OrbitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationParameters app = view(800, 600);
        app.orbitUpright = c.upright;
        app.orbitDirectionLocked = c.locked;
        CameraParameters start = FrontCamera();
        start.pivot = Vector3(0, 0, 0);
        const CameraParameters out = CameraMoves::Orbit(start, c.dx, c.dy, app);
        EXPECT_NEAR((out.position - out.pivot).Length(), 10.0, 1e-9);
        EXPECT_NEAR((out.target - out.pivot).Length(), 0.0, 1e-9);
        EXPECT_NEAR(out.up.Length(), 1.0, 1e-12);
        EXPECT_NEAR(out.up.Dot(out.Direction()), 0.0, 1e-9);
        if (!std::isnan(c.expectedPosition.x)) ExpectNear(out.position, c.expectedPosition, 1e-9);
        if (c.upright) {
            // Never over the pole: at least 1° between the view and the up axis.
            const double fromUp = std::acos(out.Direction().Dot(Vector3(0, 0, 1)));
            EXPECT_GE(fromUp, Math::DEG_TO_RAD - 1e-9);
            EXPECT_LE(fromUp, Math::PI - Math::DEG_TO_RAD + 1e-9);
            EXPECT_GE(out.up.z, 0.0);
        }
    }
}

TEST(CameraMovesTest, OrbitAboutAnOffCentrePivotMovesTheTargetToo)
{
    ApplicationParameters app = view(800, 600);
    CameraParameters start = FrontCamera();
    start.pivot = Vector3(0, 5, 0);
    const CameraParameters out = CameraMoves::Orbit(start, 400, 0, app);
    ExpectNear(out.position, Vector3(0, 20, 0), 1e-9);
    ExpectNear(out.target, Vector3(0, 10, 0), 1e-9);
    ExpectNear(out.pivot, start.pivot, 0.0);
}

struct PanCase {
    const char* name;
    int projection;
    double dx, dy;
};

TEST(CameraMovesTest, PanKeepsPointsAtPivotDepthUnderTheCursor)
{
    const PanCase cases[] = {
        {"perspective right", 0, 120, 0},
        {"perspective down and left", 0, -37, 81},
        {"orthographic diagonal", 1, 64, -90},
    };
    const double width = 800, height = 600;
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraParameters start = FrontCamera();
        start.projection = c.projection;
        start.orthoWidth = 8.0;
        start.orthoHeight = 6.0;
        MatchAspect(start, width, height);
        const Vector3 grabbed(1.5, 0.0, -0.75); // at the pivot's depth
        const Vector2 before = WindowPixel(start, grabbed, width, height);
        const CameraParameters out = CameraMoves::Pan(start, c.dx, c.dy, view(800, 600));
        const Vector2 after = WindowPixel(out, grabbed, width, height);
        EXPECT_NEAR(after.x - before.x, c.dx, 1e-9);
        EXPECT_NEAR(after.y - before.y, c.dy, 1e-9);
        EXPECT_NEAR((out.pivot - out.target - (start.pivot - start.target)).Length(), 0.0, 1e-12);
    }
}

TEST(CameraMovesTest, ZoomFactorsAndTheirEffect)
{
    struct Case {
        const char* name;
        double factor;
        int projection;
        double distance, orthoHeight;
    };
    const Case cases[] = {
        {"drag up by the view height comes four times closer", CameraMoves::DragZoomFactor(-600, 600), 0, 2.5, 6},
        {"drag down by half the height moves twice as far", CameraMoves::DragZoomFactor(300, 600), 0, 20, 6},
        {"a wheel notch forward", CameraMoves::WheelZoomFactor(120), 0, 8, 6},
        {"two notches back", CameraMoves::WheelZoomFactor(-240), 0, 15.625, 6},
        {"orthographic scales its extents", 0.5, 1, 10, 3},
        {"a zero factor changes nothing", 0.0, 0, 10, 6},
        {"a NaN factor changes nothing", std::nan(""), 0, 10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraParameters start = FrontCamera();
        start.projection = c.projection;
        start.orthoWidth = 8;
        start.orthoHeight = 6;
        const CameraParameters out = CameraMoves::Zoom(start, c.factor);
        EXPECT_NEAR(out.TargetDistance(), c.distance, 1e-9);
        EXPECT_NEAR(out.orthoHeight, c.orthoHeight, 1e-12);
        EXPECT_NEAR(out.orthoWidth / out.orthoHeight, 8.0 / 6.0, 1e-12);
        ExpectNear(out.Direction(), start.Direction(), 1e-12);
    }
}

TEST(CameraMovesTest, InterpolationFollowsGreatCirclesAndEndsOnTheTarget)
{
    CameraParameters a = FrontCamera();
    CameraParameters b = a;
    b.position = Vector3(0, 20, 0); // opposite side, twice as far
    b.verticalHalfAngles[0] = b.verticalHalfAngles[1] = 10.0;
    const CameraParameters mid = CameraMoves::Interpolate(a, b, 0.5);
    EXPECT_NEAR(mid.TargetDistance(), 15.0, 1e-9);
    EXPECT_NEAR(mid.position.y, 0.0, 1e-9); // half way round
    EXPECT_NEAR(mid.VerticalHalfAngle(), 16.25, 1e-12);
    const CameraParameters end = CameraMoves::Interpolate(a, b, 1.0);
    EXPECT_TRUE(end.position == b.position && end.up == b.up);
    EXPECT_EQ(end.VerticalHalfAngle(), 10.0);
}

TEST(CameraMovesTest, SphereFitTouchesTheNarrowerFieldOfView)
{
    CameraParameters c = FrontCamera();
    c.horizontalHalfAngles[0] = c.horizontalHalfAngles[1] = 30.0;
    ASSERT_TRUE(CameraMoves::FitSphere(Vector3(1, 2, 3), 2.0, Vector3(-1, 1, -1), Vector3(0, 0, 1), c));
    EXPECT_NEAR(c.TargetDistance(), 2.0 / std::sin(22.5 * Math::DEG_TO_RAD), 1e-9);
    ExpectNear(c.target, Vector3(1, 2, 3), 0.0);
    ExpectNear(c.pivot, Vector3(1, 2, 3), 0.0);
    ExpectNear(c.Direction(), Vector3(-1, 1, -1).Normalized(), 1e-12);
    EXPECT_NEAR(c.up.Dot(c.Direction()), 0.0, 1e-12);

    CameraParameters untouched = FrontCamera();
    EXPECT_FALSE(CameraMoves::FitSphere(Vector3(), 0.0, Vector3(0, 1, 0), Vector3(0, 0, 1), untouched));
    EXPECT_FALSE(CameraMoves::FitSphere(Vector3(), 1.0, Vector3(), Vector3(0, 0, 1), untouched));
    ExpectNear(untouched.position, FrontCamera().position, 0.0);
}

TEST(CameraMovesTest, BoxFitFramesEveryCornerAndTouchesAnEdge)
{
    const double width = 800, height = 600;
    for (int projection : {0, 1}) {
        SCOPED_TRACE(projection);
        CameraParameters c = FrontCamera();
        c.projection = projection;
        c.orthoWidth = 8;
        c.orthoHeight = 6;
        MatchAspect(c, width, height);
        const Box3 box(Vector3(), Vector3(4, 2, 1));
        ASSERT_TRUE(CameraMoves::FitBox(Vector3(5, 5, 5), box, Vector3(-1, 1, -1), Vector3(0, 0, 1), c));
        double margin = 1e300;
        for (int i = 0; i < 8; ++i) {
            const Vector2 p = WindowPixel(c, Box3(Vector3(5, 5, 5), box.size).Corner(i), width, height);
            EXPECT_GE(p.x, -1e-6);
            EXPECT_LE(p.x, width + 1e-6);
            EXPECT_GE(p.y, -1e-6);
            EXPECT_LE(p.y, height + 1e-6);
            margin = std::min({margin, p.x, p.y, width - p.x, height - p.y});
        }
        EXPECT_NEAR(margin, 0.0, 1e-6);
    }
    CameraParameters c = FrontCamera();
    EXPECT_FALSE(CameraMoves::FitBox(Vector3(), Box3(), Vector3(0, 1, 0), Vector3(0, 0, 1), c));
}

TEST(CameraTest, ScreenRaysThroughCentreAndCorners)
{
    CameraParameters c = FrontCamera();
    Vector3 o, d;
    ASSERT_TRUE(GetScreenRay(400, 300, 800, 600, c, o, d));
    ExpectNear(o, c.position, 0.0);
    ExpectNear(d, Vector3(0, 1, 0), 1e-12);
    // The bottom-left corner pixel edge lies on both half angles.
    ASSERT_TRUE(GetScreenRay(0, 0, 800, 600, c, o, d));
    EXPECT_NEAR(-d.x / d.y, std::tan(22.5 * Math::DEG_TO_RAD), 1e-12);
    EXPECT_NEAR(-d.z / d.y, std::tan(22.5 * Math::DEG_TO_RAD), 1e-12);
    c.projection = 1;
    c.orthoWidth = 8;
    c.orthoHeight = 6;
    ASSERT_TRUE(GetScreenRay(800, 600, 800, 600, c, o, d));
    ExpectNear(o, Vector3(4, -10, 3), 1e-12);
    ExpectNear(d, Vector3(0, 1, 0), 1e-12);
    EXPECT_FALSE(GetScreenRay(0, 0, 0, 600, c, o, d));
}

TEST(CameraTest, EqualityToleranceAndFieldOfView)
{
    CameraParameters a = FrontCamera(), b = a;
    b.target.x += 1e-7;
    EXPECT_TRUE(CameraCheckEqual(a, b));
    b.target.x += 1e-5;
    EXPECT_FALSE(CameraCheckEqual(a, b));
    b = a;
    b.projection = 1;
    EXPECT_FALSE(CameraCheckEqual(a, b));
    a.verticalHalfAngles[0] = 20;
    a.verticalHalfAngles[1] = 25;
    EXPECT_EQ(a.GetVerticalFOV(), 50.0);
}

} // namespace
