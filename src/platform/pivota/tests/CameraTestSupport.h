#pragma once

#include "platform/pivota/Pivota/Camera.h"

#include <gtest/gtest.h>

namespace PivotaTest {

using Pivota::CameraParameters;
using Pivota::Vector3;

// The window pixel (x right, y down from the top) where a camera shows a
// world point, by projecting it onto the view plane.
inline Pivota::Vector2 WindowPixel(const CameraParameters& c, const Vector3& p, double width, double height)
{
    const Vector3 d = c.Direction();
    const Vector3 r = d.Cross(c.up).Normalized();
    const Vector3 u = r.Cross(d).Normalized();
    const Vector3 v = p - c.position;
    double sx, sy;
    if (c.projection == 1) {
        sx = v.Dot(r) / c.orthoWidth;
        sy = v.Dot(u) / c.orthoHeight;
    } else {
        const double depth = v.Dot(d);
        sx = v.Dot(r) / (depth * 2.0 * std::tan(c.HorizontalHalfAngle() * Pivota::Math::DEG_TO_RAD));
        sy = v.Dot(u) / (depth * 2.0 * std::tan(c.VerticalHalfAngle() * Pivota::Math::DEG_TO_RAD));
    }
    return {(sx + 0.5) * width, height - (sy + 0.5) * height};
}

inline void ExpectNear(const Vector3& a, const Vector3& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A camera 10 units in front of the origin along −y, looking at it, z up,
// with the pivot at the target.
inline CameraParameters FrontCamera()
{
    CameraParameters c;
    c.position = Vector3(0, -10, 0);
    c.target = Vector3(0, 0, 0);
    c.pivot = c.target;
    c.up = Vector3(0, 0, 1);
    return c;
}

// Sets the horizontal half angles so that pixels are square in a
// width × height view.
inline void MatchAspect(CameraParameters& c, double width, double height)
{
    const double h = std::atan(std::tan(c.VerticalHalfAngle() * Pivota::Math::DEG_TO_RAD) * width / height);
    c.horizontalHalfAngles[0] = c.horizontalHalfAngles[1] = h * Pivota::Math::RAD_TO_DEG;
}

} // namespace PivotaTest
