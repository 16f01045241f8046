#pragma once

#include "platform/pivota/Pivota/Camera.h"

// The camera moves of the navigation library as pure functions of a start
// camera and the total drag since the operation began (window pixels, y
// down), so that each update of a drag starts again from the same camera.
namespace Pivota::CameraMoves {

// Rotation of v about a unit axis by an angle in radians (right-handed).
Vector3 Rotate(const Vector3& v, const Vector3& axis, double angle);

// Orbit about the pivot: a drag across the whole view width turns the
// camera once round the orbit axis, a drag over the whole height by half a
// turn about the view's right axis. See ApplicationParameters for the
// switches read.
CameraParameters Orbit(const CameraParameters& start, double dx, double dy, const ApplicationParameters& app);
// Pan: the camera slides in its view plane so that points at the depth of
// the pivot follow the cursor.
CameraParameters Pan(const CameraParameters& start, double dx, double dy, const ApplicationParameters& app);
// Look: the view turns about the eye (half a turn per view width).
CameraParameters Look(const CameraParameters& start, double dx, double dy, const ApplicationParameters& app);
// Zoom by a factor (below 1 closer): the eye moves along the view towards
// the target; an orthographic camera scales its extents instead.
CameraParameters Zoom(const CameraParameters& start, double factor);
// The zoom factor of a vertical drag: dragging up by the view height zooms
// in four times.
double DragZoomFactor(double dy, double viewHeight);
// The zoom factor of wheel turns (120 per notch, positive forward = in).
double WheelZoomFactor(int delta);

// The camera at fraction s (0..1) from a to b: target, pivot, distance,
// angles and extents interpolate linearly, the view direction and up turn
// on great circles. s ≥ 1 answers b exactly.
CameraParameters Interpolate(const CameraParameters& a, const CameraParameters& b, double s);

// A camera looking along direction at a sphere so that it fills the
// narrower field of view (or the orthographic extents). The camera's
// angles and projection are kept. False for a non-positive radius, a zero
// direction or a zero field of view.
bool FitSphere(const Vector3& center, double radius, const Vector3& direction, const Vector3& up,
               CameraParameters& camera);
// The same for a box (centre and full side lengths), framing its eight
// corners tightly. False for an empty box.
bool FitBox(const Vector3& center, const Box3& box, const Vector3& direction, const Vector3& up,
            CameraParameters& camera);

} // namespace Pivota::CameraMoves
