#include "common/objects/Circle3.h"
#include "common/objects/Matrix4.h"
#include "common/objects/Plane3.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::Objects;

using V3d = Vector3<double>;
using V3f = Vector3<float>;

TEST(Circle3, AxesAreBuiltFromTheNormal)
{
    struct Case { V3d normal, minor, major; };
    for (auto c : {Case{{0, 0, 1}, {1, 0, 0}, {0, -1, 0}}, Case{{0, 0, 2}, {1, 0, 0}, {0, -1, 0}},
                   Case{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}) {
        Circle3<double> circle(V3d(0, 0, 0), c.normal, 2);
        EXPECT_TRUE(circle.minorAxis() == c.minor) << c.normal.x << c.normal.z;
        EXPECT_TRUE(circle.majorAxis() == c.major) << c.normal.x << c.normal.z;
        EXPECT_TRUE(circle.normal() == -c.normal.normalize()) << "the stored sense is the opposite one";
        EXPECT_EQ(circle.radius(), 2);
        EXPECT_EQ(circle.minorAxisRadius(), 2);
    }
    Circle3<float> zeroNormal(V3f(0, 0, 0), V3f(0, 0, 0), 1);
    EXPECT_TRUE(std::isnan(zeroNormal.minorAxis().x)) << "a zero normal gives axes that are not numbers";
}

TEST(Circle3, ClosestRimPointToAPlane)
{
    Circle3<double> circle(V3d(0, 0, 0), V3d(0, 0, 1), 2);
    struct Case { V3d planeNormal, expected; };
    for (auto c : {Case{{0, 0, 1}, {2, 0, 0}}, Case{{0.6, 0.8, 0}, {1.2, 1.6, 0}}, Case{{-0.6, -0.8, 0}, {1.2, 1.6, 0}},
                   Case{{-0.6, 0.8, 0}, {1.2, -1.6, 0}}, Case{{0, 1, 0}, {0, 2, 0}}}) {
        Plane3<double> plane(V3d(5, 5, 5), c.planeNormal);
        const V3d p = circle.closestPointTo(plane);
        EXPECT_TRUE(p.isEqualTo(c.expected, 1e-9)) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(Ellipse, ConstructionNormalisesAxesOnly)
{
    Ellipse2<double> e(Vector2<double>(1, 1), Vector2<double>(2, 0), Vector2<double>(0, 0.5), 1, 3);
    EXPECT_TRUE(e.majorAxis() == Vector2<double>(1, 0));
    EXPECT_TRUE(e.minorAxis() == Vector2<double>(0, 1));
    EXPECT_EQ(e.majorAxisRadius(), 1);
    EXPECT_EQ(e.minorAxisRadius(), 3);
    Ellipse3<float> e3(V3f(0, 0, 0), V3f(0, 3, 0), V3f(4, 0, 0), 2, 1);
    EXPECT_TRUE(e3.normal() == V3f(0, 0, 1)); // minor × major
    EXPECT_EQ(Ellipse3<float>().majorAxisRadius(), 0.0f);
}

TEST(Circle3, PerspectiveImageOfAFacingCircleIsACircle)
{
    Circle3<double> circle(V3d(2, 1, 10), V3d(0, 0, 1), 3);
    const Ellipse2<double> image = circle.perspectiveProject(Matrix4<double>(), 5);
    EXPECT_NEAR(image.center().x, 1.0, 1e-9);
    EXPECT_NEAR(image.center().y, 0.5, 1e-9);
    EXPECT_NEAR(image.majorAxisRadius(), 1.5, 1e-9);
    EXPECT_NEAR(image.minorAxisRadius(), 1.5, 1e-9);
}

TEST(Circle3, PerspectiveImageContainsTheProjectedRim)
{
    struct Case { V3d center, normal; double radius; Matrix4<double> view; };
    const Case cases[] = {
        {{1, 0.5, 10}, {0.3, 0.2, 1}, 2, Matrix4<double>()},
        {{0, 0, 0}, {1, 1, 0}, 1, Matrix4<double>::Translation(V3d(0.5, -0.3, 8))},
        {{0, 0, 0}, {0, 1, 0.2}, 1.5, Matrix4<double>::Translation(V3d(0, 0, 12)) *
                                            Matrix4<double>::Rotation(V3d(1, 0, 0), 0.4)},
    };
    const double f = 2;
    for (const auto& c : cases) {
        Circle3<double> circle(c.center, c.normal, c.radius);
        const Ellipse2<double> image = circle.perspectiveProject(c.view, f);
        ASSERT_GE(image.majorAxisRadius(), image.minorAxisRadius());
        for (int k = 0; k < 12; ++k) {
            const double t = k * M_PI / 6;
            const V3d rim = circle.center() + circle.majorAxis() * (c.radius * std::cos(t)) +
                            circle.minorAxis() * (c.radius * std::sin(t));
            const V3d v = c.view.TransformPoint(rim);
            const Vector2<double> q(v.x * f / v.z, v.y * f / v.z);
            const Vector2<double> d = q - image.center();
            const double u = (d.x * image.majorAxis().x + d.y * image.majorAxis().y) / image.majorAxisRadius();
            const double w = (d.x * image.minorAxis().x + d.y * image.minorAxis().y) / image.minorAxisRadius();
            EXPECT_NEAR(u * u + w * w, 1.0, 1e-6) << "rim point " << k;
        }
    }
}
