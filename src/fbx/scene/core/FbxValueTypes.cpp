// Colour, half float, blob, date-time and distance values.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <sys/time.h>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/math/FbxVector4.h"
#include "fbx/scene/core/FbxBlob.h"
#include "fbx/scene/core/FbxColor.h"
#include "fbx/scene/core/FbxDateTime.h"
#include "fbx/scene/core/FbxDistance.h"
#include "fbx/scene/core/FbxHalfFloat.h"

namespace didido {
namespace {

double Clamp01(double value)
{
    if (value < 0.0)
        return 0.0;
    if (value > 1.0)
        return 1.0;
    return value;  // NaN passes unchanged
}

uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }
float BitsFloat(uint32_t bits) { return std::bit_cast<float>(bits); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

// --- FbxColor

FbxColor::FbxColor(double red, double green, double blue, double alpha) { Set(red, green, blue, alpha); }
FbxColor::FbxColor(const FbxVector4& rgb, double alpha) { Set(rgb[0], rgb[1], rgb[2], alpha); }
FbxColor::FbxColor(const FbxVector4& rgba) { Set(rgba[0], rgba[1], rgba[2], rgba[3]); }

void FbxColor::Set(double red, double green, double blue, double alpha)
{
    mRed = Clamp01(red);
    mGreen = Clamp01(green);
    mBlue = Clamp01(blue);
    mAlpha = Clamp01(alpha);
}

FbxColor& FbxColor::operator=(const FbxVector4& rgba)
{
    Set(rgba[0], rgba[1], rgba[2], rgba[3]);
    return *this;
}

FbxColor& FbxColor::AssignRGB(const double rgb[3])
{
    Set(rgb[0], rgb[1], rgb[2], mAlpha);
    return *this;
}

bool FbxColor::IsValid() const
{
    for (int i = 0; i < 4; ++i)
        if (!((*this)[i] >= 0.0 && (*this)[i] <= 1.0))
            return false;
    return true;
}

bool FbxColor::operator==(const FbxColor& other) const
{
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs((*this)[i] - other[i]) <= 1e-6))
            return false;
    return true;
}

// --- FbxHalfFloat

void FbxHalfFloat::FromFloat(float value)
{
    const uint32_t bits = FloatBits(value);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const uint32_t exponent = (bits >> 23) & 0xFF;
    const uint32_t mantissa = bits & 0x7FFFFF;
    if (exponent >= 143) {
        const bool nan = exponent == 255 && mantissa != 0;
        mBits = uint16_t(sign | 0x7C00 | (nan ? 0x3FF : 0));
    } else if (exponent >= 113) {
        mBits = uint16_t(sign | ((exponent - 112) << 10) | (mantissa >> 13));
    } else {
        const uint32_t shift = 126 - exponent;
        mBits = shift >= 24 ? sign : uint16_t(sign | ((mantissa | 0x800000) >> shift));
    }
}

float FbxHalfFloat::ToFloat() const
{
    const uint32_t sign = uint32_t(mBits & 0x8000) << 16;
    const uint32_t exponent = (mBits >> 10) & 0x1F;
    uint32_t mantissa = mBits & 0x3FF;
    if (exponent == 31)
        return BitsFloat(mantissa == 0 ? (sign | 0x7F800000) : (sign | 0x7FFFFFFF));
    if (exponent == 0) {
        if (mantissa == 0)
            return BitsFloat(sign);
        uint32_t floatExponent = 112;
        mantissa <<= 1;
        while ((mantissa & 0x400) == 0) {
            mantissa <<= 1;
            --floatExponent;
        }
        return BitsFloat(sign | (floatExponent << 23) | ((mantissa & 0x3FF) << 13));
    }
    return BitsFloat(sign | ((exponent + 112) << 23) | (mantissa << 13));
}

// --- FbxBlob

FbxBlob::FbxBlob(int size)
{
    if (size > 0) {
        mRefCount = static_cast<int*>(FbxMalloc(sizeof(int)));
        *mRefCount = 1;
        mData = FbxMalloc(size_t(size));
        mSize = size;
    }
}

FbxBlob::FbxBlob(const void* data, int size) { Assign(data, size); }

FbxBlob::FbxBlob(const FbxBlob& other) : mRefCount(other.mRefCount), mData(other.mData), mSize(other.mSize)
{
    if (mRefCount)
        ++*mRefCount;
}

FbxBlob& FbxBlob::operator=(const FbxBlob& other)
{
    if (this != &other && mData != other.mData) {
        Release();
        mRefCount = other.mRefCount;
        mData = other.mData;
        mSize = other.mSize;
        if (mRefCount)
            ++*mRefCount;
    }
    return *this;
}

FbxBlob::~FbxBlob() { Release(); }

void FbxBlob::Assign(const void* data, int size)
{
    // The bytes may belong to the block being released.
    void* copy = nullptr;
    if (size > 0) {
        copy = FbxMalloc(size_t(size));
        std::memcpy(copy, data, size_t(size));
    }
    Release();
    if (size > 0) {
        mRefCount = static_cast<int*>(FbxMalloc(sizeof(int)));
        *mRefCount = 1;
        mData = copy;
        mSize = size;
    }
}

