#include "platform/kpx/Kpx/Objects/Box3.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"

#include <gtest/gtest.h>

using namespace Kpx;
using namespace Kpx::Objects;

TEST(SBox3, EmptyConventionsAllReadEmpty)
{
    const Box3 f;
    const SBox3 fromBox3(f.Min().x, f.Min().y, f.Min().z, f.Max().x, f.Max().y, f.Max().z);
    const float big = 3.4028235e38f, tiny = 1.1754944e-38f;
    const SBox3 fromFloatLimits(big, big, big, tiny, tiny, tiny);
    for (const SBox3& b : {SBox3(), fromBox3, fromFloatLimits, SBox3(0, 0, 0, 1, -1, 1)}) {
        EXPECT_TRUE(b.IsEmpty());
        EXPECT_EQ(b.Center(), vec3<double>());
        EXPECT_EQ(b.Radius(), 0.0);
        EXPECT_EQ(b.Volume(), 0.0);
    }
    EXPECT_TRUE(Box3().IsEmpty());
    EXPECT_FALSE(SBox3(0, 0, 0, 0, 0, 0).IsEmpty());
}

TEST(SBox3, MeasuresOfABox)
{
    const SBox3 b(1, 2, 3, 4, 6, 15);
    EXPECT_EQ(b.Center(), vec3<double>(2.5, 4, 9));
    EXPECT_EQ(b.Size(), vec3<double>(3, 4, 12));
    EXPECT_EQ(b.LengthByAxis(2), 12.0);
    EXPECT_DOUBLE_EQ(b.Radius(), 6.5); // half of the 3-4-12 diagonal 13
    EXPECT_DOUBLE_EQ(b.Volume(), 144.0);
}

TEST(SBox3, IncludeBoxIgnoresEmptyAndCopiesIntoEmpty)
{
    SBox3 b;
    b.IncludeBox(SBox3(-1, -1, -1, 0, 0, 0));
    EXPECT_EQ(b.Min(), vec3<double>(-1, -1, -1));
    b.IncludeBox(SBox3());
    EXPECT_EQ(b.Max(), vec3<double>(0, 0, 0));
    b.IncludeBox(SBox3(2, -3, 0, 3, 0, 0));
    EXPECT_EQ(b.Min(), vec3<double>(-1, -3, -1));
    EXPECT_EQ(b.Max(), vec3<double>(3, 0, 0));
}

struct CompareCase {
    SBox3 a, b;
    int expected;
};

TEST(SBox3, CompareBoxTable)
{
    const SBox3 unit(0, 0, 0, 1, 1, 1);
    const CompareCase cases[] = {
        {unit, SBox3(0.2, 0.2, 0.2, 0.8, 0.8, 0.8), -1},
        {unit, unit, -1}, // faces included
        {SBox3(0.2, 0.2, 0.2, 0.8, 0.8, 0.8), unit, 1},
        {unit, SBox3(0.5, 0.5, 0.5, 2, 2, 2), 0},
        {unit, SBox3(2, 2, 2, 3, 3, 3), 2},
        {unit, SBox3(), 2},
        {SBox3(), unit, 2},
    };
    for (const CompareCase& c : cases) EXPECT_EQ(c.a.CompareBox(c.b), c.expected);
}

TEST(SBox3, CornersFollowTheBitNumbering)
{
    const SBox3 b(0, 10, 20, 1, 11, 21);
    EXPECT_EQ(b[0], vec3<double>(0, 10, 20));
    EXPECT_EQ(b[1], vec3<double>(1, 10, 20));
    EXPECT_EQ(b[2], vec3<double>(0, 11, 20));
    EXPECT_EQ(b[4], vec3<double>(0, 10, 21));
    EXPECT_EQ(b[7], vec3<double>(1, 11, 21));
    struct {
        vec3<float> d;
        int farthest, nearest;
    } cases[] = {{{1, 1, 1}, 7, 0}, {{-1, -1, -1}, 0, 7}, {{1, -2, 0.5f}, 5, 2}, {{0, 0, -1}, 0, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(SBox3::FarthestBoxCornerIndex(c.d), c.farthest);
        EXPECT_EQ(SBox3::NearestBoxCornerIndex(c.d), c.nearest);
    }
}

TEST(SBox3, TransformAndReboxAndScale)
{
    SBox3 b(0, 0, 0, 2, 1, 1);
    // A quarter turn about z: x → y, y → −x; then a shift.
    ADevMatrix turn = ADevMatrix::Zero();
    turn.M12(1);
    turn.M21(-1);
    turn.M33(1);
    turn.M44(1);
    b.TransformAndRebox(ADevMatrix::Multiply(turn, ADevMatrix::Translation(10, 0, 0)));
    EXPECT_EQ(b.Min(), vec3<double>(9, 0, 0));
    EXPECT_EQ(b.Max(), vec3<double>(10, 2, 1));
    b.Scale(3);
    EXPECT_EQ(b.Min(), vec3<double>(8, -2, -1));
    EXPECT_EQ(b.Max(), vec3<double>(11, 4, 2));
    SBox3 empty;
    empty.TransformAndRebox(ADevMatrix::Translation(1, 1, 1));
    empty.Scale(2);
    EXPECT_TRUE(empty.IsEmpty());
}
