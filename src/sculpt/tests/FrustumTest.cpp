// The view frustum: pixel mapping of its corners and centre, sub-frusta,
// pick rays, point and box classification, in both projections.

#include "sculpt/libgeometry/spatial/Frustum.h"

#include "platform/wildmagic4/Wm4/Wm4Box2.h"

#include <gtest/gtest.h>

#include <cmath>

using gsk::Frustum;
using gsk::Vector3f;

namespace {

// Eye at the origin looking down +Z, H = +X, U = +Y, near distance 2,
// half-angles giving a near rectangle of half sizes 1 (H) and 0.5 (U),
// viewport 200 x 100 pixels.
Frustum Camera(bool bOrthographic)
{
    return Frustum(Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0, 1, 0), 2,
                   std::atan(0.5f), std::atan(0.25f), 200, 100, bOrthographic);
}

gsk::Box3f Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return gsk::Box3f{{x0, y0, z0}, {x1, y1, z1}};
}

void ExpectPixel(const Frustum& f, const Vector3f& p, float x, float y, const char* what)
{
    float px = -1, py = -1;
    f.ProjectToPixel(p, px, py);
    EXPECT_NEAR(px, x, 1e-3) << what;
    EXPECT_NEAR(py, y, 1e-3) << what;
}

} // namespace

TEST(Frustum, CornersAndCentreMapToTheViewportInBothProjections)
{
    for (bool bOrtho : {false, true}) {
        const Frustum f = Camera(bOrtho);
        // Pixel x grows along -H: K0 sits at +H, -U.
        EXPECT_NEAR((f.m_vCorners[0] - Vector3f(1, -0.5f, 2)).Length(), 0, 1e-6);
        EXPECT_NEAR((f.m_vCorners[3] - Vector3f(-1, 0.5f, 2)).Length(), 0, 1e-6);
        EXPECT_NEAR(f.m_dPixelWidth, 0.01, 1e-7);
        ExpectPixel(f, f.m_vCorners[0], 0, 0, "K0");
        ExpectPixel(f, f.m_vCorners[3], 200, 100, "K3");
        ExpectPixel(f, f.m_vNearCenter, 100, 50, "centre");
        // Behind the near plane, a point along the ray through K1 (or, in
        // the orthographic view, straight behind K1) lands on K1's pixel.
        const Vector3f beyond = bOrtho ? f.m_vCorners[1] + Vector3f(0, 0, 5) : f.m_vCorners[1] * 3;
        ExpectPixel(f, beyond, 200, 0, "beyond K1");

        // The whole viewport as a sub-frustum reproduces the corners.
        Frustum whole;
        Frustum::SubFrustum(f, 0, 0, 200, 100, whole);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR((whole.m_vCorners[k] - f.m_vCorners[k]).Length(), 0, 1e-6) << k;
        EXPECT_NEAR((whole.m_vNearCenter - f.m_vNearCenter).Length(), 0, 1e-6);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(whole.m_Planes[i].d, f.m_Planes[i].d, 1e-5) << i;
    }
}

TEST(Frustum, SubFrustumNarrowsToThePixelRectangle)
{
    const Frustum f = Camera(false);
    Frustum sub;
    Frustum::SubFrustum(f, 50, 25, 100, 50, sub);
    // Its corners are the pixels of the rectangle in the source view.
    ExpectPixel(f, sub.m_vCorners[0], 50, 25, "sub K0");
    ExpectPixel(f, sub.m_vCorners[3], 100, 50, "sub K3");
    ExpectPixel(f, sub.m_vNearCenter, 75, 37.5f, "sub centre");
    EXPECT_TRUE(sub.Contains(Vector3f(0.25f, -0.125f, 2) * 5));
    EXPECT_FALSE(sub.Contains(Vector3f(-0.25f, -0.125f, 2) * 5)) << "outside the rectangle";
    EXPECT_TRUE(f.Contains(Vector3f(-0.25f, -0.125f, 2) * 5));
}

