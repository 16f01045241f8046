#include "fbx/core/curves/FbxAnimCurveKeyRecord.h"

#include <gtest/gtest.h>

namespace didido {
namespace {

using Key = FbxAnimCurveKeyRecord;

TEST(FbxAnimCurveKeyRecord, NewKeysAreAutoCubicWithDefaultWeights)
{
    Key key;
    EXPECT_EQ(key.GetFlags(), 0x2108u);
    EXPECT_FLOAT_EQ(key.GetDataFloat(Key::eRightWeight), 3333.0f / 9999.0f);
    EXPECT_FLOAT_EQ(key.GetDataFloat(Key::eNextLeftVelocity), 0.0f);
    EXPECT_EQ(key.GetTangentMode(true), Key::eTangentAuto | Key::eTangentTimeIndependent);
    EXPECT_EQ(key.GetTangentMode(false), Key::eTangentAuto);
}

TEST(FbxAnimCurveKeyRecord, TcbKeysKeepTheirThreeFloats)
{
    Key key;
    key.SetTCB(FbxTime(10), 1.5f, 0.25f, -0.5f, 0.75f);
    EXPECT_EQ(key.GetInterpolation(), Key::eCubic);
    EXPECT_EQ(key.GetTangentMode(false), Key::eTangentTCB);
    EXPECT_FLOAT_EQ(key.GetDataFloat(Key::eTCBTension), 0.25f);
    EXPECT_FLOAT_EQ(key.GetDataFloat(Key::eTCBContinuity), -0.5f);
    EXPECT_FLOAT_EQ(key.GetDataFloat(Key::eTCBBias), 0.75f);
    EXPECT_FLOAT_EQ(key.GetDataFloat(4), 0.0f) << "no velocity on a TCB key: read as 0, not past the record";
}

TEST(FbxAnimCurveKeyRecord, WeightsAreClampedAndSmallOnesCompensateTheSlope)
{
    Key key;
    key.SetDataFloat(Key::eRightWeight, 2.0f);
    EXPECT_NEAR(key.GetDataFloat(Key::eRightWeight), 0.99f, 1e-4);
    key.SetDataFloat(Key::eRightSlope, 10.0f);
    key.SetWeightAdjustingSlope(Key::eRightWeight, 0.00015);
    EXPECT_FLOAT_EQ(key.GetDataFloat(Key::eRightWeight), 1.0f / 9999.0f);
    EXPECT_NEAR(key.GetDataFloat(Key::eRightSlope), 10.0 * 0.00015 * 9999.0, 1e-4);
    key.SetWeightAdjustingSlope(Key::eRightVelocity, 0.5);  // not a weight: nothing changes
    EXPECT_FLOAT_EQ(key.GetDataFloat(Key::eRightVelocity), 0.0f);
    key.SetDataFloat(7, 1.0f);
    EXPECT_FLOAT_EQ(key.GetDataFloat(7), 0.0f);
}

TEST(FbxAnimCurveKeyRecord, HooksCloneAndRelease)
{
    FbxAnimCurveKeyBase* key = NewKeyRecord();
    key->Set(FbxTime(5), 2.0f);
    key->SetInterpolation(Key::eLinear);
    FbxAnimCurveKeyBase* copy = CloneKeyRecord(key);
    EXPECT_EQ(copy->GetTime(), FbxTime(5));
    EXPECT_EQ(copy->GetInterpolation(), Key::eLinear);
    copy->SetInterpolation(Key::eCubic);  // back to cubic: weights reset
    EXPECT_FLOAT_EQ(copy->GetDataFloat(Key::eNextLeftWeight), 3333.0f / 9999.0f);
    ReleaseKeyRecord(key);
    ReleaseKeyRecord(copy);
    ReleaseKeyRecord(nullptr);
}

} // namespace
} // namespace didido
