#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using gsk::ScalarStamp3D;
using gsk::ScalarStampUV;
using Vec3 = Wm4::Vector3<float>;

struct Stamp3DCase {
    const char* className;
    const char* shortName;
    std::function<boost::shared_ptr<ScalarStamp3D>(float)> make;
    // The falloff at distance r from the centre, radius 1.
    std::function<float(float)> profile;
};

std::vector<Stamp3DCase> Stamps3D()
{
    return {
        {"WvillPointStamp3D", "BumpW", [](float r) { return boost::make_shared<gsk::WyvillPointStamp3D>(r); },
         [](float r) { return std::pow(1.0f - r * r, 3.0f); }},
        {"WyvillDiscStamp3D", "FlatBumpW",
         [](float r) { return boost::make_shared<gsk::WyvillDiscStamp3D>(r, 0.3f); },
         [](float r) {
             if (r < 0.3f)
                 return 1.0f;
             const float t = (r - 0.3f) / 0.7f;
             return std::pow(1.0f - t * t, 3.0f);
         }},
        {"CosineStamp3D", "BumpC", [](float r) { return boost::make_shared<gsk::CosineStamp3D>(r); },
         [](float r) { return 0.5f * (std::cos(r * 3.14159265f) + 1.0f); }},
        {"LinearStamp3D", "Linear", [](float r) { return boost::make_shared<gsk::LinearStamp3D>(r); },
         [](float r) { return 1.0f - r; }},
        {"SpikeStamp3D", "Spike", [](float r) { return boost::make_shared<gsk::SpikeStamp3D>(r); },
         [](float r) { return std::pow(1.0f - r, 3.0f); }},
        {"HemisphereStamp3D", "Bubble", [](float r) { return boost::make_shared<gsk::HemisphereStamp3D>(r); },
         [](float r) { return std::sqrt(1.0f - r * r); }},
    };
}

TEST(FalloffStamps3D, ProfileNamesRimAndOutside)
{
    for (const Stamp3DCase& c : Stamps3D()) {
        SCOPED_TRACE(c.className);
        auto pStamp = c.make(1.0f);
        EXPECT_EQ(c.className, pStamp->GetClassName());
        EXPECT_EQ(c.shortName, pStamp->GetShortName());
        EXPECT_FLOAT_EQ(1.0f, pStamp->Value(0, 0, 0));
        // The profile is radial: the same along any direction.
        for (float r : {0.1f, 0.25f, 0.5f, 0.75f, 0.95f}) {
            const float a = r / std::sqrt(3.0f);
            EXPECT_NEAR(c.profile(r), pStamp->Value(r, 0, 0), 1e-5f);
            EXPECT_NEAR(c.profile(r), pStamp->Value(Vec3(a, -a, a)), 1e-5f);
        }
        EXPECT_NEAR(0.0f, pStamp->Value(0, 1, 0), 1e-6f) << "the rim is evaluated by the formula";
        EXPECT_EQ(0.0f, pStamp->Value(0, 0, 1.0001f));
        EXPECT_EQ(0.0f, pStamp->Value(5, 5, 5));
        EXPECT_FALSE(pStamp->IsBounded());
        EXPECT_EQ(std::numeric_limits<float>::lowest(), pStamp->GetLowerBound());
        EXPECT_EQ(std::numeric_limits<float>::max(), pStamp->GetUpperBound());
    }
}

TEST(FalloffStamps3D, RadiusScalesTheProfileAndClonesAreIndependent)
{
    for (const Stamp3DCase& c : Stamps3D()) {
        SCOPED_TRACE(c.className);
        auto pStamp = c.make(1.0f);
        pStamp->SetRadius(4.0f);
        EXPECT_EQ(4.0f, pStamp->GetRadius());
        EXPECT_NEAR(c.profile(0.5f), pStamp->Value(2, 0, 0), 1e-5f);
        auto pClone = pStamp->CloneStamp3D();
        auto pBase = boost::dynamic_pointer_cast<ScalarStamp3D>(pStamp->Clone());
        ASSERT_TRUE(pBase);
        EXPECT_EQ(c.className, pClone->GetClassName());
        EXPECT_EQ(4.0f, pClone->GetRadius());
        EXPECT_NEAR(pStamp->Value(2.5f, 0, 0), pClone->Value(2.5f, 0, 0), 1e-7f);
        EXPECT_NEAR(pStamp->Value(2.5f, 0, 0), pBase->Value(2.5f, 0, 0), 1e-7f);
        pClone->SetRadius(1.0f);
        EXPECT_EQ(4.0f, pStamp->GetRadius());
    }
}

