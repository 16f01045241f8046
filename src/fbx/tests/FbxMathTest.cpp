#include "fbx/core/math/FbxAffineMatrix.h"
#include "fbx/core/math/FbxSystemUnit.h"
#include "fbx/core/math/FbxVector4.h"
#include "fbx/scene/core/FbxMatrix4x4.h"
#include "fbx/scene/core/FbxQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace didido {
namespace {

void ExpectNear(const FbxVector4& actual, const FbxVector4& expected, double tolerance = 1e-9)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(FbxAffineMatrix, RotationRoundTripsAndGimbalMerges)
{
    const struct {
        FbxVector4 set;
        FbxVector4 get;
    } cases[] = {
        {FbxVector4(0, 90, 0), FbxVector4(0, 90, 0)},
        {FbxVector4(30, 90, 20), FbxVector4(10, 90, 0)},
        {FbxVector4(10, 20, 30), FbxVector4(10, 20, 30)},
        {FbxVector4(-45, 10, 170), FbxVector4(-45, 10, 170)},
    };
    for (const auto& c : cases) {
        FbxAffineMatrix matrix;
        matrix.SetR(c.set);
        ExpectNear(matrix.GetR(), c.get, 1e-6);
    }
}

TEST(FbxAffineMatrix, OrderedRotationsRoundTripInEveryOrder)
{
    for (int order = 0; order < 6; ++order) {
        FbxAffineMatrix matrix;
        matrix.SetROrdered(FbxVector4(10, 25, 40), order);
        ExpectNear(matrix.GetROrdered(order), FbxVector4(10, 25, 40), 1e-9);
    }
    FbxAffineMatrix xyz;
    xyz.SetROrdered(FbxVector4(10, 25, 40), 0);
    FbxAffineMatrix euler;
    euler.SetROnly(FbxVector4(10, 25, 40));
    EXPECT_EQ(xyz.Compare(euler, 1e-12), 0);
}

TEST(FbxAffineMatrix, NegativeScalingsComeBackAsRotation)
{
    FbxAffineMatrix all;
    all.SetTRS(FbxVector4(0, 0, 0), FbxVector4(0, 0, 0), FbxVector4(-1, -1, -1));
    ExpectNear(all.GetS(), FbxVector4(-1, -1, -1));
    ExpectNear(all.GetR(), FbxVector4(0, 0, 0));
    FbxAffineMatrix one;
    one.SetTRS(FbxVector4(0, 0, 0), FbxVector4(0, 0, 0), FbxVector4(-1, 1, 1));
    ExpectNear(one.GetS(), FbxVector4(-1, -1, -1));
    ExpectNear(one.GetR(), FbxVector4(180, 0, 0));
}

TEST(FbxAffineMatrix, ProductAppliesTheRightOperandFirst)
{
    FbxAffineMatrix translate;
    translate.SetT(FbxVector4(1, 0, 0));
    FbxAffineMatrix rotate;
    rotate.SetR(FbxVector4(0, 0, 90));
    ExpectNear((translate * rotate).MultT(FbxVector4(1, 0, 0, 1)), FbxVector4(1, 1, 0));
    FbxAffineMatrix both(FbxVector4(5, 0, 0), FbxVector4(0, 0, 90), FbxVector4(1, 1, 1));
    const FbxVector4 moved = both.MultT(FbxVector4(1, 0, 0, 1));
    ExpectNear(moved, FbxVector4(5, 1, 0));
    EXPECT_EQ(moved[3], 1.0);
}

TEST(FbxAffineMatrix, InverseUndoesAndSingularIsReported)
{
    const FbxAffineMatrix matrix(FbxVector4(3, -2, 7), FbxVector4(20, -35, 60), FbxVector4(2, 0.5, 3));
    ASSERT_TRUE(matrix.IsInvertible());
    EXPECT_TRUE((matrix * matrix.Inverse()).IsIdentity(1e-9));
    FbxAffineMatrix flat;
    flat.SetRow(2, FbxVector4(0, 0, 0, 0));
    EXPECT_FALSE(flat.IsInvertible());
    EXPECT_TRUE(flat.Inverse().IsIdentity(0.0));
}

TEST(FbxAffineMatrix, QuaternionAndEulerAgree)
{
    FbxAffineMatrix matrix;
    matrix.SetR(FbxVector4(15, 40, -70));
    FbxAffineMatrix fromQuaternion;
    fromQuaternion.SetQOnly(matrix.GetQ());
    EXPECT_EQ(matrix.Compare(fromQuaternion, 1e-12), 0);
}

TEST(FbxVector4, EqualityIgnoresWAndUsesTolerance)
{
    EXPECT_EQ(FbxVector4(1, 2, 3, 0), FbxVector4(1, 2, 3, 9));
    EXPECT_EQ(FbxVector4(1, 2, 3), FbxVector4(1 + 1e-7, 2, 3));
    EXPECT_NE(FbxVector4(1, 2, 3), FbxVector4(1 + 1e-5, 2, 3));
    FbxVector4 zero(0, 0, 0, 5);
    zero.Normalize();
    EXPECT_EQ(zero[3], 5.0);
    EXPECT_TRUE(zero.IsZero(3));
}

TEST(FbxQuaternion, ProductSlerpAndZeroLength)
{
    const FbxQuaternion aboutZ = FbxQuaternion::FromAxisAngle(FbxVector4(0, 0, 1), 90);
    const FbxQuaternion twice = aboutZ.Product(aboutZ);
    EXPECT_EQ(twice, FbxQuaternion::FromAxisAngle(FbxVector4(0, 0, 1), 180));
    const FbxQuaternion halfway = FbxQuaternion().Slerp(twice, 0.5);
    EXPECT_EQ(halfway, aboutZ);
    FbxQuaternion zero(0, 0, 0, 0);
    zero.Normalize();
    EXPECT_FALSE(std::isnan(zero[0]));
    zero.Inverse();
    EXPECT_EQ(zero, FbxQuaternion(0, 0, 0, 0));
}

TEST(FbxMatrix4x4, InverseDecomposeAndPointsAtInfinity)
{
    const FbxMatrix4x4 matrix =
        FbxMatrix4x4::FromTRS(FbxVector4(1, 2, 3), FbxVector4(10, 20, 30), FbxVector4(2, 3, 4));
    EXPECT_TRUE(matrix.Multiply(matrix.Inverse()).Equals(FbxMatrix4x4()));
    FbxMatrix4x4 singular;
    singular.SetRow(1, FbxVector4(0, 0, 0, 0));
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_TRUE(singular.Inverse().Equals(FbxMatrix4x4()));

    FbxVector4 translation, shearing, scaling;
    FbxVector4 rotation;
    double sign = 0.0;
    matrix.DecomposeToEuler(translation, rotation, shearing, scaling, sign);
    ExpectNear(translation, FbxVector4(1, 2, 3));
    ExpectNear(rotation, FbxVector4(10, 20, 30), 1e-9);
    ExpectNear(scaling, FbxVector4(2, 3, 4));
    EXPECT_EQ(sign, 1.0);

    FbxMatrix4x4 flat;
    flat.SetRow(0, FbxVector4(0, 0, 0, 0));
    FbxMatrix4x4 rotationMatrix;
    flat.Decompose(translation, rotationMatrix, shearing, scaling, sign);
    EXPECT_FALSE(std::isnan(shearing[0]) || std::isnan(shearing[1]) || std::isnan(shearing[2]));

    FbxMatrix4x4 projective;
    projective.Set(3, 3, 0.0);
    const FbxVector4 infinite = projective.MultNormalize(FbxVector4(0, 0, 0, 1));
    EXPECT_EQ(infinite[3], 0.0);
    EXPECT_FALSE(std::isnan(infinite[0]));
}

TEST(FbxSystemUnit, EqualityNamesAndFactors)
{
    EXPECT_EQ(FbxSystemUnit(100.0), FbxSystemUnit(100.0000005));
    EXPECT_NE(FbxSystemUnit(100.0), FbxSystemUnit(100.00001));
    const struct {
        FbxSystemUnit unit;
        const char* abbreviated;
        const char* plural;
    } cases[] = {
        {FbxSystemUnit(2.54), "in", "Inches"},
        {FbxSystemUnit(2.54, 2.0), "custom unit", "Custom unit"},
        {FbxSystemUnit(10.0), "dm", "Decimeters"},
        {FbxSystemUnit(10.0, 3.0), "custom unit", "Custom unit"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.unit.GetScaleFactorAsString(true).Buffer(), c.abbreviated);
        EXPECT_STREQ(c.unit.GetScaleFactorAsStringPlural().Buffer(), c.plural);
    }
    EXPECT_DOUBLE_EQ(FbxSystemUnit::cm.GetConversionFactorTo(FbxSystemUnit::m), 0.01);
    // A zero scale factor never gives a zero factor.
    EXPECT_NE(FbxSystemUnit(0.0).GetConversionFactorTo(FbxSystemUnit::m), 0.0);
}

} // namespace
} // namespace didido
