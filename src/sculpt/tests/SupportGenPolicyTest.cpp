#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

namespace {

using gsk::SupportGenPolicy;

// Every answer of a policy, in query order, as doubles (bools as 0 or 1).
std::vector<double> Answers(const SupportGenPolicy& p)
{
    return {p.GetLayerHeight(),       p.GetPostDiameter(),         p.GetTipDiameter(),
            p.GetTipLength(),         p.GetParameter5(),           p.GetBaseDiameter(),
            p.GetModelClearance(),    double(p.GetParameter8()),   double(p.GetSampleOverhangs()),
            double(p.GetUseHeightWatershed()), p.GetHeightWatershedLimit(), double(p.GetSampleFacingSurfaces()),
            p.GetTipPenetration(),    double(p.OptimizeTipBase()), p.GetFlatTipRadiusFactor(),
            p.GetBraceInterval(),     double(p.TestTipBaseInside())};
}

const std::vector<double> kFilament = {0.2f, 3, 0.5f, 1.0f, 0.8f, 8, 0.5f, 0, 1, 1, FLT_MAX, 1, 0, 0, 1, 0, 0};
const std::vector<double> kResin = {0.05f, 1.5f, 0.3f, 2, 0.3f, 5, 0.2f, 0, 1, 0, 30, 1, 0.025f, 1, 2, 5, 1};

TEST(SupportGenPolicyTest, StandardPoliciesAnswerTheirColumns)
{
    EXPECT_EQ(Answers(gsk::StandardFDMPolicy()), kFilament);
    EXPECT_EQ(Answers(gsk::StandardSLAPolicy()), kResin);
}

TEST(SupportGenPolicyTest, GenericPolicyCopiesEveryAnswerOfItsSource)
{
    EXPECT_EQ(Answers(gsk::Generic3DPrintPolicy()), kFilament);
    EXPECT_EQ(Answers(gsk::Generic3DPrintPolicy(gsk::StandardSLAPolicy())), kResin);

    // The copy is independent of its source afterwards.
    gsk::Generic3DPrintPolicy generic;
    generic.m_fBraceInterval = 7;
    const gsk::Generic3DPrintPolicy copy(generic);
    EXPECT_EQ(copy.GetBraceInterval(), 7.0f);
    EXPECT_EQ(copy.GetLayerHeight(), 0.2f);
}

TEST(SupportGenPolicyTest, FilamentTipLengthFollowsAnOverriddenLayerHeight)
{
    struct FineFDM : gsk::StandardFDMPolicy {
        float GetLayerHeight() const override { return 0.1f; }
    };
    const std::unique_ptr<SupportGenPolicy> p = std::make_unique<FineFDM>();
    EXPECT_FLOAT_EQ(p->GetTipLength(), 0.5f);
    EXPECT_FLOAT_EQ(gsk::Generic3DPrintPolicy(*p).GetTipLength(), 0.5f);
}

} // namespace