TEST(FalloffStamps3D, FlatTopRatioZeroIsThePointFalloffAndTheCloneKeepsTheRatio)
{
    gsk::WyvillDiscStamp3D flat0(1.0f, 0.0f);
    gsk::WyvillPointStamp3D point(1.0f);
    for (float r : {0.1f, 0.4f, 0.8f})
        EXPECT_NEAR(point.Value(r, 0, 0), flat0.Value(r, 0, 0), 1e-5f);

    gsk::WyvillDiscStamp3D flat(2.0f, 0.5f);
    auto pClone = flat.CloneStamp3D();
    EXPECT_EQ(1.0f, pClone->Value(0.99f, 0, 0)) << "inside the flat top (1.0) after cloning";
    EXPECT_LT(pClone->Value(1.2f, 0, 0), 1.0f);
    EXPECT_EQ(2.0f, pClone->GetRadius());
}

// A radius of 0 would make the formulas divide 0 by 0; such a stamp covers
// nothing rather than handing NaN weights to the brushes.
TEST(FalloffStamps3D, ZeroRadiusAndFullFlatTopGiveFiniteValues)
{
    for (const Stamp3DCase& c : Stamps3D()) {
        SCOPED_TRACE(c.className);
        auto pStamp = c.make(0.0f);
        EXPECT_EQ(0.0f, pStamp->Value(0, 0, 0));
        EXPECT_EQ(0.0f, pStamp->Value(0.5f, 0, 0));
    }
    EXPECT_EQ(0.0f, gsk::WyvillPointStampUV(0.0f).Value(0, 0));
    gsk::WyvillDiscStamp3D full(1.0f, 1.0f);
    EXPECT_EQ(1.0f, full.Value(0.5f, 0, 0));
    EXPECT_EQ(0.0f, full.Value(1.0f, 0, 0));
}

struct StampUVCase {
    const char* className;
    const char* shortName;
    boost::shared_ptr<ScalarStampUV> stamp;
    std::function<float(float)> profile;
};

TEST(FalloffStampsUV, ProfileNamesRimAndOutside)
{
    const std::vector<StampUVCase> cases = {
        {"WyvillPointStampUV", "BumpW", boost::make_shared<gsk::WyvillPointStampUV>(1.0f),
         [](float r) { return std::pow(1.0f - r * r, 3.0f); }},
        {"WvillDiscStampUV", "FlatBumpW", boost::make_shared<gsk::WyvillDiscStampUV>(1.0f, 0.4f),
         [](float r) {
             if (r < 0.4f)
                 return 1.0f;
             const float t = (r - 0.4f) / 0.6f;
             return std::pow(1.0f - t * t, 3.0f);
         }},
        {"CosineStampUV", "BumpC", boost::make_shared<gsk::CosineStampUV>(1.0f),
         [](float r) { return 0.5f * (std::cos(r * 3.14159265f) + 1.0f); }},
        {"HemisphereStampUV", "Bubble", boost::make_shared<gsk::HemisphereStampUV>(1.0f),
         [](float r) { return std::sqrt(1.0f - r * r); }},
    };
    for (const StampUVCase& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(c.className, c.stamp->GetClassName());
        EXPECT_EQ(c.shortName, c.stamp->GetShortName());
        EXPECT_FLOAT_EQ(1.0f, c.stamp->Value(0, 0));
        for (float r : {0.2f, 0.5f, 0.9f}) {
            EXPECT_NEAR(c.profile(r), c.stamp->Value(0, r), 1e-5f);
            EXPECT_NEAR(c.profile(r), c.stamp->Value(Wm4::Vector2<float>(r * 0.6f, r * 0.8f)), 1e-5f);
        }
        EXPECT_NEAR(0.0f, c.stamp->Value(-1, 0), 1e-6f);
        EXPECT_EQ(0.0f, c.stamp->Value(1.0001f, 0));
        auto pClone = c.stamp->CloneStampUV();
        EXPECT_EQ(c.className, pClone->GetClassName());
        EXPECT_NEAR(c.stamp->Value(0.45f, 0.1f), pClone->Value(0.45f, 0.1f), 1e-7f);
    }
}

TEST(FalloffStampsUV, ConstantStampIsAClosedSquareAndItsRadiusIsTheHalfWidth)
{
    gsk::ConstantStampUV stamp(1.0f, 0.25f);
    EXPECT_EQ("ConstantStampUV", stamp.GetClassName());
    EXPECT_EQ("Constant", stamp.GetShortName());
    EXPECT_EQ(0.25f, stamp.Value(0, 0));
    EXPECT_EQ(0.25f, stamp.Value(1, -1)) << "corners of the square belong to it";
    EXPECT_EQ(0.0f, stamp.Value(1.0001f, 0));
    EXPECT_EQ(1.0f, stamp.GetRadius());
    stamp.SetRadius(2.0f);
    EXPECT_EQ(2.0f, stamp.GetRadius());
    EXPECT_EQ(0.25f, stamp.Value(1.9f, 1.9f));
    auto pClone = stamp.CloneStampUV();
    EXPECT_EQ(2.0f, pClone->GetRadius());
    EXPECT_EQ(0.25f, pClone->Value(-2, 2));
}

