#include "CameraTestSupport.h"
#include "FakeRenderer.h"

#include "platform/pivota/Pivota/CameraOperations.h"
#include "platform/pivota/Pivota/PivotBall.h"
#include "platform/pivota/Pivota/Renderer.h"
#include "platform/pivota/Pivota/RewindHistory.h"
#include "platform/pivota/Pivota/Tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pivota;
using namespace PivotaTest;

namespace {

class RecordingOperations : public CameraOperations, public OperationObserver {
public:
    RecordingOperations()
    {
        GetApplicationParameters().viewWidth = 800;
        GetApplicationParameters().viewHeight = 600;
        CameraParameters camera = FrontCamera();
        MatchAspect(camera, 800, 600);
        ApplyCameraParameters(camera);
        AddOperationObserver(this);
    }
    std::vector<std::string> calls;
    void OnBeginOperation(int type, const CameraParameters&) override { calls.push_back("begin " + std::to_string(type)); }
    void OnPerformOperation(int type, double, const CameraParameters&) override
    {
        calls.push_back("perform " + std::to_string(type));
    }
    void OnEndOperation(int type) override { calls.push_back("end " + std::to_string(type)); }
};

struct Rig {
    RecordingOperations ops;
    FakeRenderer renderer;
    RewindHistory history;
    PivotBall ball{&ops, &renderer};

    void wire(Tool& tool)
    {
        tool.SetPivota(&ops);
        tool.SetRenderer(&renderer);
        tool.SetRewindHistory(&history);
        tool.SetPivotBall(&ball);
    }
};

TEST(ToolsTest, PanToolFlipsToolCoordinatesBackToTheWindow)
{
    Rig rig;
    PanTool pan;
    rig.wire(pan);
    const Vector3 grabbed(1.0, 0.0, 0.5);
    const Vector2 before = WindowPixel(rig.ops.GetCameraParameters(), grabbed, 800, 600);
    // Tool y counts from the bottom: 599 is the window's top row.
    EXPECT_TRUE(pan.OnMouseDown(100, 599));
    EXPECT_TRUE(pan.IsOperationInProgress());
    EXPECT_TRUE(pan.OnMouseMove(150, 499));
    const Vector2 after = WindowPixel(rig.ops.GetCameraParameters(), grabbed, 800, 600);
    EXPECT_NEAR(after.x - before.x, 50.0, 1e-9);
    EXPECT_NEAR(after.y - before.y, 100.0, 1e-9); // down the window
    EXPECT_TRUE(pan.OnMouseUp(150, 499));
    EXPECT_FALSE(pan.OnMouseUp(150, 499));
    EXPECT_FALSE(pan.OnMouseMove(10, 10));
    EXPECT_EQ(rig.ops.calls, (std::vector<std::string>{"begin 0", "perform 0", "end 0"}));
    EXPECT_EQ(rig.history.Count(), 1u);
}

TEST(ToolsTest, ToolsWithoutCameraOperationsHandleNothing)
{
    PanTool pan;
    OrbitTool orbit;
    MouseWheelZoomTool wheel;
    EXPECT_FALSE(pan.OnMouseDown(1, 1));
    EXPECT_FALSE(orbit.OnMouseDown(1, 1));
    EXPECT_FALSE(wheel.OnMouseWheel(1, 1, 120));
    EXPECT_FALSE(pan.IsOperationInProgress());
}

class LockableOrbit : public OrbitTool {
public:
    void Lock(bool on) { viewDirectionLocked = on; }
};

TEST(ToolsTest, OrbitToolShowsThePivotBallAndRestoresTheSwitches)
{
    Rig rig;
    LockableOrbit orbit;
    rig.wire(orbit);
    rig.ball.Create();
    ApplicationParameters& app = rig.ops.GetApplicationParameters();
    app.orbitTurntable = false;
    app.orbitAboutEye = true;
    EXPECT_TRUE(orbit.OnMouseDown(400, 300));
    EXPECT_TRUE(rig.ball.IsVisible());
    EXPECT_TRUE(app.orbitTurntable);
    EXPECT_FALSE(app.orbitAboutEye);
    // At depth 10 with a 45° field over 600 px, 12 px of radius:
    EXPECT_NEAR(rig.ball.Size(), 12.0 * 20.0 * std::tan(22.5 * Math::DEG_TO_RAD) / 600.0, 1e-12);
    EXPECT_TRUE(orbit.OnMouseMove(800, 300));
    ExpectNear(rig.ops.GetCameraParameters().position, Vector3(0, 10, 0), 1e-9);
    EXPECT_TRUE(orbit.OnMouseUp(800, 300));
    EXPECT_FALSE(rig.ball.IsVisible());
    EXPECT_FALSE(app.orbitTurntable);
    EXPECT_TRUE(app.orbitAboutEye);

    // Locked: vertical drags no longer tilt the view.
    orbit.Lock(true);
    const CameraParameters before = rig.ops.GetCameraParameters();
    orbit.OnMouseDown(400, 300);
    orbit.OnMouseMove(400, 100);
    ExpectNear(rig.ops.GetCameraParameters().position, before.position, 1e-9);
    orbit.OnMouseUp(400, 100);
}

TEST(ToolsTest, DeactivatingEndsADragInProgress)
{
    Rig rig;
    LookTool look;
    rig.wire(look);
    look.OnMouseDown(10, 10);
    look.Deactivate();
    EXPECT_FALSE(look.IsOperationInProgress());
    EXPECT_FALSE(rig.ops.IsOperationActive());
    EXPECT_EQ(rig.ops.calls, (std::vector<std::string>{"begin 2", "end 2"}));
}

TEST(ToolsTest, WheelZoomStepsByNotches)
{
    Rig rig;
    MouseWheelZoomTool wheel;
    rig.wire(wheel);
    EXPECT_TRUE(wheel.OnMouseWheel(0, 0, 120));
    EXPECT_NEAR(rig.ops.GetCameraParameters().TargetDistance(), 8.0, 1e-9);
    EXPECT_FALSE(wheel.OnMouseWheel(0, 0, 0));
    EXPECT_TRUE(wheel.OnMouseWheel(0, 0, -120));
    EXPECT_NEAR(rig.ops.GetCameraParameters().TargetDistance(), 10.0, 1e-9);
    EXPECT_EQ(rig.ops.calls,
              (std::vector<std::string>{"begin 3", "perform 3", "end 3", "begin 3", "perform 3", "end 3"}));
    EXPECT_EQ(rig.history.Count(), 2u);
    CameraParameters back;
    EXPECT_TRUE(rig.history.Rewind(back));
    EXPECT_NEAR(back.TargetDistance(), 8.0, 1e-9);
}

TEST(ToolsTest, PivotBallDrawsSphereThenRingsInTheSceneView)
{
    Rig rig;
    EXPECT_FALSE(rig.ball.Draw()); // not created
    rig.ball.Create();
    EXPECT_FALSE(rig.ball.Draw()); // hidden
    rig.ball.SetVisible(true);
    EXPECT_TRUE(rig.ball.Draw());
    EXPECT_EQ(rig.renderer.calls, (std::vector<std::string>{"begin 2", "icon3d 0", "icon3d 1", "end"}));
    PivotBall orphan(&rig.ops, nullptr);
    EXPECT_FALSE(orphan.Create());
}

TEST(RendererTest, TextureUsesLoadOnceAndReleaseAfterTheLast)
{
    FakeRenderer r;
    r.ApplyTextureUsage(7, true);
    r.ApplyTextureUsage(7, true);
    r.ApplyTextureUsage(7, false);
    EXPECT_EQ(r.TextureUseCount(7), 1);
    r.ApplyTextureUsage(7, false);
    r.ApplyTextureUsage(7, false); // one release too many is ignored
    EXPECT_EQ(r.calls, (std::vector<std::string>{"load 7", "release 7"}));
}

TEST(RendererTest, QueuedCursorChangesKeepOnlyTheLast)
{
    FakeRenderer r;
    r.QueueSetCursorID(true);
    EXPECT_TRUE(r.SetCursorID(3));
    EXPECT_TRUE(r.SetCursorID(5));
    EXPECT_TRUE(r.calls.empty());
    r.QueueSetCursorID(false);
    EXPECT_FALSE(r.SetCursorID(CURSOR_COUNT));
    EXPECT_TRUE(r.SetCursorID(4));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"cursor 5", "cursor 4"}));
}

