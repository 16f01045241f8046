#include "platform/pivota/Pivota/CameraMoves.h"

#include <algorithm>
#include <cmath>

namespace Pivota::CameraMoves {

namespace {
// A unit vector perpendicular to v.
Vector3 anyPerpendicular(const Vector3& v)
{
    const Vector3 axis = std::fabs(v.x) < 0.9 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return v.Cross(axis).Normalized();
}

// up made perpendicular to the view direction d (both unit); a parallel up
// is replaced by any perpendicular.
Vector3 orthogonalUp(const Vector3& up, const Vector3& d)
{
    Vector3 u = up - d * up.Dot(d);
    if (u.Normalize() <= 1e-9) u = anyPerpendicular(d);
    return u;
}

CameraParameters rotateAbout(const CameraParameters& start, const Vector3& center, const Vector3& axis, double angle)
{
    CameraParameters out = start;
    if (angle == 0.0 || axis.IsZero()) return out;
    out.position = center + Rotate(start.position - center, axis, angle);
    out.target = center + Rotate(start.target - center, axis, angle);
    out.up = Rotate(start.up, axis, angle).Normalized();
    return out;
}

// Turns unit a towards unit b by the fraction s of the angle between them.
Vector3 slerp(const Vector3& a, const Vector3& b, double s)
{
    const double c = std::clamp(a.Dot(b), -1.0, 1.0);
    const double angle = std::acos(c);
    if (angle < 1e-12) return b;
    Vector3 axis = a.Cross(b);
    if (axis.Normalize() <= 1e-12) axis = anyPerpendicular(a);
    return Rotate(a, axis, angle * s).Normalized();
}

double lerp(double a, double b, double s) { return a + (b - a) * s; }
} // namespace

Vector3 Rotate(const Vector3& v, const Vector3& axis, double angle)
{
    const Vector3 k = axis.Normalized();
    const double c = std::cos(angle), s = std::sin(angle);
    return v * c + k.Cross(v) * s + k * (k.Dot(v) * (1.0 - c));
}

CameraParameters Orbit(const CameraParameters& start, double dx, double dy, const ApplicationParameters& app)
{
    const double width = std::max(1, app.viewWidth), height = std::max(1, app.viewHeight);
    const Vector3 center = app.orbitAboutEye ? start.position : start.pivot;
    Vector3 upAxis = (app.orbitTurntable || app.orbitUpright || app.orbitDirectionLocked) ? app.orbitUp : start.up;
    if (upAxis.Normalize() <= 1e-12) upAxis = start.up.Normalized();

    const double yaw = -2.0 * Math::PI * dx / width;
    CameraParameters out = rotateAbout(start, center, upAxis, yaw);
    if (app.orbitDirectionLocked) return out;

    double pitch = -Math::PI * dy / height;
    const Vector3 d = out.Direction();
    const Vector3 right = d.Cross(out.up).Normalized();
    if (app.orbitUpright) {
        // Keep the view between 1° and 179° from the up axis; turning about
        // the right axis by pitch takes the view's angle from up to
        // fromUp − pitch.
        const double fromUp = std::acos(std::clamp(d.Dot(upAxis), -1.0, 1.0));
        const double limit = Math::DEG_TO_RAD;
        pitch = std::clamp(pitch, fromUp - (Math::PI - limit), fromUp - limit);
    }
    out = rotateAbout(out, center, right, pitch);
    if (app.orbitUpright) out.up = orthogonalUp(upAxis, out.Direction());
    return out;
}

CameraParameters Pan(const CameraParameters& start, double dx, double dy, const ApplicationParameters& app)
{
    const double height = std::max(1, app.viewHeight);
    const Vector3 d = start.Direction();
    const Vector3 right = d.Cross(start.up).Normalized();
    const Vector3 up = right.Cross(d).Normalized();
    double perPixel;
    if (start.projection == 1) {
        perPixel = start.orthoHeight / height;
    } else {
        double depth = (start.pivot - start.position).Dot(d);
        if (depth <= 0.0) depth = start.TargetDistance();
        perPixel = 2.0 * depth * std::tan(start.VerticalHalfAngle() * Math::DEG_TO_RAD) / height;
    }
    const Vector3 offset = right * (-dx * perPixel) + up * (dy * perPixel);
    CameraParameters out = start;
    out.position += offset;
    out.target += offset;
    out.pivot += offset;
    return out;
}

CameraParameters Look(const CameraParameters& start, double dx, double dy, const ApplicationParameters& app)
{
    const double width = std::max(1, app.viewWidth), height = std::max(1, app.viewHeight);
    const double sign = app.lookFollowsCursor ? 1.0 : -1.0;
    Vector3 upAxis = app.worldUp.Normalized();
    if (upAxis.IsZero()) upAxis = start.up.Normalized();
    CameraParameters out = rotateAbout(start, start.position, upAxis, -sign * Math::PI * dx / width);
    const Vector3 right = out.Direction().Cross(out.up).Normalized();
    return rotateAbout(out, out.position, right, -sign * 0.5 * Math::PI * dy / height);
}

double DragZoomFactor(double dy, double viewHeight) { return std::pow(4.0, dy / std::max(1.0, viewHeight)); }

double WheelZoomFactor(int delta) { return std::pow(0.8, delta / 120.0); }

CameraParameters Zoom(const CameraParameters& start, double factor)
{
    CameraParameters out = start;
    if (!(factor > 0.0) || !std::isfinite(factor)) return out;
    if (start.projection == 1) {
        out.orthoWidth *= factor;
        out.orthoHeight *= factor;
        return out;
    }
    const double distance = std::max(start.TargetDistance() * factor, 1e-9);
    out.position = start.target - start.Direction() * distance;
    return out;
}

CameraParameters Interpolate(const CameraParameters& a, const CameraParameters& b, double s)
{
    if (s >= 1.0) return b;
    if (s <= 0.0) return a;
    CameraParameters out = b;
    out.target = a.target + (b.target - a.target) * s;
    out.pivot = a.pivot + (b.pivot - a.pivot) * s;
    const Vector3 da = a.position - a.target, db = b.position - b.target;
    const double distance = lerp(da.Length(), db.Length(), s);
    Vector3 back = slerp(da.Normalized(), db.Normalized(), s);
    if (back.IsZero()) back = da.IsZero() ? db.Normalized() : da.Normalized();
    out.position = out.target + back * distance;
    out.up = slerp(a.up.Normalized(), b.up.Normalized(), s);
    for (int i = 0; i < 2; ++i) {
        out.horizontalHalfAngles[i] = lerp(a.horizontalHalfAngles[i], b.horizontalHalfAngles[i], s);
        out.verticalHalfAngles[i] = lerp(a.verticalHalfAngles[i], b.verticalHalfAngles[i], s);
    }
    out.orthoWidth = lerp(a.orthoWidth, b.orthoWidth, s);
    out.orthoHeight = lerp(a.orthoHeight, b.orthoHeight, s);
    out.projection = a.projection;
    out.orthoFaces = a.orthoFaces;
    return out;
}

namespace {
// The camera frame for a view direction; false for a zero direction.
bool viewFrame(const Vector3& direction, const Vector3& upHint, Vector3& d, Vector3& right, Vector3& up)
{
    d = direction.Normalized();
    if (d.IsZero()) return false;
    up = orthogonalUp(upHint.Normalized(), d);
    right = d.Cross(up).Normalized();
    return true;
}

double orthoAspect(const CameraParameters& camera)
{
    return camera.orthoHeight > 0.0 && camera.orthoWidth > 0.0 ? camera.orthoWidth / camera.orthoHeight : 1.0;
}

void place(CameraParameters& camera, const Vector3& center, const Vector3& d, const Vector3& up, double distance)
{
    camera.target = center;
    camera.pivot = center;
    camera.position = center - d * distance;
    camera.up = up;
}
} // namespace

bool FitSphere(const Vector3& center, double radius, const Vector3& direction, const Vector3& upHint,
               CameraParameters& camera)
{
    Vector3 d, right, up;
    if (!(radius > 0.0) || !std::isfinite(radius) || !viewFrame(direction, upHint, d, right, up)) return false;
    if (camera.projection == 1) {
        const double aspect = orthoAspect(camera);
        camera.orthoHeight = 2.0 * radius * std::max(1.0, 1.0 / aspect);
        camera.orthoWidth = camera.orthoHeight * aspect;
        place(camera, center, d, up, 2.0 * radius);
        return true;
    }
    const double half = std::min(camera.VerticalHalfAngle(), camera.HorizontalHalfAngle()) * Math::DEG_TO_RAD;
    if (!(half > 0.0)) return false;
    place(camera, center, d, up, radius / std::sin(half));
    return true;
}

bool FitBox(const Vector3& center, const Box3& box, const Vector3& direction, const Vector3& upHint,
            CameraParameters& camera)
{
    Vector3 d, right, up;
    if (box.IsEmpty() || !viewFrame(direction, upHint, d, right, up)) return false;
    const Box3 placed(center, box.size);
    if (camera.projection == 1) {
        double halfW = 0.0, halfH = 0.0, depth = 0.0;
        for (int i = 0; i < 8; ++i) {
            const Vector3 o = placed.Corner(i) - center;
            halfW = std::max(halfW, std::fabs(o.Dot(right)));
            halfH = std::max(halfH, std::fabs(o.Dot(up)));
            depth = std::max(depth, std::fabs(o.Dot(d)));
        }
        const double aspect = orthoAspect(camera);
        camera.orthoHeight = std::max(2.0 * halfH, 2.0 * halfW / aspect);
        if (!(camera.orthoHeight > 0.0)) camera.orthoHeight = 1.0;
        camera.orthoWidth = camera.orthoHeight * aspect;
        place(camera, center, d, up, 2.0 * depth + 1.0);
        return true;
    }
    const double tanH = std::tan(camera.HorizontalHalfAngle() * Math::DEG_TO_RAD);
    const double tanV = std::tan(camera.VerticalHalfAngle() * Math::DEG_TO_RAD);
    if (!(tanH > 0.0) || !(tanV > 0.0)) return false;
    double distance = 0.0;
    for (int i = 0; i < 8; ++i) {
        const Vector3 o = placed.Corner(i) - center;
        const double ahead = -o.Dot(d); // corners nearer the eye need more room
        distance = std::max(distance, ahead + std::fabs(o.Dot(right)) / tanH);
        distance = std::max(distance, ahead + std::fabs(o.Dot(up)) / tanV);
    }
    if (!(distance > 0.0)) distance = 1.0;
    place(camera, center, d, up, distance);
    return true;
}

} // namespace Pivota::CameraMoves