TEST(Frustum, PointsAndBoxesAgainstThePlanes)
{
    const Frustum f = Camera(false);
    // Between the eye and the near plane, inside the sides.
    EXPECT_TRUE(f.ContainsSides(Vector3f(0, 0, 1)));
    EXPECT_FALSE(f.Contains(Vector3f(0, 0, 1)));
    EXPECT_TRUE(f.Contains(Vector3f(0, 0, 2))) << "on the near plane counts as inside";
    EXPECT_FALSE(f.Contains(Vector3f(3, 0, 4)));

    gsk::FrustumVertexCodes codes;
    f.ComputeVertexCodes(codes);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(codes.nCodes[5 + i], codes.nCodes[i] ^ 7);
    struct Case
    {
        const char* name;
        gsk::Box3f box;
        int expected;
    };
    const Case cases[] = {
        {"well inside", Box(-0.1f, -0.1f, 5, 0.1f, 0.1f, 6), 0},
        {"touching the near plane", Box(-0.1f, -0.1f, 2, 0.1f, 0.1f, 3), 0},
        {"crossing the near plane", Box(-0.1f, -0.1f, 1, 0.1f, 0.1f, 3), 1},
        {"crossing a side", Box(1.5f, -0.1f, 4, 2.5f, 0.1f, 5), 1},
        {"behind the eye", Box(-1, -1, -5, 1, 1, -3), -1},
        {"beside the view", Box(10, -1, 4, 12, 1, 5), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.ClassifyBox(c.box, codes), c.expected) << c.name;
        // The same answer plane by plane.
        int nWorst = 0;
        for (int i = 0; i < 5; ++i) {
            const int r = gsk::ClassifyBoxPlane(f.m_Planes[i], c.box, codes.nCodes[i], codes.nCodes[5 + i]);
            nWorst = r < 0 || nWorst < 0 ? -1 : std::max(nWorst, r);
        }
        EXPECT_EQ(nWorst, c.expected) << c.name;
    }

    // The orthographic side x = 1, touched from inside and from outside.
    const Frustum ortho = Camera(true);
    ortho.ComputeVertexCodes(codes);
    EXPECT_EQ(ortho.ClassifyBox(Box(0.5f, -0.1f, 3, 1, 0.1f, 4), codes), 0);
    EXPECT_EQ(ortho.ClassifyBox(Box(1, -0.1f, 3, 2, 0.1f, 4), codes), 1);
    EXPECT_EQ(ortho.ClassifyBox(Box(1.5f, -0.1f, 3, 2, 0.1f, 4), codes), -1);
}

TEST(Frustum, PickRaysAndProjectedRadius)
{
    const Frustum persp = Camera(false);
    Vector3f o, d;
    persp.PickRay(Vector3f(3, 0, 4), o, d);
    EXPECT_EQ(o, Vector3f(0, 0, 0));
    EXPECT_NEAR((d - Vector3f(0.6f, 0, 0.8f)).Length(), 0, 1e-6);

    const Frustum ortho = Camera(true);
    ortho.PickRay(Vector3f(3, -2, 4), o, d);
    EXPECT_EQ(o, Vector3f(3, -2, 0));
    EXPECT_EQ(d, Vector3f(0, 0, 1));

    // A box of diagonal 2 centred at depth 4 projects to half its radius on
    // the near plane at depth 2 in perspective, unchanged in orthographic.
    const float s = 1 / std::sqrt(3.0f);
    const gsk::Box3f box = Box(-s, -s, 4 - s, s, s, 4 + s);
    Vector3f centre;
    float fRadius = 0;
    EXPECT_NEAR(persp.ProjectedRadius(box, centre, fRadius), 0.5, 1e-5);
    EXPECT_NEAR(fRadius, 0.5f, 1e-5);
    EXPECT_NEAR((centre - Vector3f(0, 0, 2)).Length(), 0, 1e-6);
    EXPECT_NEAR(ortho.ProjectedRadius(box, centre, fRadius), 1.0, 1e-5);

    Vector3f hit;
    EXPECT_NEAR(gsk::IntersectPlaneLine(persp.m_Planes[4], Vector3f(0, 0, -1), Vector3f(0, 0, 0.5f), hit), 6, 1e-5);
    EXPECT_NEAR((hit - Vector3f(0, 0, 2)).Length(), 0, 1e-6);
}

TEST(Frustum, AxisBandAcceptsPointsWithinEitherExtent)
{
    const float c = std::sqrt(0.5f);
    const Wm4::Box2<float> fbox(gsk::Vector2f(1, 1), gsk::Vector2f(c, c), gsk::Vector2f(-c, c), 1, 0.5f);
    const Wm4::Box2<double> dbox(gsk::Vector2d(1, 1), gsk::Vector2d(c, c), gsk::Vector2d(-c, c), 1, 0.5);
    struct Case
    {
        const char* name;
        float x, y;
        bool expected;
    };
    const Case cases[] = {
        {"centre", 1, 1, true},
        // Far along axis 1 but within axis 0's extent of the centre.
        {"far out in the band of axis 0", 1 - 10 * c, 1 + 10 * c, true},
        {"far out in the band of axis 1", 1 + 10 * c, 1 + 10 * c, true},
        {"outside both bands", 1 + 3 * c, 1 - 0.5f * c, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(gsk::Box2AxisBandTest(fbox, gsk::Vector2f(k.x, k.y)), k.expected) << k.name;
        EXPECT_EQ(gsk::Box2AxisBandTest(dbox, gsk::Vector2d(k.x, k.y)), k.expected) << k.name;
    }
}
