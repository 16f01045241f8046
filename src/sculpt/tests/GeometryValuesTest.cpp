// Geometry buffer defaults and stable references, anchored planes and box
// sets.
#include "sculpt/libgeometry/geometry/AnchoredPlane3.h"
#include "sculpt/libgeometry/geometry/BoxSet3.h"
#include "sculpt/libgeometry/geometry/GeometryBuffer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace gsk;

TEST(GeometryBuffer, NewElementsTakeTheCurrentColoursAndStayPut)
{
    GeometryBuffer buffer;
    GBPolyline& first = buffer.AddPolyline();
    EXPECT_EQ(first.cColor, Color4f(0, 0, 0, 1));
    EXPECT_EQ(first.fWidth, 1.0f);
    buffer.m_cLineColor = Color4f(0, 0, 1, 1);
    buffer.m_fLineWidth = 3;
    EXPECT_EQ(buffer.AddPolyline().cColor, Color4f(0, 0, 1, 1));
    EXPECT_EQ(buffer.AddLines().fWidth, 3.0f);
    EXPECT_EQ(buffer.AddColoredPolyline().cColor, Color4f(0, 0, 1, 1));
    EXPECT_EQ(buffer.AddTriangles().cColor, Color4f(1, 0, 0, 1)); // the fill colour
    const GBMarker& marker = buffer.AddMarker();
    EXPECT_EQ(marker.fSize2, -1.0f);
    EXPECT_EQ(marker.vDirection, Vector3f(1, 0, 0));
    EXPECT_EQ(buffer.AddPoint().fSize, 1.0f);
    EXPECT_EQ(buffer.AddMesh().cColor, Color4f(1, 0, 0, 1));

    first.vPoints.push_back(Vector3f(1, 2, 3));
    for (int i = 0; i < 100; ++i)
        buffer.AddPolyline();
    EXPECT_EQ(buffer.m_lPolylines.front().vPoints.size(), 1u); // the reference stayed valid

    GeometryBuffer copy(buffer);
    EXPECT_EQ(copy.m_lPolylines.size(), 102u);
    buffer.Clear();
    EXPECT_TRUE(buffer.m_lPolylines.empty() && buffer.m_lLines.empty() && buffer.m_lColoredPolylines.empty() &&
                buffer.m_lMarkers.empty() && buffer.m_lPoints.empty() && buffer.m_lTriangleSets.empty() &&
                buffer.m_lMeshes.empty());
    EXPECT_EQ(buffer.m_cLineColor, Color4f(0, 0, 1, 1));
    EXPECT_EQ(buffer.m_fLineWidth, 3.0f);
    EXPECT_EQ(copy.m_lPolylines.front().vPoints.size(), 1u);
}

template <typename Real>
class AnchoredPlaneTwins : public ::testing::Test {};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(AnchoredPlaneTwins, RealTypes);

TYPED_TEST(AnchoredPlaneTwins, RaysAndProjections)
{
    using Real = TypeParam;
    using V = Wm4::Vector3<Real>;
    const AnchoredPlane3<Real> plane(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0));
    EXPECT_EQ(plane.Normal, V(0, 0, 1));
    EXPECT_EQ(plane.Constant, Real(0));
    EXPECT_EQ(plane.RayParameter(V(0, 0, 5), V(0, 0, -1)), Real(5));
    EXPECT_EQ(plane.RayParameter(V(0, 0, 5), V(1, 0, 0)), std::numeric_limits<Real>::max());
    EXPECT_EQ(plane.ProjectPoint(V(3, 4, 7)), V(3, 4, 0));
    const V radial = plane.ProjectPointRadial(V(3, 4, 7));
    const Real s = Real(std::sqrt(74.0) / 5.0);
    EXPECT_NEAR(radial[0], 3 * s, 1e-5);
    EXPECT_NEAR(radial[1], 4 * s, 1e-5);
    EXPECT_EQ(radial[2], Real(0));
    EXPECT_EQ(plane.ProjectPointRadial(V(0, 0, 9)), V(0, 0, 0));
    EXPECT_EQ(plane.ProjectPointRadial(V(0, 0, 0)), V(0, 0, 0));

    // Given a normal and a point, the normal stays as it is.
    const AnchoredPlane3<Real> raised(V(0, 0, 2), V(1, 1, 3));
    EXPECT_EQ(raised.Constant, Real(6));
    EXPECT_EQ(raised.GetOrigin(), V(1, 1, 3));
    EXPECT_EQ(raised.GetPlane().Constant, Real(6));
    EXPECT_EQ(AnchoredPlane3<Real>::MakePlane(V(1, 0, 0), V(4, 0, 0)).Constant, Real(4));
    EXPECT_EQ(AnchoredPlane3<Real>().Origin, V(0, 0, 0));
}

TEST(BoxSet3, UnionTestsUseTheBoxesNotJustTheirBounds)
{
    BoxSet3 set;
    EXPECT_FALSE(set.Contains(Vector3f(0, 0, 0)));
    set.Add(Box3f{{0, 0, 0}, {1, 1, 1}});
    set.Add(Box3f{{2, 2, 2}, {3, 3, 3}});
    EXPECT_FALSE(set.Contains(Vector3f(1.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(set.Contains(Vector3f(1, 1, 1)));
    EXPECT_TRUE(set.Contains(Vector3f(2.5f, 3, 2)));
    EXPECT_TRUE(set.Intersects(Box3f{{1, 0, 0}, {1.5f, 1, 1}})); // touching a face
    EXPECT_FALSE(set.Intersects(Box3f{{1.2f, 1.2f, 1.2f}, {1.8f, 1.8f, 1.8f}}));
    EXPECT_FALSE(set.Intersects(Box3f{{5, 5, 5}, {6, 6, 6}}));
    set.Clear();
    EXPECT_FALSE(set.Contains(Vector3f(1, 1, 1)));
    EXPECT_FALSE(set.Intersects(Box3f{{0, 0, 0}, {1, 1, 1}}));
}
