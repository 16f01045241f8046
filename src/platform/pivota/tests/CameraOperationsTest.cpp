#include "CameraTestSupport.h"

#include "platform/pivota/Pivota/CameraMoves.h"
#include "platform/pivota/Pivota/CameraOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pivota;
using namespace PivotaTest;

namespace {

// Camera operations on a hand-driven clock that count their hooks.
class ClockedOperations : public CameraOperations {
public:
    ClockedOperations()
    {
        GetApplicationParameters().viewWidth = 800;
        GetApplicationParameters().viewHeight = 600;
        ApplyCameraParameters(FrontCamera());
    }
    double now = 100.0;
    int updates = 0, shotsBegun = 0, shotsEnded = 0;
    double CurrentTime() const override { return now; }
    void RequestApplicationUpdate() override { ++updates; }
    void OnBeginShot(const ShotParameters&) override { ++shotsBegun; }
    void OnEndShot(const ShotParameters&) override { ++shotsEnded; }
};

class RecordingObserver : public OperationObserver {
public:
    std::vector<std::string> calls;
    void OnBeginOperation(int type, const CameraParameters&) override { calls.push_back("begin " + std::to_string(type)); }
    void OnPerformOperation(int type, double, const CameraParameters&) override
    {
        calls.push_back("perform " + std::to_string(type));
    }
    void OnEndOperation(int type) override { calls.push_back("end " + std::to_string(type)); }
};

CameraParameters sideCamera()
{
    CameraParameters c;
    c.position = Vector3(7.25, 3.5, 2.125);
    c.target = Vector3(1.0 / 3.0, 0.1, -0.7);
    c.pivot = Vector3(0.2, 0.3, 0.4);
    c.up = Vector3(0.1, 0.2, 0.9).Normalized();
    c.verticalHalfAngles[0] = c.verticalHalfAngles[1] = 17.3;
    c.horizontalHalfAngles[0] = c.horizontalHalfAngles[1] = 21.9;
    c.orthoWidth = 3.7;
    c.orthoHeight = 2.9;
    return c;
}

void expectSameCamera(const CameraParameters& a, const CameraParameters& b)
{
    EXPECT_TRUE(a.position == b.position);
    EXPECT_TRUE(a.target == b.target);
    EXPECT_TRUE(a.up == b.up);
    EXPECT_TRUE(a.pivot == b.pivot);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.verticalHalfAngles[i], b.verticalHalfAngles[i]);
        EXPECT_EQ(a.horizontalHalfAngles[i], b.horizontalHalfAngles[i]);
    }
    EXPECT_EQ(a.orthoWidth, b.orthoWidth);
    EXPECT_EQ(a.orthoHeight, b.orthoHeight);
    EXPECT_EQ(a.projection, b.projection);
}

TEST(CameraOperationsTest, TransitionEndsExactlyOnItsTarget)
{
    for (int smooth : {0, 1}) {
        SCOPED_TRACE(smooth);
        ClockedOperations ops;
        ops.GetApplicationParameters().smoothTransitions = smooth;
        const CameraParameters target = sideCamera();
        ops.BeginShot(TransitionShotParameters(target, 1.0, 0.5));
        EXPECT_TRUE(ops.IsShotActive());
        ASSERT_NE(ops.GetActiveShot()->AsTransition(), nullptr);
        EXPECT_EQ(ops.shotsBegun, 1);

        ops.now = 100.125; // a quarter of the way: eased paths lag behind
        EXPECT_TRUE(ops.PerformOperations());
        const double quarter = smooth ? 0.15625 : 0.25;
        const double startAngle = FrontCamera().VerticalHalfAngle();
        EXPECT_NEAR(ops.GetCameraParameters().VerticalHalfAngle(), startAngle + (17.3 - startAngle) * quarter, 1e-9);
        EXPECT_TRUE(ops.IsShotActive());

        ops.now = 100.5 + 1e-3; // past the end: exactly the target
        EXPECT_TRUE(ops.PerformOperations());
        expectSameCamera(ops.GetCameraParameters(), target);
        EXPECT_FALSE(ops.IsShotActive());
        EXPECT_EQ(ops.shotsEnded, 1);
        EXPECT_FALSE(ops.PerformOperations());
        EXPECT_EQ(ops.updates, 2);
    }
}

TEST(CameraOperationsTest, TransitionsWithoutTimeLandAtOnce)
{
    for (double time : {0.0, -1.0}) {
        ClockedOperations ops;
        ops.BeginShot(TransitionShotParameters(sideCamera(), 1.0, time));
        EXPECT_FALSE(ops.IsShotActive());
        expectSameCamera(ops.GetCameraParameters(), sideCamera());
        EXPECT_EQ(ops.shotsBegun, 1);
        EXPECT_EQ(ops.shotsEnded, 1);
    }
}

