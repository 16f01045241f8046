#include "fbx/core/curves/FbxAnimCurveKeyRecord.h"

#include <bit>
#include <cstring>
#include <new>

#include "fbx/core/base/FbxMemory.h"

namespace didido {
namespace {

constexpr uint32_t kInterpolationBits = 0xe;
constexpr uint32_t kTangentBits = 0x7f00;
constexpr uint32_t kWeightedBits = 0x3000000;
constexpr uint32_t kVelocityBits = 0x30000000;
constexpr uint32_t kVisibilityBits = 0x300000;
constexpr uint32_t kDefaultWeights = 0x0D050D05;  // two weights of 3333 (one third)

float WordFloat(uint32_t word) { return std::bit_cast<float>(word); }
uint32_t FloatWord(float value) { return std::bit_cast<uint32_t>(value); }

} // namespace

FbxAnimCurveKeyBase::~FbxAnimCurveKeyBase() = default;

FbxAnimCurveKeyRecord::FbxAnimCurveKeyRecord() { Set(FbxTime(0), 0.0f); }

FbxAnimCurveKeyBase& FbxAnimCurveKeyRecord::Assign(const FbxAnimCurveKeyBase& other)
{
    SetTime(other.GetTime());
    if (const auto* record = dynamic_cast<const FbxAnimCurveKeyRecord*>(&other)) {
        mValue = record->mValue;
        mFlags = record->mFlags;
        std::memcpy(mData, record->mData, sizeof mData);
    } else {
        mValue = other.GetValue();
    }
    return *this;
}

void FbxAnimCurveKeyRecord::Set(FbxTime time, float value)
{
    mTime = time;
    mValue = value;
    auto defaults = [this] {
        mFlags &= ~kWeightedBits;
        mData[2] = kDefaultWeights;
        mData[3] = 0;
    };
    if ((mFlags & kInterpolationBits) != eCubic) {
        defaults();
        mFlags &= ~kVelocityBits;
    }
    mFlags = (mFlags & ~kInterpolationBits) | eCubic;
    mFlags = (mFlags & ~kTangentBits) | eTangentAuto | eTangentTimeIndependent;
    mData[0] = FloatWord(0.0f);
    mData[1] = FloatWord(0.0f);
    defaults();
    mFlags &= ~kVisibilityBits;
}

void FbxAnimCurveKeyRecord::SetTCB(FbxTime time, float value, float tension, float continuity, float bias)
{
    mTime = time;
    mValue = value;
    if ((mFlags & kInterpolationBits) != eCubic) {
        mFlags &= ~kWeightedBits;
        mData[2] = kDefaultWeights;
        mData[3] = 0;
        mFlags &= ~kVelocityBits;
    }
    mFlags = (mFlags & ~0x7d06u) | 0x208u;
    mData[0] = FloatWord(tension);
    mData[1] = FloatWord(continuity);
    mData[2] = FloatWord(bias);
    mFlags &= ~kVisibilityBits;
}

void FbxAnimCurveKeyRecord::SetInterpolation(uint32_t type)
{
    if ((mFlags & kInterpolationBits) != eCubic && type == eCubic) {
        mFlags &= ~kWeightedBits;
        mData[2] = kDefaultWeights;
        mData[3] = 0;
        mFlags &= ~kVelocityBits;
    }
    mFlags = (mFlags & ~kInterpolationBits) | (type & kInterpolationBits);
}

uint32_t FbxAnimCurveKeyRecord::GetTangentMode(bool includeOverrides) const
{
    return mFlags & (includeOverrides ? 0x7f00u : 0xf00u);
}

void FbxAnimCurveKeyRecord::SetTangentMode(uint32_t mode) { mFlags = (mFlags & ~kTangentBits) | (mode & kTangentBits); }

void FbxAnimCurveKeyRecord::SetTangentWeightMode(uint32_t mode, uint32_t mask)
{
    mask &= kWeightedBits;
    mFlags = (mFlags & ~mask) | (mode & mask);
}

void FbxAnimCurveKeyRecord::SetWeightAdjustingSlope(int index, double weight)
{
    if (index != eRightWeight && index != eNextLeftWeight)
        return;
    if (weight > 0.99)
        weight = 0.99;
    int w = int(weight * 9999.0);
    if (w < 1)
        w = 1;
    if (weight < 0.010001) {
        const int side = index - eRightWeight;
        const double slope = WordFloat(mData[side]);
        mData[side] = FloatWord(float(slope * weight * 9999.0 / w));
    }
    int16_t numbers[4];
    std::memcpy(numbers, &mData[2], sizeof numbers);
    numbers[index - 2] = int16_t(w);
    std::memcpy(&mData[2], numbers, sizeof numbers);
}

void FbxAnimCurveKeyRecord::SetTangentVelocityMode(uint32_t mode, uint32_t mask)
{
    mask &= kVelocityBits;
    mFlags = (mFlags & ~mask) | (mode & mask);
}

void FbxAnimCurveKeyRecord::SetConstantMode(uint32_t mode) { mFlags = (mFlags & ~0x100u) | (mode & 0x100u); }

float FbxAnimCurveKeyRecord::GetDataFloat(int index) const
{
    const bool tcb = GetTangentMode(false) == eTangentTCB;
    // Indexes outside the record read as 0 instead of past its end.
    if (index < 0 || index > (tcb ? 3 : 5))
        return 0.0f;
    if (tcb || index < 2)
        return WordFloat(mData[index]);
    int16_t numbers[4];
    std::memcpy(numbers, &mData[2], sizeof numbers);
    return float(numbers[index - 2]) / 9999.0f;
}

void FbxAnimCurveKeyRecord::SetDataFloat(int index, float value)
{
    const bool tcb = GetTangentMode(false) == eTangentTCB;
    if (index < 0 || index > (tcb ? 3 : 5))
        return;
    if (tcb || index < 2) {
        mData[index] = FloatWord(value);
        return;
    }
    if (index < 4) {
        if (value > 0.99f)
            value = 0.99f;
        if (value < 0.00010001f)
            value = 0.00010001f;
    }
    int16_t numbers[4];
    std::memcpy(numbers, &mData[2], sizeof numbers);
    numbers[index - 2] = int16_t(int(value * 9999.0f));
    std::memcpy(&mData[2], numbers, sizeof numbers);
}

void FbxAnimCurveKeyRecord::SetTangentVisibility(uint32_t mode)
{
    mFlags = (mFlags & ~kVisibilityBits) | (mode & kVisibilityBits);
}

void FbxAnimCurveKeyRecord::SetBreak(bool on) { mFlags = on ? (mFlags | 0x800u) : (mFlags & ~0x800u); }

FbxAnimCurveKeyBase* NewKeyRecord()
{
    return new (FbxMalloc(sizeof(FbxAnimCurveKeyRecord))) FbxAnimCurveKeyRecord;
}

FbxAnimCurveKeyBase* CloneKeyRecord(const FbxAnimCurveKeyBase* key)
{
    auto* copy = new (FbxMalloc(sizeof(FbxAnimCurveKeyRecord))) FbxAnimCurveKeyRecord;
    if (key)
        copy->Assign(*key);
    return copy;
}

void ReleaseKeyRecord(FbxAnimCurveKeyBase* key)
{
    if (!key)
        return;
    key->~FbxAnimCurveKeyBase();
    FbxFree(key);
}

} // namespace didido
