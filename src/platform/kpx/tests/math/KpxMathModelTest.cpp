#include "platform/kpx/Kpx/Objects/BoundedPlane.h"
#include "platform/kpx/Kpx/Objects/Circle.h"
#include "platform/kpx/Kpx/Objects/LineSegment.h"
#include "platform/kpx/Kpx/Objects/Polyline.h"
#include "platform/kpx/Kpx/Objects/Sphere.h"
#include "platform/kpx/Kpx/Objects/Torus.h"
#include "platform/kpx/Kpx/Objects/TruncatedCone.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kpx;
using namespace Kpx::Objects;

struct ModelBoxCase {
    const char* name;
    std::shared_ptr<MathModel<float>> model;
    SBox3 expected;
};

TEST(MathModels, DefaultShapesAndTheirBoxes)
{
    const ModelBoxCase cases[] = {
        {"cone", std::make_shared<Cone<float>>(), SBox3(-1, -1, 0, 1, 1, 1)},
        {"cylinder", std::make_shared<Cylinder<float>>(), SBox3(-1, -1, 0, 1, 1, 1)},
        {"sphere", std::make_shared<Sphere<float>>(), SBox3(-1, -1, -1, 1, 1, 1)},
        {"torus", std::make_shared<Torus<float>>(), SBox3(-1.25, -1.25, -0.25, 1.25, 1.25, 0.25)},
        {"circle", std::make_shared<Circle<float>>(), SBox3(-1, -1, 0, 1, 1, 0)},
        {"segment", std::make_shared<LineSegment<float>>(), SBox3(0, 0, 0, 1, 0, 0)},
        {"plane", std::make_shared<BoundedPlane<float>>(), SBox3(0, 0, 0, 1, 1, 0)},
    };
    for (const ModelBoxCase& c : cases) {
        const SBox3 b = c.model->ModelBox();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.Min()[i], c.expected.Min()[i], 1e-6) << c.name;
            EXPECT_NEAR(b.Max()[i], c.expected.Max()[i], 1e-6) << c.name;
        }
        std::unique_ptr<MathModel<float>> copy(c.model->Clone());
        EXPECT_EQ(copy->ModelBox().Max(), b.Max()) << c.name;
    }
    EXPECT_TRUE(Polyline<float>().ModelBox().IsEmpty());
}

TEST(MathModels, ConeAndCylinderShareTheTruncatedConeHeight)
{
    Cone<float> cone;
    cone.Radius(2);
    static_cast<TruncatedCone<float>&>(cone).Height(3);
    cone.Axis({1, 0, 0});
    const SBox3 b = cone.ModelBox();
    EXPECT_EQ(b.Min(), vec3<double>(0, -2, -2));
    EXPECT_EQ(b.Max(), vec3<double>(3, 2, 2));
    Cylinder<float> cylinder;
    cylinder.Radius(0.5f);
    EXPECT_EQ(cylinder.TopRadius(), 0.5f);
}

TEST(MathModels, PolylineEditsItsPointsInPlace)
{
    Polyline<float> line;
    auto& points = line.Points();
    points.Add({0, 0, 0});
    points.Add({2, 0, 0});
    EXPECT_TRUE(points.Insert(1, {1, 5, 0}));
    EXPECT_FALSE(points.Insert(4, {9, 9, 9}));
    EXPECT_FALSE(points.RemoveAt(3));
    EXPECT_EQ(points[1], vec3<float>(1, 5, 0));
    EXPECT_EQ(line.ModelBox().Max(), vec3<double>(2, 5, 0));
    EXPECT_TRUE(points.RemoveAt(0));
    EXPECT_EQ(points.Count(), 2);
    EXPECT_FALSE(line.Fillable());
}
