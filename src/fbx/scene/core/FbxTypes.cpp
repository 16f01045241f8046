// Storage, comparison and conversion of property values by base type code.
#include "fbx/scene/core/FbxTypes.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/base/FbxString.h"
#include "fbx/core/math/FbxVector2.h"
#include "fbx/core/math/FbxVector3.h"
#include "fbx/core/math/FbxVector4.h"
#include "fbx/scene/core/FbxBlob.h"
#include "fbx/scene/core/FbxDateTime.h"
#include "fbx/scene/core/FbxDistance.h"
#include "fbx/scene/core/FbxHalfFloat.h"
#include "fbx/scene/core/FbxMatrix4x4.h"
#include "fbx/scene/core/FbxTime.h"

namespace didido {
namespace {

bool IsKnown(int type) { return type >= -17 && type <= 23 && (type >= 0 || type == eFbxEnumM); }

bool IsInt32Like(int type) { return type == eFbxInt || type == eFbxEnum || type == eFbxEnumM; }

template <typename T>
const T& As(const void* value)
{
    return *static_cast<const T*>(value);
}

template <typename T>
T& As(void* value)
{
    return *static_cast<T*>(value);
}

FbxString FixedText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return FbxString(buffer);
}

FbxString JoinFixed(const double* values, int count)
{
    FbxString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text.AppendChar(',');
        text.Append(FixedText(values[i]));
    }
    return text;
}

void StoreBytes(void* destination, const void* source, size_t size)
{
    As<FbxBlob>(destination).Assign(source, int(size));
}

// Writes one numeric value into every numeric target the table allows; the
// caller has checked that the pair exists.
bool StoreNumber(void* destination, int type, double asDouble, int64_t asInteger, bool integral)
{
    switch (type) {
    case eFbxChar: As<int8_t>(destination) = int8_t(asInteger); return true;
    case eFbxUChar: As<uint8_t>(destination) = uint8_t(asInteger); return true;
    case eFbxShort: As<int16_t>(destination) = int16_t(asInteger); return true;
    case eFbxUShort: As<uint16_t>(destination) = uint16_t(asInteger); return true;
    case eFbxUInt: As<uint32_t>(destination) = uint32_t(asInteger); return true;
    case eFbxInt:
    case eFbxEnum:
    case eFbxEnumM: As<int32_t>(destination) = int32_t(asInteger); return true;
    case eFbxLongLong: As<int64_t>(destination) = asInteger; return true;
    case eFbxULongLong: As<uint64_t>(destination) = uint64_t(asInteger); return true;
    case eFbxHalfFloat: As<FbxHalfFloat>(destination).FromFloat(float(asDouble)); return true;
    case eFbxBool: As<bool>(destination) = integral ? asInteger != 0 : asDouble != 0.0; return true;
    case eFbxFloat: As<float>(destination) = float(asDouble); return true;
    case eFbxDouble: As<double>(destination) = asDouble; return true;
    case eFbxDouble2: As<FbxVector2>(destination) = FbxVector2(asDouble, asDouble); return true;
    case eFbxDouble3: As<FbxVector3>(destination) = FbxVector3(asDouble, asDouble, asDouble); return true;
    default: return false;
    }
}

// Which targets an integer source (1 to 7, 9, 10, 17, -17) converts to.
bool IntegerTargetAccepted(int sourceType, int destinationType)
{
    const bool byteSized = sourceType == eFbxChar || sourceType == eFbxUChar || sourceType == eFbxBool;
    const bool wide = sourceType == eFbxLongLong || sourceType == eFbxULongLong;
    switch (destinationType) {
    case eFbxChar:
    case eFbxUChar: return byteSized || IsInt32Like(sourceType);
    case eFbxShort: return !(sourceType == eFbxUShort || sourceType == eFbxUInt || wide);
    case eFbxUShort: return !(sourceType == eFbxUInt || wide);
    case eFbxFloat: return !wide;
    case eFbxUInt:
    case eFbxInt:
    case eFbxEnum:
    case eFbxEnumM:
    case eFbxLongLong:
    case eFbxULongLong:
    case eFbxHalfFloat:
    case eFbxBool:
    case eFbxDouble:
    case eFbxDouble2:
    case eFbxDouble3:
    case eFbxString:
    case eFbxBlob: return true;
    default: return false;
    }
}