TEST(RendererTest, SelectionAndMouseoverByPoint)
{
    FakeRenderer r;
    const float left[] = {0, 0, 0, 10, 0, 0, 0, 10, 0};
    const float right[] = {20, 0, 0, 30, 0, 0, 20, 10, 0};
    struct Case {
        int x, y, expected;
    };
    for (const Case& c : {Case{2, 2, 1}, Case{22, 3, 2}, Case{15, 5, -1}, Case{10, 0, 1}}) {
        r.BeginSelection(c.x, c.y);
        r.RenderSelectionGeometry(1, 3, left);
        r.RenderSelectionGeometry(2, 3, right);
        r.EndSelection();
        EXPECT_EQ(r.GetSelection(), c.expected) << c.x << "," << c.y;
    }
    EXPECT_FALSE(r.RenderSelectionGeometry(1, 3, left)); // outside a selection
    r.BeginMouseoverComponent(21, 1);
    r.RenderSelectionGeometry(2, 3, right);
    r.EndMouseoverComponent();
    EXPECT_EQ(r.GetMouseoverComponent(), 2);
}

TEST(RendererTest, ScreenRectQueryTakesTheNearestHit)
{
    FakeRenderer r;
    CameraParameters c = FrontCamera();
    Vector3 hit;
    EXPECT_TRUE(r.QueryScreenRectRaySceneIntersection(Box2(Vector2(400, 300), Vector2(50, 50)), 800, 600, c, hit));
    ExpectNear(hit, Vector3(0, 0, 0), 1e-9); // the centre ray is the shortest
    c.target = Vector3(0, -20, 0); // looking away from the plane
    EXPECT_FALSE(r.QueryScreenRectRaySceneIntersection(Box2(Vector2(400, 300), Vector2(50, 50)), 800, 600, c, hit));
}

} // namespace
