#pragma once

#include "platform/pivota/Pivota/Math.h"

#include <cstdint>

namespace Pivota {

// The camera record. Angles are half angles of the field of view in
// degrees; readers use the larger of each pair.
struct CameraParameters {
    Vector3 position{0.0, -1.0, 0.0};
    Vector3 target{0.0, 0.0, 0.0};
    Vector3 up{0.0, 0.0, 1.0};
    Vector3 pivot{0.0, 0.0, 0.0};
    double horizontalHalfAngles[2] = {22.5, 22.5};
    double verticalHalfAngles[2] = {22.5, 22.5};
    double orthoWidth = 1.0;
    double orthoHeight = 1.0;
    // 0 perspective, 1 orthographic.
    std::int32_t projection = 0;
    // Perspective with orthographic views on the principal axes.
    bool orthoFaces = false;
    // Size of the view the record was made for, in pixels (0 = unknown).
    double viewportWidth = 0.0;
    double viewportHeight = 0.0;

    double VerticalHalfAngle() const { return std::fmax(verticalHalfAngles[0], verticalHalfAngles[1]); }
    double HorizontalHalfAngle() const { return std::fmax(horizontalHalfAngles[0], horizontalHalfAngles[1]); }
    // The full vertical field of view in degrees: twice the larger half
    // angle, so that a record handed back through a shot keeps its view.
    double GetVerticalFOV() const { return 2.0 * VerticalHalfAngle(); }
    bool IsPerspective() const { return projection == 0; }
    // Unit viewing direction (zero when target and position coincide).
    Vector3 Direction() const { return (target - position).Normalized(); }
    double TargetDistance() const { return (target - position).Length(); }
};

// Equal within 1e-6 (relative to the size of the values for points and
// extents) in every field, with the same projection and face mode.
bool CameraCheckEqual(const CameraParameters& a, const CameraParameters& b);

// The ray through pixel (x, y) of a width × height view, y counted from the
// bottom row, pixel corners at whole numbers. Perspective: from the eye;
// orthographic: from the view plane through the eye, along the view. The
// direction is unit length. False for an empty view or a degenerate camera.
bool GetScreenRay(double x, double y, double width, double height, const CameraParameters& camera, Vector3& origin,
                  Vector3& direction);

// What the application tells the library about its world and view.
struct ApplicationParameters {
    Vector3 worldUp{0.0, 0.0, 1.0};
    Vector3 worldFront{0.0, 1.0, 0.0};
    // 1 fits the scene box, any other value the scene sphere.
    int fitMode = 1;
    double sceneRadius = 1.0;
    Vector3 sceneCenter;
    Box3 sceneBox;
    double globalRadius = 1.0;
    Box3 globalBox;
    Vector3 globalCenter;
    // Axes of orbiting.
    Vector3 orbitUp{0.0, 0.0, 1.0};
    Vector3 orbitFront{0.0, 1.0, 0.0};
    // Orbits keep the camera upright about orbitUp (no roll, the view never
    // passes over the pole).
    unsigned char orbitUpright = 1;
    CameraParameters homeCamera;
    int viewWidth = 1;
    int viewHeight = 1;
    // 1: ConstrainPivotToViewport keeps the pivot in view at the start of
    // each operation.
    int constrainPivot = 0;
    // 1: transitions ease in and out; 0: they run at constant speed.
    int smoothTransitions = 0;
    bool selectionLocked = false;
    int pickWidth = 5;
    int pickHeight = 5;
    // Horizontal orbit drags turn about orbitUp rather than the view's up.
    bool orbitTurntable = true;
    // Orbits turn the view about the eye instead of the pivot.
    bool orbitAboutEye = false;
    // The view direction is locked: orbits only turn about orbitUp.
    bool orbitDirectionLocked = false;
    // Look drags turn the view the way the cursor goes (false: the scene
    // follows the cursor instead).
    bool lookFollowsCursor = true;
};

// A camera animation started by CameraOperations::BeginShot.
class ShotParameters {
public:
    virtual ~ShotParameters() = default;
    virtual const class TransitionShotParameters* AsTransition() const { return nullptr; }
};

// A transition from the current camera to a target camera over a time in
// seconds (0 or less: at once). The first value scales the path: 1.0 ends
// on the target camera.
class TransitionShotParameters : public ShotParameters {
public:
    TransitionShotParameters(const CameraParameters& target, double firstValue, double transitionTime)
        : targetCamera(target), startValue(firstValue), transitionTime(transitionTime)
    {
    }
    const TransitionShotParameters* AsTransition() const override { return this; }

    CameraParameters targetCamera;
    double startValue;
    double transitionTime;
};

} // namespace Pivota