bool FromInteger(void* destination, int destinationType, int64_t value, uint64_t unsignedValue, int sourceType,
                 size_t sourceSize, const void* source)
{
    if (!IntegerTargetAccepted(sourceType, destinationType))
        return false;
    const bool isUnsigned64 = sourceType == eFbxULongLong;
    if (destinationType == eFbxString) {
        char buffer[32];
        if (isUnsigned64)
            std::snprintf(buffer, sizeof buffer, "%" PRIu64, unsignedValue);
        else if (sourceType == eFbxUInt)
            std::snprintf(buffer, sizeof buffer, "%" PRIu32, uint32_t(unsignedValue));
        else if (sourceType == eFbxBool)
            std::snprintf(buffer, sizeof buffer, "%s", value ? "true" : "false");
        else
            std::snprintf(buffer, sizeof buffer, "%" PRId64, value);
        As<FbxString>(destination) = buffer;
        return true;
    }
    if (destinationType == eFbxBlob) {
        StoreBytes(destination, source, sourceSize);
        return true;
    }
    const double asDouble = isUnsigned64 ? double(unsignedValue) : double(value);
    return StoreNumber(destination, destinationType, asDouble, value, true);
}

// Reads a value of an integer type (1 to 7, 9, 10, 17, -17); false for the
// other types.
bool ReadInteger(const void* source, int type, int64_t& value, uint64_t& unsignedValue)
{
    switch (type) {
    case eFbxChar: value = As<int8_t>(source); break;
    case eFbxUChar:
    case eFbxBool: value = As<uint8_t>(source); break;
    case eFbxShort: value = As<int16_t>(source); break;
    case eFbxUShort: value = As<uint16_t>(source); break;
    case eFbxUInt: value = As<uint32_t>(source); break;
    case eFbxInt:
    case eFbxEnum:
    case eFbxEnumM: value = As<int32_t>(source); break;
    case eFbxLongLong: value = As<int64_t>(source); break;
    case eFbxULongLong:
        unsignedValue = As<uint64_t>(source);
        value = int64_t(unsignedValue);
        return true;
    default: return false;
    }
    unsignedValue = uint64_t(value);
    return true;
}

// Truncation toward zero; values out of range (and NaN) give the integer
// indefinite value instead of undefined behaviour.
int64_t Truncate32(double value)
{
    return value > -2147483649.0 && value < 2147483648.0 ? int64_t(int32_t(value)) : int64_t(INT32_MIN);
}

int64_t Truncate64(double value)
{
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0 ? int64_t(value) : INT64_MIN;
}

bool FromFloating(void* destination, int destinationType, double value, int sourceType, const void* source)
{
    switch (destinationType) {
    case eFbxChar:
    case eFbxShort:
    case eFbxInt:
    case eFbxEnum:
    case eFbxEnumM: return StoreNumber(destination, destinationType, value, Truncate32(value), true);
    case eFbxUChar:
    case eFbxUShort:
    case eFbxUInt:
    case eFbxLongLong: return StoreNumber(destination, destinationType, value, Truncate64(value), true);
    case eFbxULongLong:
        As<uint64_t>(destination) = value >= 9223372036854775808.0 && value < 18446744073709551616.0
                                        ? uint64_t(value)
                                        : uint64_t(Truncate64(value));
        return true;
    case eFbxBool: As<bool>(destination) = value != 0.0 || std::isnan(value); return true;
    case eFbxHalfFloat:
    case eFbxFloat:
    case eFbxDouble:
    case eFbxDouble2:
    case eFbxDouble3: return StoreNumber(destination, destinationType, value, 0, false);
    case eFbxString: As<FbxString>(destination) = FixedText(value); return true;
    case eFbxBlob: StoreBytes(destination, source, sourceType == eFbxFloat ? 4 : 8); return true;
    default: return false;
    }
}

bool FromText(void* destination, int destinationType, const FbxString& text)
{
    switch (destinationType) {
    case eFbxChar:
    case eFbxUChar:
    case eFbxShort:
    case eFbxUShort:
    case eFbxUInt:
    case eFbxLongLong:
    case eFbxULongLong:
    case eFbxInt:
    case eFbxEnum:
    case eFbxEnumM:
    case eFbxBool:
    case eFbxDouble: return FbxTypeFromText(destination, destinationType, text);
    case eFbxString: As<FbxString>(destination) = text; return true;
    case eFbxBlob: StoreBytes(destination, text.Buffer(), text.GetLen()); return true;
    case eFbxDateTime: return As<FbxDateTime>(destination).FromString(text.Buffer());
    default: return false;
    }
}

bool FromVector(void* destination, int destinationType, const double* values, int count, int sourceType,
                const void* source)
{
    switch (destinationType) {
    case eFbxDouble: As<double>(destination) = values[0]; return true;
    case eFbxString: As<FbxString>(destination) = JoinFixed(values, sourceType == eFbxDouble4x4 ? 4 : count); return true;
    case eFbxBlob: StoreBytes(destination, source, FbxTypeSizeOf(sourceType)); return true;
    default: break;
    }
    if (destinationType == sourceType) {
        std::memcpy(destination, source, FbxTypeSizeOf(sourceType));
        return true;
    }
    if (destinationType == eFbxDouble3 && sourceType == eFbxDouble4) {
        std::memcpy(destination, values, 3 * sizeof(double));
        return true;
    }
    if (destinationType == eFbxDouble4 && sourceType == eFbxDouble3) {
        std::memcpy(destination, values, 3 * sizeof(double));  // the fourth component stays
        return true;
    }
    return false;
}

} // namespace

