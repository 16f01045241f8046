#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector2.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <gtest/gtest.h>

namespace {

template <class Real>
struct NormalizeCase {
    Wm4::Vector3<Real> input;
    Real expectedLength;
    Wm4::Vector3<Real> expected;
};

TEST(Wm4VectorTest, NormalizeScalesToUnitOrZeroesBelowTolerance)
{
    const NormalizeCase<float> floatCases[] = {
        {{3, 0, 4}, 5.0f, {0.6f, 0, 0.8f}},
        {{1e-7f, 0, 0}, 0.0f, {0, 0, 0}},   // below the float tolerance
        {{0, 0, 0}, 0.0f, {0, 0, 0}},
    };
    for (const auto& c : floatCases) {
        Wm4::Vector3f v = c.input;
        EXPECT_FLOAT_EQ(v.Normalize(), c.expectedLength);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(v[i], c.expected[i]) << "component " << i;
    }
    // The double rule keeps directions far shorter than the float one does.
    Wm4::Vector3d tiny(0, 1e-9, 0);
    EXPECT_DOUBLE_EQ(tiny.Normalize(), 1e-9);
    EXPECT_EQ(tiny, Wm4::Vector3d(0, 1, 0));
    Wm4::Vector3d belowTolerance(1e-13, 0, 0);
    EXPECT_EQ(belowTolerance.Normalize(), 0.0);
    EXPECT_EQ(belowTolerance, Wm4::Vector3d::ZERO);

    Wm4::Vector2f v2(0, -2);
    EXPECT_FLOAT_EQ(v2.Normalize(), 2.0f);
    EXPECT_EQ(v2, Wm4::Vector2f(0, -1));
}

TEST(Wm4VectorTest, CompoundOperatorsAndMutableAccessorsWriteInPlace)
{
    Wm4::Vector3d v(1, 2, 3);
    v += Wm4::Vector3d(1, 1, 1);
    v -= Wm4::Vector3d(0, 1, 0);
    v *= 2.0;
    v.Z() = -1;
    EXPECT_EQ(v, Wm4::Vector3d(4, 4, -1));
    EXPECT_EQ(0.5 * v, v / 2.0);
    EXPECT_NE(v, Wm4::Vector3d::ZERO);

    const float raw[3] = {1, 2, 3};
    Wm4::Vector3f fromRaw(raw);
    const float* asPointer = fromRaw;
    EXPECT_EQ(asPointer[2], 3.0f);

    Wm4::Vector2d w(1, 2);
    w.X() = 5;
    w += Wm4::Vector2d(1, 1);
    EXPECT_EQ(w, Wm4::Vector2d(6, 3));
    EXPECT_EQ(Wm4::Vector2d::ZERO, Wm4::Vector2d());
}

TEST(Wm4VectorTest, AxisAngleRotatesRightHanded)
{
    Wm4::Matrix3d rotation;
    rotation.FromAxisAngle(Wm4::Vector3d(0, 0, 1), std::acos(-1.0) / 2);
    const Wm4::Vector3d turned = rotation * Wm4::Vector3d(1, 0, 0);
    EXPECT_NEAR(turned.X(), 0.0, 1e-12);
    EXPECT_NEAR(turned.Y(), 1.0, 1e-12);
    EXPECT_NEAR(turned.Z(), 0.0, 1e-12);
    EXPECT_EQ(Wm4::Matrix3d(false)(1, 1), 1.0);
    EXPECT_EQ(Wm4::Matrix3d()(1, 1), 0.0);
}

} // namespace
