#pragma once

#include <cstdint>

#include "fbx/scene/core/FbxTime.h"

namespace didido {

// The key interface handed to users of animation curves.
class FbxAnimCurveKeyBase {
public:
    virtual ~FbxAnimCurveKeyBase();
    virtual FbxAnimCurveKeyBase& Assign(const FbxAnimCurveKeyBase& other) = 0;
    virtual void Set(FbxTime time, float value) = 0;
    virtual void SetTCB(FbxTime time, float value, float tension, float continuity, float bias) = 0;
    virtual float GetValue() const = 0;
    virtual void SetValue(float value) = 0;
    virtual uint32_t GetInterpolation() const = 0;
    virtual void SetInterpolation(uint32_t type) = 0;
    virtual uint32_t GetTangentMode(bool includeOverrides = false) const = 0;
    virtual void SetTangentMode(uint32_t mode) = 0;
    virtual uint32_t GetTangentWeightMode() const = 0;
    virtual void SetTangentWeightMode(uint32_t mode, uint32_t mask) = 0;
    virtual void SetWeightAdjustingSlope(int index, double weight) = 0;
    virtual uint32_t GetTangentVelocityMode() const = 0;
    virtual void SetTangentVelocityMode(uint32_t mode, uint32_t mask) = 0;
    virtual uint32_t GetConstantMode() const = 0;
    virtual void SetConstantMode(uint32_t mode) = 0;
    virtual float GetDataFloat(int index) const = 0;
    virtual void SetDataFloat(int index, float value) = 0;
    virtual void SetTangentVisibility(uint32_t mode) = 0;
    virtual uint32_t GetTangentVisibility() const = 0;
    virtual void SetBreak(bool on) = 0;
    virtual bool GetBreak() const = 0;
    virtual FbxTime GetTime() const = 0;
    virtual void SetTime(FbxTime time) = 0;
};

// One key: time, value, attribute flags and four data words (slopes, and
// either TCB values or 16-bit weights and velocities scaled by 9999).
class FbxAnimCurveKeyRecord final : public FbxAnimCurveKeyBase {
public:
    enum EInterpolation : uint32_t { eConstant = 0x2, eLinear = 0x4, eCubic = 0x8 };
    enum ETangentMode : uint32_t {
        eTangentAuto = 0x100,
        eTangentTCB = 0x200,
        eTangentUser = 0x400,
        eTangentBreak = 0x800,
        eTangentClamp = 0x1000,
        eTangentTimeIndependent = 0x2000,
        eTangentClampProgressive = 0x6000,
    };
    enum EConstantMode : uint32_t { eConstantStandard = 0, eConstantNext = 0x100 };
    enum EWeightedMode : uint32_t { eWeightedRight = 0x1000000, eWeightedNextLeft = 0x2000000 };
    enum EVelocityMode : uint32_t { eVelocityRight = 0x10000000, eVelocityNextLeft = 0x20000000 };
    enum EVisibility : uint32_t { eShowLeft = 0x100000, eShowRight = 0x200000 };
    enum EDataIndex {
        eRightSlope = 0,
        eNextLeftSlope = 1,
        eRightWeight = 2,
        eNextLeftWeight = 3,
        eRightVelocity = 4,
        eNextLeftVelocity = 5,
        eTCBTension = 0,
        eTCBContinuity = 1,
        eTCBBias = 2,
    };

    FbxAnimCurveKeyRecord();

    FbxAnimCurveKeyBase& Assign(const FbxAnimCurveKeyBase& other) override;
    void Set(FbxTime time, float value) override;
    void SetTCB(FbxTime time, float value, float tension, float continuity, float bias) override;
    float GetValue() const override { return mValue; }
    void SetValue(float value) override { mValue = value; }
    uint32_t GetInterpolation() const override { return mFlags & 0xe; }
    void SetInterpolation(uint32_t type) override;
    uint32_t GetTangentMode(bool includeOverrides = false) const override;
    void SetTangentMode(uint32_t mode) override;
    uint32_t GetTangentWeightMode() const override { return mFlags & 0x3000000; }
    void SetTangentWeightMode(uint32_t mode, uint32_t mask) override;
    void SetWeightAdjustingSlope(int index, double weight) override;
    uint32_t GetTangentVelocityMode() const override { return mFlags & 0x30000000; }
    void SetTangentVelocityMode(uint32_t mode, uint32_t mask) override;
    uint32_t GetConstantMode() const override { return mFlags & 0x100; }
    void SetConstantMode(uint32_t mode) override;
    float GetDataFloat(int index) const override;
    void SetDataFloat(int index, float value) override;
    void SetTangentVisibility(uint32_t mode) override;
    uint32_t GetTangentVisibility() const override { return mFlags & 0x300000; }
    void SetBreak(bool on) override;
    bool GetBreak() const override { return (mFlags & 0x800) != 0; }
    FbxTime GetTime() const override { return mTime; }
    void SetTime(FbxTime time) override { mTime = time; }

    uint32_t GetFlags() const { return mFlags; }
    const uint32_t* GetData() const { return mData; }

private:
    FbxTime mTime;
    float mValue = 0.0f;
    uint32_t mFlags = 0;
    uint32_t mData[4] = {0, 0, 0, 0};
};

// Hooks the animation curve class installs for its key wrappers.
FbxAnimCurveKeyBase* NewKeyRecord();
FbxAnimCurveKeyBase* CloneKeyRecord(const FbxAnimCurveKeyBase* key);
void ReleaseKeyRecord(FbxAnimCurveKeyBase* key);

} // namespace didido
