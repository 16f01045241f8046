#include "CameraTestSupport.h"
#include "FakeRenderer.h"

#include "platform/pivota/Pivota/CameraOperations.h"
#include "platform/pivota/Pivota/Navbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Pivota;
using namespace PivotaTest;

namespace {

class ManualOperations : public CameraOperations {
public:
    double now = 10.0;
    bool selected = false;
    int recalculations = 0;
    double CurrentTime() const override { return now; }
    bool IsGeometrySelected() const override { return selected; }
    void RecalculateGlobalBounds() override { ++recalculations; }
    // Runs a shot to its end.
    void Finish()
    {
        now += 10.0;
        PerformOperations();
    }
};

struct NavboxRig {
    ManualOperations ops;
    FakeRenderer renderer;
    Navbox cube;
    NavboxRig()
    {
        ops.GetApplicationParameters().viewWidth = 800;
        ops.GetApplicationParameters().viewHeight = 600;
        CameraParameters c = FrontCamera();
        MatchAspect(c, 800, 600);
        ops.ApplyCameraParameters(c);
        cube.SetPivota(&ops);
        cube.SetRenderer(&renderer);
        cube.SetViewportSize(800, 600);
        cube.Create();
    }
    // The window pixel (y from the top) where the cube shows a point of
    // cube space.
    Vector2 pixelOfCubePoint(const Vector3& p) const
    {
        const Box2 rect = cube.CubeRect();
        const double side = rect.halfExtents.x * 2.0;
        const Vector2 local = WindowPixel(cube.CubeCamera(), p, side, side);
        return rect.Min() + local;
    }
    // Tool y (from the bottom) of a window y.
    int toolY(double windowY) const { return 600 - 1 - static_cast<int>(std::lround(windowY)); }
};

TEST(NavboxTest, HitTestFindsFacesEdgesCornersAndIcons)
{
    NavboxRig rig;
    struct Case {
        const char* name;
        Vector3 cubePoint;
        Navbox::Region region;
    };
    // The camera looks along +y (front): the front face (y = −1) faces it.
    const Case cases[] = {
        {"front face centre", {0, -1, 0}, {0, -1, 0}},
        {"right edge of the front", {0.9, -1, 0}, {1, -1, 0}},
        {"top edge of the front", {0, -1, 0.9}, {0, -1, 1}},
        {"top right corner", {0.9, -1, 0.9}, {1, -1, 1}},
        {"bottom left corner", {-0.9, -1, -0.9}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 p = rig.pixelOfCubePoint(c.cubePoint);
        Navbox::Region region;
        EXPECT_EQ(rig.cube.HitTest(p.x, p.y, region), Navbox::eCube);
        EXPECT_TRUE(region == c.region) << region.i << region.j << region.k;
    }
    Navbox::Region region;
    EXPECT_EQ(rig.cube.HitTest(10, 590, region), Navbox::eNothing);
    const Box2 rect = rig.cube.CubeRect();
    EXPECT_EQ(rig.cube.HitTest(rect.Min().x + 1, rect.Min().y + 1, region), Navbox::eNothing); // beside the cube
    for (Navbox::Hit icon : {Navbox::eHomeIcon, Navbox::eLockIcon, Navbox::eMenuIcon}) {
        const Box2 i = rig.cube.IconRect(icon);
        EXPECT_EQ(rig.cube.HitTest(i.center.x, i.center.y, region), icon);
    }
    // Top right of the view by default; bottom left when asked.
    EXPECT_GT(rect.center.x, 400);
    EXPECT_LT(rect.center.y, 300);
    rig.cube.Parameters().location = NavboxParameters::BottomLeft;
    EXPECT_LT(rig.cube.CubeRect().center.x, 400);
    EXPECT_GT(rig.cube.CubeRect().center.y, 300);
    EXPECT_LT(rig.cube.IconRect(Navbox::eHomeIcon).Max().y, 600);
}

TEST(NavboxTest, ClickingARegionLandsExactlyOnItsStandardView)
{
    struct Case {
        const char* name;
        Vector3 cubePoint;
        Vector3 direction, up;
    };
    const Case cases[] = {
        {"right face", {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"top face", {0, 0, 1}, {0, 0, -1}, {0, 1, 0}},
        {"front right top corner", {0.9, -0.9, 1}, Vector3(-1, 1, -1).Normalized(), {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavboxRig rig;
        rig.cube.Parameters().fitToView = false;
        // Seen from the front-right-top, so that the right and top faces show.
        CameraParameters start = rig.ops.GetCameraParameters();
        start.position = Vector3(10, -10, 10);
        rig.ops.ApplyCameraParameters(start);
        const Vector2 p = rig.pixelOfCubePoint(c.cubePoint);
        EXPECT_TRUE(rig.cube.OnLeftMouseDown(static_cast<int>(p.x), rig.toolY(p.y)));
        EXPECT_TRUE(rig.cube.OnLeftMouseUp(static_cast<int>(p.x), rig.toolY(p.y)));
        ASSERT_TRUE(rig.ops.IsShotActive());
        rig.ops.Finish();
        const CameraParameters& end = rig.ops.GetCameraParameters();
        ExpectNear(end.Direction(), c.direction, 1e-12);
        ExpectNear(end.up, c.up, 1e-12);
        EXPECT_NEAR(end.TargetDistance(), start.TargetDistance(), 1e-9);
        const bool onAxis = std::fabs(c.direction.x) + std::fabs(c.direction.y) + std::fabs(c.direction.z) == 1.0;
        EXPECT_EQ(rig.cube.ViewOnPrincipalAxis(), onAxis);
    }
}

TEST(NavboxTest, FittingFramesTheSceneSphere)
{
    NavboxRig rig;
    ApplicationParameters& app = rig.ops.GetApplicationParameters();
    app.fitMode = 0;
    app.sceneCenter = Vector3(1, 2, 3);
    app.sceneRadius = 2.0;
    CameraParameters view;
    ASSERT_TRUE(rig.cube.StandardView({0, -1, 0}, view));
    ExpectNear(view.target, Vector3(1, 2, 3), 0.0);
    ExpectNear(view.Direction(), Vector3(0, 1, 0), 1e-12);
    EXPECT_NEAR(view.TargetDistance(), 2.0 / std::sin(22.5 * Math::DEG_TO_RAD), 1e-9);
    EXPECT_FALSE(rig.cube.StandardView({0, 0, 0}, view));
}

TEST(NavboxTest, DraggingOrbitsAndSnapsToTheNearestView)
{
    NavboxRig rig;
    rig.cube.Parameters().fitToView = false;
    const Vector2 p = rig.pixelOfCubePoint({0, -1, 0});
    const int x = static_cast<int>(p.x), y = rig.toolY(p.y);
    ASSERT_TRUE(rig.cube.OnLeftMouseDown(x, y));
    EXPECT_TRUE(rig.cube.OnMouseMove(x + 150, y)); // an eighth of a turn and more
    EXPECT_TRUE(rig.ops.IsOperationActive());
    EXPECT_GT(std::fabs(rig.ops.GetCameraParameters().Direction().x), 0.5);
    EXPECT_TRUE(rig.cube.OnLeftMouseUp(x + 150, y));
    EXPECT_FALSE(rig.ops.IsOperationActive());
    ASSERT_TRUE(rig.ops.IsShotActive());
    rig.ops.Finish();
    // The snapped view is one of the 26 standard directions.
    const Vector3 d = rig.ops.GetCameraParameters().Direction();
    for (int a = 0; a < 3; ++a) {
        const double v = std::fabs(d[a]);
        EXPECT_TRUE(v < 1e-12 || std::fabs(v - 1.0) < 1e-12 || std::fabs(v - std::sqrt(0.5)) < 1e-12 ||
                    std::fabs(v - std::sqrt(1.0 / 3.0)) < 1e-12)
            << a << " " << v;
    }
}

TEST(NavboxTest, IconsGoHomeLockAndOpenTheMenu)
{
    NavboxRig rig;
    CameraParameters home = FrontCamera();
    home.position = Vector3(3, -4, 5);
    rig.ops.GetApplicationParameters().homeCamera = home;
    auto click = [&rig](Navbox::Hit icon) {
        const Box2 i = rig.cube.IconRect(icon);
        const int x = static_cast<int>(i.center.x), y = rig.toolY(i.center.y);
        return rig.cube.OnLeftMouseDown(x, y) && rig.cube.OnLeftMouseUp(x, y);
    };
    EXPECT_TRUE(click(Navbox::eHomeIcon));
    rig.ops.Finish();
    ExpectNear(rig.ops.GetCameraParameters().position, home.position, 0.0);

    EXPECT_TRUE(click(Navbox::eLockIcon)); // nothing selected: no lock
    EXPECT_FALSE(rig.ops.GetApplicationParameters().selectionLocked);
    rig.ops.selected = true;
    EXPECT_TRUE(click(Navbox::eLockIcon));
    EXPECT_TRUE(rig.ops.GetApplicationParameters().selectionLocked);
    EXPECT_TRUE(click(Navbox::eLockIcon)); // a second click unlocks
    EXPECT_FALSE(rig.ops.GetApplicationParameters().selectionLocked);
    EXPECT_EQ(rig.ops.recalculations, 2);

    EXPECT_TRUE(click(Navbox::eMenuIcon));
    EXPECT_EQ(std::count(rig.renderer.calls.begin(), rig.renderer.calls.end(), "menu 0"), 1);
    // Presses away from the cube are not the cube's.
    EXPECT_FALSE(rig.cube.OnLeftMouseDown(5, 5));
    EXPECT_FALSE(rig.cube.OnLeftMouseUp(5, 5));
}

TEST(NavboxTest, DrawsTheCubeCellsThenTheIcons)
{
    NavboxRig rig;
    EXPECT_TRUE(rig.cube.Draw());
    const auto& calls = rig.renderer.calls;
    ASSERT_EQ(calls.size(), 1u + 54u + 1u + 1u + 3u + 1u);
    EXPECT_EQ(calls.front(), "begin 1");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "geometry"), 54);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "icon2d"), 3);
    EXPECT_EQ(calls[56], "begin 0");
    rig.cube.Parameters().cubeShown = false;
    EXPECT_FALSE(rig.cube.Draw());
    Navbox unready;
    EXPECT_FALSE(unready.Draw());
}

} // namespace
