#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gsk::Vector3f;

// A top view: orthographic along -z onto z = 0, image axes x and y.
gsk::ViewProjection TopView()
{
    gsk::ViewProjection view;
    view.bOrthographic = true;
    view.vViewDirection = Vector3f(0, 0, -1);
    return view;
}

TEST(ProjectedBounds, OnePointGivesAPointRectangleWidenedByTheMargin)
{
    gsk::ProjectedBounds bounds;
    EXPECT_FALSE(bounds.HasPoints());
    bounds.SetProjection(TopView());
    bounds.AddPoint(Vector3f(2, 3, 7));
    ASSERT_TRUE(bounds.HasPoints());
    const float* pRect = bounds.GetRect(true);
    EXPECT_EQ(2.0f, pRect[0]);
    EXPECT_EQ(3.0f, pRect[1]);
    EXPECT_EQ(2.0f, pRect[2]);
    EXPECT_EQ(3.0f, pRect[3]);
    const float* pWide = bounds.GetRect(false);
    EXPECT_EQ(-3.0f, pWide[0]);
    EXPECT_EQ(8.0f, pWide[3]);
    EXPECT_EQ(7.0f, bounds.GetBox().Min[2]);
    EXPECT_EQ(7.0f, bounds.GetBox().Max[2]);
    bounds.SetMargin(0.0f);
    EXPECT_EQ(bounds.GetRect(false), bounds.GetRect(true));
}

TEST(ProjectedBounds, BoxesGrowBothBoundsAndANewProjectionEmptiesThem)
{
    gsk::ProjectedBounds bounds;
    bounds.SetProjection(TopView());
    bounds.AddBox(gsk::Box3f{{0, 0, 1}, {2, 4, 1}});  // flat: duplicate corners
    bounds.AddPoint(Vector3f(-1, 1, -5));
    const float* pRect = bounds.GetRect(true);
    EXPECT_EQ(-1.0f, pRect[0]);
    EXPECT_EQ(0.0f, pRect[1]);
    EXPECT_EQ(2.0f, pRect[2]);
    EXPECT_EQ(4.0f, pRect[3]);
    EXPECT_EQ(-5.0f, bounds.GetBox().Min[2]);
    EXPECT_EQ(1.0f, bounds.GetBox().Max[2]);

    gsk::ProjectedBounds other;
    other.AddBounds(bounds);
    EXPECT_EQ(-1.0f, other.GetBox().Min[0]);

    bounds.SetMargin(2.0f);
    bounds.SetProjection(TopView());
    EXPECT_FALSE(bounds.HasPoints());
    bounds.AddPoint(Vector3f(0, 0, 0));
    EXPECT_EQ(-2.0f, bounds.GetRect(false)[0]) << "the margin survives a new projection";
}

TEST(ProjectedBounds, PerspectiveProjectsThroughTheEyeAndNeverGivesNaN)
{
    gsk::ViewProjection view;
    view.vEye = Vector3f(0, 0, 10);
    view.vPlanePoint = Vector3f(0, 0, 5);
    gsk::ProjectedBounds bounds;
    bounds.SetProjection(view);
    bounds.AddPoint(Vector3f(2, 0, 0));  // halfway along the ray: (1, 0)
    EXPECT_FLOAT_EQ(1.0f, bounds.GetRect(true)[0]);
    // A point level with the eye: its ray never meets the plane.
    bounds.AddPoint(Vector3f(3, 0, 10));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(std::isfinite(bounds.GetRect(true)[k]));
}

} // namespace