// An inner stamp that is negative everywhere.
class NegativeStamp : public gsk::WyvillPointStamp3D
{
public:
    NegativeStamp() : gsk::WyvillPointStamp3D(1.0f) {}
    using gsk::WyvillPointStamp3D::Value;
    float Value(float, float, float) const override { return -0.5f; }
};

// Wrappers over a unit Wyvill point stamp.
class WrappedStamps : public ::testing::Test
{
protected:
    boost::shared_ptr<gsk::WyvillPointStamp3D> inner = boost::make_shared<gsk::WyvillPointStamp3D>(1.0f);
};

TEST_F(WrappedStamps, TransformedStampMovesTheInnerStampAndSharesItsRadius)
{
    gsk::Frame3<float> frame;
    frame.Origin = Vec3(1, 2, 3);
    auto pStamp = boost::make_shared<gsk::TransformedStamp3D>(frame);
    pStamp->SetInnerStamp(inner);
    EXPECT_FLOAT_EQ(1.0f, pStamp->Value(1, 2, 3));
    EXPECT_EQ(0.0f, pStamp->Value(3, 2, 3));
    EXPECT_NEAR(inner->Value(0.5f, 0, 0), pStamp->Value(Vec3(1.5f, 2, 3)), 1e-7f);

    pStamp->SetRadius(3.0f);
    EXPECT_EQ(3.0f, inner->GetRadius()) << "the inner stamp is shared, not copied";
    EXPECT_GT(pStamp->Value(3, 2, 3), 0.0f);

    pStamp->SetOrigin(Vec3(-5, 0, 0));
    EXPECT_FLOAT_EQ(1.0f, pStamp->Value(-5, 0, 0));

    auto pClone = boost::dynamic_pointer_cast<gsk::TransformedStamp3D>(pStamp->CloneStamp3D());
    ASSERT_TRUE(pClone);
    EXPECT_FALSE(pClone->GetInnerStamp()) << "the clone's owner sets its own inner stamp";
    EXPECT_EQ(Vec3(-5, 0, 0), pClone->GetTransform().Origin);
}

TEST_F(WrappedStamps, MultiTransformStampTakesTheStrongestCentreAndNeverGoesNegative)
{
    gsk::MultiTransformStamp3D stamp;
    stamp.SetInnerStamp(inner);
    EXPECT_EQ(0.0f, stamp.Value(0, 0, 0)) << "no translations";
    stamp.AddPosition(Vec3(0, 0, 0));
    stamp.AddPosition(Vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(1.0f, stamp.Value(0, 0, 0));
    EXPECT_FLOAT_EQ(1.0f, stamp.Value(4, 0, 0));
    EXPECT_EQ(0.0f, stamp.Value(2, 0, 0));
    stamp.SetRadius(10.0f);
    EXPECT_EQ(1.0f, inner->GetRadius());

    auto pClone = stamp.CloneStamp3D();
    EXPECT_FLOAT_EQ(1.0f, pClone->Value(4, 0, 0));
    EXPECT_FLOAT_EQ(stamp.Value(3.5f, 0.2f, 0), pClone->Value(3.5f, 0.2f, 0));

    gsk::MultiTransformStamp3D clamped;
    clamped.SetInnerStamp(boost::make_shared<NegativeStamp>());
    clamped.AddPosition(Vec3(0, 0, 0));
    EXPECT_EQ(0.0f, clamped.Value(0.5f, 0, 0));
}

TEST_F(WrappedStamps, MirroredStampActsAtThePointAndItsReflection)
{
    gsk::MirroredStamp3D stamp;
    stamp.SetInnerStamp(inner);
    stamp.SetCentre(Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(1.0f, stamp.Value(1, 0, 0));
    EXPECT_FLOAT_EQ(1.0f, stamp.Value(-1, 0, 0));
    EXPECT_EQ(0.0f, stamp.Value(0, 3, 0));
    stamp.SetMirrorOnly(true);
    EXPECT_EQ(0.0f, stamp.Value(1, 0, 0));
    EXPECT_FLOAT_EQ(1.0f, stamp.Value(-1, 0, 0));

    // A plane y = 2: the point (1, 4, 0) reflects onto the centre (1, 0, 0).
    stamp.SetMirrorOnly(false);
    stamp.SetPlane(Vec3(0, 2, 0), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(1.0f, stamp.Value(1, 4, 0));
    stamp.SetRadius(7.0f);
    EXPECT_EQ(1.0f, stamp.GetRadius());
}

} // namespace