size_t FbxTypeSizeOf(int type)
{
    switch (type) {
    case eFbxChar:
    case eFbxUChar:
    case eFbxBool: return 1;
    case eFbxShort:
    case eFbxUShort:
    case eFbxHalfFloat: return 2;
    case eFbxUInt:
    case eFbxInt:
    case eFbxFloat:
    case eFbxEnum:
    case eFbxEnumM: return 4;
    case eFbxLongLong:
    case eFbxULongLong:
    case eFbxDouble:
    case eFbxString:
    case eFbxTime:
    case eFbxReference: return 8;
    case eFbxDouble2: return 16;
    case eFbxDouble3:
    case eFbxBlob:
    case eFbxDistance: return 24;
    case eFbxDouble4: return 32;
    case eFbxDouble4x4: return 128;
    case eFbxDateTime: return 10;
    default: return 0;
    }
}

int FbxTypeComponentCount(int type)
{
    switch (type) {
    case eFbxDouble2: return 2;
    case eFbxDouble3: return 3;
    case eFbxDouble4: return 4;
    case eFbxDouble4x4: return 16;
    default: return (type >= eFbxChar && type <= eFbxDouble) || type == eFbxEnum || type == eFbxEnumM ? 1 : 0;
    }
}

void* FbxTypeAllocate(int type)
{
    switch (type) {
    case eFbxString: return new (FbxMalloc(sizeof(FbxString))) FbxString;
    case eFbxTime: return new (FbxMalloc(sizeof(FbxTime))) FbxTime;
    case eFbxBlob: return new (FbxMalloc(sizeof(FbxBlob))) FbxBlob;
    case eFbxDistance: return new (FbxMalloc(sizeof(FbxDistance))) FbxDistance;
    case eFbxDateTime: return new (FbxMalloc(sizeof(FbxDateTime))) FbxDateTime;
    default: break;
    }
    const size_t size = FbxTypeSizeOf(type);
    return size == 0 ? nullptr : FbxCalloc(1, size);
}

bool FbxTypeDeallocate(int type, void* value)
{
    if (!IsKnown(type) || type == eFbxUndefined)
        return false;
    if (!value)
        return true;
    switch (type) {
    case eFbxString: static_cast<FbxString*>(value)->~FbxString(); break;
    case eFbxBlob: static_cast<FbxBlob*>(value)->~FbxBlob(); break;
    default: break;  // the other value types hold no resources
    }
    FbxFree(value);
    return true;
}

bool FbxTypeCompare(const void* a, const void* b, int type)
{
    switch (type) {
    case eFbxChar:
    case eFbxUChar:
    case eFbxBool: return As<uint8_t>(a) == As<uint8_t>(b);
    case eFbxShort:
    case eFbxUShort:
    case eFbxHalfFloat: return As<uint16_t>(a) == As<uint16_t>(b);
    case eFbxUInt:
    case eFbxInt:
    case eFbxEnum:
    case eFbxEnumM: return As<uint32_t>(a) == As<uint32_t>(b);
    case eFbxLongLong:
    case eFbxULongLong:
    case eFbxTime: return As<uint64_t>(a) == As<uint64_t>(b);
    case eFbxFloat: return As<float>(a) == As<float>(b);
    case eFbxDouble: return As<double>(a) == As<double>(b);
    case eFbxDouble2: return As<FbxVector2>(a) == As<FbxVector2>(b);
    case eFbxDouble3: return As<FbxVector3>(a) == As<FbxVector3>(b);
    case eFbxDouble4: return As<FbxVector4>(a) == As<FbxVector4>(b);
    case eFbxDouble4x4: return As<FbxMatrix4x4>(a).Equals(As<FbxMatrix4x4>(b));
    case eFbxString: return As<FbxString>(a).Equals(As<FbxString>(b));
    case eFbxBlob: return As<FbxBlob>(a).Equals(As<FbxBlob>(b));
    case eFbxDistance: return As<FbxDistance>(a).Equals(As<FbxDistance>(b));
    case eFbxDateTime: return As<FbxDateTime>(a).Equals(As<FbxDateTime>(b));
    default: return false;
    }
}

