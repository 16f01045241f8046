#include "common/objects/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::Objects;

using M4d = Matrix4<double>;
using M4f = Matrix4<float>;
using V3d = Vector3<double>;
using V4d = Vector4<double>;

namespace {
// Matrices are formed in single precision, so compare at float accuracy.
bool nearlyEqual(const M4d& a, const M4d& b, double tolerance = 1e-5)
{
    return a.IsEqual(b, tolerance);
}

M4d shearXY(double k)
{
    M4d m;
    m.m4 = k;
    return m;
}
} // namespace

TEST(MatrixDecomposition, IdentityParts)
{
    M4d identity;
    DecomposedTransformationResult<double> parts;
    ASSERT_TRUE(identity.decomposeTransformation(parts));
    EXPECT_TRUE(parts.scale == V3d(1, 1, 1));
    EXPECT_TRUE(parts.shear == V3d(0, 0, 0));
    EXPECT_TRUE(parts.rotation.toVector3() == V3d(0, 0, 0));
    EXPECT_DOUBLE_EQ(parts.rotation.w, 1);
    EXPECT_TRUE(parts.translation == V3d(0, 0, 0));
    EXPECT_EQ(parts.perspective.w, 1);
}

TEST(MatrixDecomposition, RoundTripsReproduceTheMatrix)
{
    const V3d origin(0, 0, 0);
    const M4d cases[] = {
        M4d::Translation(V3d(1, -2, 3)) * M4d::Rotation(V3d(1, 2, 3), 0.8) * M4d::Scale(V3d(2, 3, 0.5), origin),
        M4d::Rotation(V3d(0, 1, 0), M_PI) * M4d::Scale(V3d(1, 4, 1), origin),
        M4d::Translation(V3d(5, 0, 0)) * shearXY(0.5) * M4d::Scale(V3d(2, 2, 2), origin),
        M4d::Scale(V3d(-1, 1, 1), origin),
        M4d::Rotation(V3d(0, 0, 1), M_PI),
        M4d(1, 0, 0, 0.1, 0, 1, 0, 0.2, 0, 0, 1, 0, 1, 1, 1, 1), // perspective, m15 = 1
    };
    int index = 0;
    for (M4d m : cases) {
        DecomposedTransformationResult<double> parts;
        ASSERT_TRUE(m.decomposeTransformation(parts)) << index;
        EXPECT_TRUE(nearlyEqual(M4d::recomposeTransformation(parts), m)) << "case " << index;
        ++index;
    }
}

TEST(MatrixDecomposition, MirrorAndHalfTurns)
{
    M4d mirror = M4d::Scale(V3d(-1, 1, 1), V3d(0, 0, 0));
    DecomposedTransformationResult<double> parts;
    ASSERT_TRUE(mirror.decomposeTransformation(parts));
    EXPECT_TRUE(parts.scale == V3d(-1, -1, -1));
    EXPECT_TRUE(parts.rotation.toVector3() == V3d(1, 0, 0));
    EXPECT_NEAR(parts.rotation.w, 0, 1e-7);

    M4d halfTurnZ = M4d::Rotation(V3d(0, 0, 1), M_PI);
    const V4d q = halfTurnZ.extractRotation();
    EXPECT_TRUE(q.toVector3() == V3d(0, 0, 1));
    EXPECT_NEAR(q.w, 0, 1e-6);
}

TEST(MatrixDecomposition, HomogeneousScaleIsDividedOut)
{
    M4d m = M4d::Translation(V3d(1, 2, 3)) * 2.0;
    EXPECT_TRUE(m.extractTranslation() == V3d(1, 2, 3));
    EXPECT_TRUE(m.extractScale() == V3d(1, 1, 1));
    m.overrideScale(V3d(3, 3, 3));
    EXPECT_EQ(m.m15, 1);
    EXPECT_NEAR(m.m0, 3, 1e-6);
    EXPECT_NEAR(m.m13, 2, 1e-6);
}

TEST(MatrixDecomposition, UndecomposableMatricesFallBackAndStayUnchanged)
{
    M4d flat = M4d::Scale(V3d(1, 0, 1), V3d(0, 0, 0));
    M4d noHomogeneous = M4d::Translation(V3d(1, 2, 3));
    noHomogeneous.m15 = 0;
    for (M4d m : {flat, noHomogeneous}) {
        const M4d before = m;
        EXPECT_TRUE(m.extractScale() == V3d(0, 0, 0));
        EXPECT_EQ(m.extractRotation().w, 1);
        EXPECT_TRUE(m.extractTranslation() == V3d(0, 0, 0));
        DecomposedTransformationResult<double> parts;
        parts.scale = V3d(7, 7, 7);
        EXPECT_FALSE(m.decomposeTransformation(parts));
        EXPECT_EQ(parts.scale.x, 7) << "the result is untouched on failure";
        m.overrideScale(V3d(2, 2, 2));
        m.overrideRotation(V4d(0, 0, 1, 0));
        m.removeScale();
        m.removeRotation();
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], before[i]) << i;
    }
}

TEST(MatrixDecomposition, OverridesAndRemovals)
{
    const V3d t(1, 2, 3);
    M4d scaled = M4d::Translation(t);
    scaled.overrideScale(V3d(2, 2, 2));
    EXPECT_TRUE(nearlyEqual(scaled, M4d(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1)));

    const M4d r = M4d::Rotation(V3d(1, 1, 0), 1.1);
    M4d m = r * M4d::Translation(t);
    m.removeRotation();
    EXPECT_TRUE(nearlyEqual(m, M4d::Translation(r.TransformVector(t))));

    M4d withScale = M4d::Rotation(V3d(0, 0, 1), 0.4) * M4d::Scale(V3d(3, 3, 3), V3d(0, 0, 0));
    withScale.removeScale();
    EXPECT_TRUE(nearlyEqual(withScale, M4d::Rotation(V3d(0, 0, 1), 0.4)));

    M4f f = M4f::Rotation(Vector3<float>(0, 1, 0), 0.3f);
    f.overrideRotation(Vector4<float>(0, 0, 0, 1));
    EXPECT_TRUE(f.IsIdentity());
}

TEST(MatrixAlignment, CarriesOneFrameOntoAnother)
{
    const V3d p1(1, 2, 3), a1(0, 2, 0), b1(1, 1, 0);
    const V3d p2(-1, 0, 5), a2(0, 0, 1), b2(1, 0, 0);
    const M4d m = M4d::computeAlignment(p1, a1, b1, p2, a2, b2);
    EXPECT_TRUE(m.TransformPoint(p1) == p2);
    EXPECT_TRUE(m.TransformVector(a1).normalize() == a2);
    // The part of b1 perpendicular to a1 lands on b2's side of a2.
    EXPECT_TRUE(m.TransformVector(V3d(1, 0, 0)) == V3d(1, 0, 0));
    EXPECT_NEAR(std::fabs(m.ToMatrix3().getDeterminant()), 1.0, 1e-12);

    EXPECT_TRUE(M4d::computeAlignment(p1, a1, b1, p1, a1, b1).IsIdentity());

    const M4d broken = M4d::computeAlignment(p1, a1, a1, p2, a2, b2);
    EXPECT_TRUE(std::isnan(broken.m0) || std::isnan(broken.m1) || std::isnan(broken.m5));
}