TEST(CameraOperationsTest, ANewShotOrADragStopsTheRunningShotWhereItIs)
{
    ClockedOperations ops;
    ops.BeginShot(TransitionShotParameters(sideCamera(), 1.0, 1.0));
    ops.now += 0.5;
    ops.PerformOperations();
    const CameraParameters halfway = ops.GetCameraParameters();
    ops.BeginOperation(CameraOperations::eOrbit, 10, 10);
    EXPECT_FALSE(ops.IsShotActive());
    EXPECT_EQ(ops.shotsEnded, 1);
    expectSameCamera(ops.GetCameraParameters(), halfway);
    ops.EndOperation(CameraOperations::eOrbit);

    ops.BeginShot(TransitionShotParameters(FrontCamera(), 1.0, 1.0));
    ops.BeginShot(TransitionShotParameters(sideCamera(), 1.0, 1.0));
    EXPECT_EQ(ops.shotsBegun, 3);
    EXPECT_EQ(ops.shotsEnded, 2);
    ops.now += 2.0;
    ops.PerformOperations();
    expectSameCamera(ops.GetCameraParameters(), sideCamera());
}

TEST(CameraOperationsTest, DragsMoveFromTheStartCameraAndNotifyObservers)
{
    ClockedOperations ops;
    RecordingObserver observer;
    ops.AddOperationObserver(&observer);
    ops.AddOperationObserver(&observer); // once only
    ops.BeginOperation(CameraOperations::eOrbit, 100, 100);
    ops.UpdateOperationParams(300, 100, CameraOperations::eOrbit);
    ops.UpdateOperationParams(500, 100, CameraOperations::eOrbit);
    ops.UpdateOperationParams(500, 100, CameraOperations::ePan); // not the running type
    // The whole drag (400 px = half a turn) counts, not the sum of steps.
    ExpectNear(ops.GetCameraParameters().position, Vector3(0, 10, 0), 1e-9);
    ops.EndOperation(CameraOperations::ePan);
    EXPECT_TRUE(ops.IsOperationActive());
    ops.EndOperation(CameraOperations::eOrbit);
    EXPECT_FALSE(ops.IsOperationActive());
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"begin 1", "perform 1", "perform 1", "end 1"}));
    ops.RemoveOperationObserver(&observer);
    ops.StepOperation(CameraOperations::eZoom, FrontCamera(), 0.8);
    EXPECT_EQ(observer.calls.size(), 4u);
}

TEST(CameraOperationsTest, ZoomDragScalesTheDistance)
{
    ClockedOperations ops;
    ops.BeginOperation(CameraOperations::eZoom, 0, 600);
    ops.UpdateOperationParams(0, 300, CameraOperations::eZoom); // up by half the height
    EXPECT_NEAR(ops.GetCameraParameters().TargetDistance(), 5.0, 1e-9);
    ops.EndOperation(CameraOperations::eZoom);
}

TEST(CameraOperationsTest, PivotIsKeptInsideTheView)
{
    struct Case {
        const char* name;
        Vector3 pivot;
        bool moves;
        Vector3 expected;
    };
    const Case cases[] = {
        {"inside stays", {1, 0, 1}, false, {1, 0, 1}},
        {"behind the eye goes to the target", {0, -20, 0}, true, {0, 0, 0}},
        {"outside the side goes onto the axis", {50, 0, 0}, true, {0, 0, 0}},
        {"outside above at another depth", {0, 5, 40}, true, {0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockedOperations ops;
        CameraParameters camera = FrontCamera();
        camera.pivot = c.pivot;
        ops.ApplyCameraParameters(camera);
        EXPECT_EQ(ops.ConstrainPivotToViewport(), c.moves);
        ExpectNear(ops.GetCameraParameters().pivot, c.expected, 1e-12);
    }
}

TEST(CameraOperationsTest, FailedFitsLeaveTheCameraAlone)
{
    ClockedOperations ops;
    CameraParameters out = sideCamera();
    EXPECT_FALSE(ops.FitBoundingBoxToView(Vector3(), Box3(), Vector3(1, 0, 0), Vector3(0, 0, 1), out));
    EXPECT_FALSE(ops.FitBoundingSphereToView(Vector3(), -1.0, Vector3(1, 0, 0), Vector3(0, 0, 1), out));
    expectSameCamera(out, sideCamera());
    EXPECT_TRUE(ops.FitBoundingSphereToView(Vector3(), 1.0, Vector3(1, 0, 0), Vector3(0, 0, 1), out));
    ExpectNear(out.target, Vector3(), 0.0);
}

} // namespace