bool FbxTypeCopy(void* destination, int destinationType, const void* source, int sourceType)
{
    if (!destination || !source)
        return false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    if (ReadInteger(source, sourceType, integer, unsignedInteger))
        return FromInteger(destination, destinationType, integer, unsignedInteger, sourceType,
                           FbxTypeSizeOf(sourceType), source);
    switch (sourceType) {
    case eFbxFloat: return FromFloating(destination, destinationType, As<float>(source), sourceType, source);
    case eFbxDouble: return FromFloating(destination, destinationType, As<double>(source), sourceType, source);
    case eFbxHalfFloat: {
        const float v = As<FbxHalfFloat>(source).ToFloat();
        switch (destinationType) {
        case eFbxHalfFloat: As<FbxHalfFloat>(destination) = As<FbxHalfFloat>(source); return true;
        case eFbxFloat:
        case eFbxDouble:
        case eFbxDouble2:
        case eFbxDouble3: return StoreNumber(destination, destinationType, v, 0, false);
        case eFbxString: As<FbxString>(destination) = FixedText(v); return true;
        case eFbxBlob: StoreBytes(destination, source, 2); return true;
        default: return false;
        }
    }
    case eFbxDouble2: return FromVector(destination, destinationType, As<FbxVector2>(source).Data(), 2, sourceType, source);
    case eFbxDouble3: return FromVector(destination, destinationType, As<FbxVector3>(source).mData, 3, sourceType, source);
    case eFbxDouble4: return FromVector(destination, destinationType, As<FbxVector4>(source).Data(), 4, sourceType, source);
    case eFbxDouble4x4:
        return FromVector(destination, destinationType, As<FbxMatrix4x4>(source).ConstData(), 16, sourceType, source);
    case eFbxString: return FromText(destination, destinationType, As<FbxString>(source));
    case eFbxTime: {
        const FbxTime& time = As<FbxTime>(source);
        switch (destinationType) {
        case eFbxDouble: As<double>(destination) = time.GetSecondDouble(); return true;
        case eFbxString: {
            char buffer[100];
            As<FbxString>(destination) = time.GetTimeString(buffer, sizeof buffer);
            return true;
        }
        case eFbxTime: As<FbxTime>(destination) = time; return true;
        case eFbxBlob: StoreBytes(destination, source, 8); return true;
        default: return false;
        }
    }
    case eFbxBlob:
        if (destinationType == eFbxString) {
            As<FbxString>(destination) = "<blob>";
            return true;
        }
        if (destinationType == eFbxBlob) {
            As<FbxBlob>(destination) = As<FbxBlob>(source);
            return true;
        }
        return false;
    case eFbxDistance: {
        const FbxDistance& distance = As<FbxDistance>(source);
        const float inches = distance.GetValueInInches();
        switch (destinationType) {
        case eFbxFloat: As<float>(destination) = inches; return true;
        case eFbxDouble: As<double>(destination) = double(inches); return true;
        case eFbxHalfFloat: As<FbxHalfFloat>(destination).FromFloat(inches); return true;
        case eFbxString:
            As<FbxString>(destination) = FixedText(distance.GetValue()).ConcatChar(' ').Append(distance.GetUnitName());
            return true;
        case eFbxDistance: As<FbxDistance>(destination) = distance; return true;
        default: return false;
        }
    }
    case eFbxDateTime:
        if (destinationType == eFbxString) {
            As<FbxString>(destination) = As<FbxDateTime>(source).ToString();
            return true;
        }
        if (destinationType == eFbxDateTime) {
            As<FbxDateTime>(destination) = As<FbxDateTime>(source);
            return true;
        }
        return false;
    default: return false;
    }
}

bool FbxTypeFromText(void* destination, int type, const FbxString& text)
{
    const char* c = text.Buffer();
    switch (type) {
    case eFbxChar:
    case eFbxUChar: As<uint8_t>(destination) = uint8_t(std::atoi(c)); return true;
    case eFbxShort:
    case eFbxUShort: As<uint16_t>(destination) = uint16_t(std::atoi(c)); return true;
    case eFbxUInt: As<uint32_t>(destination) = uint32_t(std::strtoul(c, nullptr, 10)); return true;
    case eFbxLongLong: As<int64_t>(destination) = std::strtoll(c, nullptr, 10); return true;
    case eFbxULongLong: As<uint64_t>(destination) = std::strtoull(c, nullptr, 10); return true;
    case eFbxBool: As<bool>(destination) = text.EqualsCString("true"); return true;
    case eFbxInt:
    case eFbxEnum:
    case eFbxEnumM: As<int32_t>(destination) = std::atoi(c); return true;
    case eFbxDouble: As<double>(destination) = std::strtod(c, nullptr); return true;
    case eFbxHalfFloat: As<FbxHalfFloat>(destination).FromFloat(float(std::strtod(c, nullptr))); return true;
    default: return false;
    }
}

} // namespace didido
