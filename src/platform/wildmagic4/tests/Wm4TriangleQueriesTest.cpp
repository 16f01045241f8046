#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"

#include <gtest/gtest.h>

using namespace Wm4;
using V3 = Vector3<double>;

namespace {
const Triangle3<double> kTri(V3(0, 0, 0), V3(2, 0, 0), V3(0, 2, 0));
}

TEST(Wm4DistVector3Triangle3, ClosestPointsInsideOnEdgesAndAtCorners)
{
    struct Case { V3 p; V3 closest; double dist; };
    const Case cases[] = {
        {V3(0.5, 0.5, 3), V3(0.5, 0.5, 0), 3},   // above the face
        {V3(1, -2, 0), V3(1, 0, 0), 2},          // beside an edge
        {V3(-3, -4, 0), V3(0, 0, 0), 5},         // beyond a corner
        {V3(2, 2, 0), V3(1, 1, 0), std::sqrt(2.0)},
    };
    for (const Case& k : cases) {
        DistVector3Triangle3<double> q(k.p, kTri);
        EXPECT_NEAR(q.Get(), k.dist, 1e-12);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(q.GetClosestPoint1()[i], k.closest[i], 1e-12);
        const V3 fromBary = kTri.V[0] * q.GetTriangleBary(0) + kTri.V[1] * q.GetTriangleBary(1) +
                            kTri.V[2] * q.GetTriangleBary(2);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(fromBary[i], k.closest[i], 1e-12);
    }
}

TEST(Wm4IntrRay3Triangle3, HitsBothFacesAndNothingBehindOrParallel)
{
    IntrRay3Triangle3<double> front(Ray3<double>(V3(0.5, 0.5, 2), V3(0, 0, -1)), kTri);
    ASSERT_TRUE(front.Find());
    EXPECT_NEAR(front.GetRayT(), 2, 1e-12);
    IntrRay3Triangle3<double> back(Ray3<double>(V3(0.5, 0.5, -1), V3(0, 0, 1)), kTri);
    EXPECT_TRUE(back.Find());
    IntrRay3Triangle3<double> behind(Ray3<double>(V3(0.5, 0.5, 2), V3(0, 0, 1)), kTri);
    EXPECT_FALSE(behind.Find());
    IntrRay3Triangle3<double> parallel(Ray3<double>(V3(-1, 0.5, 0), V3(1, 0, 0)), kTri);
    EXPECT_FALSE(parallel.Find());
    IntrRay3Triangle3<double> miss(Ray3<double>(V3(3, 3, 1), V3(0, 0, -1)), kTri);
    EXPECT_FALSE(miss.Find());
}