void FbxBlob::Release()
{
    if (mRefCount && --*mRefCount == 0) {
        FbxFree(mData);
        FbxFree(mRefCount);
    }
    mRefCount = nullptr;
    mData = nullptr;
    mSize = 0;
}

void* FbxBlob::Modify()
{
    if (mRefCount && *mRefCount > 1)
        Assign(mData, mSize);
    return mData;
}

bool FbxBlob::Equals(const FbxBlob& other) const
{
    return mSize == other.mSize && (mSize == 0 || std::memcmp(mData, other.mData, size_t(mSize)) == 0);
}

// --- FbxDateTime

FbxDateTime::FbxDateTime(int day, int month, int year, int hour, int minute, int second, int millisecond)
{
    SetDate(day, month, year);
    mHour = uint8_t(hour);
    mMinute = uint8_t(minute);
    mSecond = uint8_t(second);
    mMillisecond = uint16_t(millisecond);
    if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59) ||
        !InRange(millisecond, 0, 999) || !IsValid())
        Clear();
}

void FbxDateTime::SetDate(int day, int month, int year)
{
    if (!InRange(day, 1, 31) || !InRange(month, 1, 12) || !InRange(year, 0, 32767)) {
        Clear();
        return;
    }
    mDay = uint8_t(day);
    mMonth = uint8_t(month);
    mYear = int16_t(year);
    if (!IsValid())
        Clear();
}

void FbxDateTime::SetTime(int hour, int minute, int second, int millisecond)
{
    if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59) ||
        !InRange(millisecond, 0, 999)) {
        Clear();
        return;
    }
    mHour = uint8_t(hour);
    mMinute = uint8_t(minute);
    mSecond = uint8_t(second);
    mMillisecond = uint16_t(millisecond);
    if (!IsValid())
        Clear();
}

bool FbxDateTime::IsValid() const
{
    return InRange(mDay, 1, 31) && InRange(mMonth, 1, 12) && mYear >= 0 && mHour <= 23 && mMinute <= 59 &&
           mSecond <= 59 && mMillisecond <= 999;
}

void FbxDateTime::Clear() { *this = FbxDateTime(); }

void FbxDateTime::SetToCurrentTime()
{
    Clear();
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    SetDate(utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
    SetTime(utc.tm_hour, utc.tm_min, utc.tm_sec, int(now.tv_usec / 1000));
}

FbxString FbxDateTime::ToString() const
{
    if (!IsValid())
        return FbxString();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d.%03d", mDay, mMonth, mYear, mHour, mMinute,
                  mSecond, mMillisecond);
    return FbxString(buffer);
}

bool FbxDateTime::FromString(const char* text)
{
    if (!text)
        return false;
    int day, month, year, hour, minute, second, millisecond;
    if (std::sscanf(text, "%d/%d/%d %d:%d:%d.%d", &day, &month, &year, &hour, &minute, &second, &millisecond) != 7)
        return false;
    if (!InRange(day, 1, 31) || !InRange(month, 1, 12) || !InRange(year, 0, 32767) || !InRange(hour, 0, 23) ||
        !InRange(minute, 0, 59) || !InRange(second, 0, 59) || !InRange(millisecond, 0, 999))
        return false;
    *this = FbxDateTime(day, month, year, hour, minute, second, millisecond);
    return true;
}

bool FbxDateTime::Equals(const FbxDateTime& other) const
{
    return mDay == other.mDay && mMonth == other.mMonth && mYear == other.mYear && mHour == other.mHour &&
           mMinute == other.mMinute && mSecond == other.mSecond && mMillisecond == other.mMillisecond;
}

// --- FbxDistance

FbxDistance::FbxDistance(float value, const char* unitName) : mValue(value)
{
    static const struct {
        const char* names[5];
        double scale;
    } units[] = {
        {{"mm", "millimeter", "millimetre", "millimeters", "millimetres"}, 0.1},
        {{"cm", "centimeter", "centimetre", "centimeters", "centimetres"}, 1.0},
        {{"dm", "decimeter", "decimetre", "decimeters", "decimetres"}, 10.0},
        {{"m", "meter", "metre", "meters", "metres"}, 100.0},
        {{"km", "kilometer", "kilometre", "kilometers", "kilometres"}, 100000.0},
        {{"in", "inch", "\"", "inches", nullptr}, 2.54},
        {{"ft", "foot", "'", "feet", nullptr}, 30.48},
        {{"yd", "yard", "yards", nullptr, nullptr}, 91.44},
        {{"mi", "mile", "miles", nullptr, nullptr}, 160934.4},
    };
    for (const auto& unit : units)
        for (const char* name : unit.names)
            if (name && unitName && strcasecmp(name, unitName) == 0) {
                mUnit = FbxSystemUnit(unit.scale);
                return;
            }
}

float FbxDistance::GetValueInInches() const { return GetValueIn(FbxSystemUnit::Inch); }

float FbxDistance::GetValueIn(const FbxSystemUnit& unit) const
{
    return float(double(mValue) * mUnit.ScaleRatioTo(unit));
}

bool FbxDistance::Equals(const FbxDistance& other) const
{
    return mValue == other.mValue && mUnit.Equals(other.mUnit);
}

} // namespace didido
