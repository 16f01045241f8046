#include "platform/pivota/Pivota/Camera.h"

#include <algorithm>

namespace Pivota {

namespace {
constexpr double kTolerance = 1e-6;

bool near(double a, double b, double scale) { return std::fabs(a - b) <= kTolerance * std::max(1.0, scale); }

bool nearVectors(const Vector3& a, const Vector3& b)
{
    const double scale = std::max(a.Length(), b.Length());
    return near(a.x, b.x, scale) && near(a.y, b.y, scale) && near(a.z, b.z, scale);
}
} // namespace

bool CameraCheckEqual(const CameraParameters& a, const CameraParameters& b)
{
    if (a.projection != b.projection || a.orthoFaces != b.orthoFaces) return false;
    if (!nearVectors(a.position, b.position) || !nearVectors(a.target, b.target) || !nearVectors(a.up, b.up) ||
        !nearVectors(a.pivot, b.pivot))
        return false;
    for (int i = 0; i < 2; ++i)
        if (!near(a.horizontalHalfAngles[i], b.horizontalHalfAngles[i], 1.0) ||
            !near(a.verticalHalfAngles[i], b.verticalHalfAngles[i], 1.0))
            return false;
    return near(a.orthoWidth, b.orthoWidth, std::max(a.orthoWidth, b.orthoWidth)) &&
           near(a.orthoHeight, b.orthoHeight, std::max(a.orthoHeight, b.orthoHeight));
}

bool GetScreenRay(double x, double y, double width, double height, const CameraParameters& camera, Vector3& origin,
                  Vector3& direction)
{
    if (width <= 0.0 || height <= 0.0) return false;
    const Vector3 d = camera.Direction();
    const Vector3 right = d.Cross(camera.up).Normalized();
    const Vector3 up = right.Cross(d).Normalized();
    if (d.IsZero() || right.IsZero()) return false;
    const double sx = x / width - 0.5;
    const double sy = y / height - 0.5;
    if (camera.projection == 1) {
        origin = camera.position + right * (sx * camera.orthoWidth) + up * (sy * camera.orthoHeight);
        direction = d;
        return true;
    }
    const double tanH = std::tan(camera.HorizontalHalfAngle() * Math::DEG_TO_RAD);
    const double tanV = std::tan(camera.VerticalHalfAngle() * Math::DEG_TO_RAD);
    origin = camera.position;
    direction = (d + right * (2.0 * sx * tanH) + up * (2.0 * sy * tanV)).Normalized();
    return true;
}

} // namespace Pivota
