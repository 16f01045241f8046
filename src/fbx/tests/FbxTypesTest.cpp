#include "fbx/scene/core/FbxTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fbx/core/base/FbxString.h"
#include "fbx/core/math/FbxVector2.h"
#include "fbx/core/math/FbxVector3.h"
#include "fbx/core/math/FbxVector4.h"
#include "fbx/scene/core/FbxBlob.h"
#include "fbx/scene/core/FbxDateTime.h"
#include "fbx/scene/core/FbxDistance.h"
#include "fbx/scene/core/FbxHalfFloat.h"
#include "fbx/scene/core/FbxMatrix4x4.h"
#include "fbx/scene/core/FbxPropertyValue.h"
#include "fbx/scene/core/FbxTime.h"

namespace didido {
namespace {

// A value of any base type, made and freed through the type services.
class Value {
public:
    explicit Value(int type) : mType(type), mData(FbxTypeAllocate(type)) {}
    ~Value() { FbxTypeDeallocate(mType, mData); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    template <typename T>
    T& As()
    {
        return *static_cast<T*>(mData);
    }
    void* Data() { return mData; }
    int Type() const { return mType; }
    // The value as text, through the conversion itself (18).
    std::string Text()
    {
        FbxString text;
        return FbxTypeCopy(&text, eFbxString, mData, mType) ? text.Buffer() : "<refused>";
    }

private:
    int mType;
    void* mData;
};

// Every accepted target of every source type, with an observed result
// (as text), and every refused target of a few sources.
TEST(FbxTypeConversion, TheTableAcceptsAndConvertsAsSpecified)
{
    struct Case {
        const char* what;
        int source;
        void (*fill)(Value&);
        int target;
        const char* expected;  // nullptr: refused
    };
    auto int300 = [](Value& v) { v.As<int32_t>() = 300; };
    auto shortMinus2 = [](Value& v) { v.As<int16_t>() = -2; };
    auto ushortMax = [](Value& v) { v.As<uint16_t>() = 65535; };
    auto uintMax = [](Value& v) { v.As<uint32_t>() = 4294967295u; };
    auto ullMax = [](Value& v) { v.As<uint64_t>() = 18446744073709551615ull; };
    auto llMinus5 = [](Value& v) { v.As<int64_t>() = -5; };
    auto float39 = [](Value& v) { v.As<float>() = 3.9f; };
    auto floatMinus39 = [](Value& v) { v.As<float>() = -3.9f; };
    auto floatNan = [](Value& v) { v.As<float>() = std::numeric_limits<float>::quiet_NaN(); };
    auto double25 = [](Value& v) { v.As<double>() = 2.5; };
    auto byteMinus1 = [](Value& v) { v.As<int8_t>() = -1; };
    auto ubyte200 = [](Value& v) { v.As<uint8_t>() = 200; };
    auto boolTrue = [](Value& v) { v.As<bool>() = true; };
    auto vector123 = [](Value& v) { v.As<FbxVector3>() = FbxVector3(1, 2, 3); };
    auto vector2 = [](Value& v) { v.As<FbxVector2>() = FbxVector2(1, 2); };
    auto vector4 = [](Value& v) { v.As<FbxVector4>() = FbxVector4(1, 2, 3, 4); };
    auto matrix = [](Value& v) { v.As<FbxMatrix4x4>() = FbxMatrix4x4(); };
    auto half = [](Value& v) { v.As<FbxHalfFloat>().FromFloat(1.5f); };
    auto text12abc = [](Value& v) { v.As<FbxString>() = "12abc"; };
    auto textTrue = [](Value& v) { v.As<FbxString>() = "True"; };
    auto textDate = [](Value& v) { v.As<FbxString>() = "31/12/2016 23:59:59.999"; };
    auto textBadDate = [](Value& v) { v.As<FbxString>() = "31/13/2016 00:00:00.000"; };
    auto oneSecond = [](Value& v) { v.As<FbxTime>() = FbxTime(FbxTime::kTicksPerSecond); };
    auto blob = [](Value& v) { v.As<FbxBlob>().Assign("ab", 2); };
    auto distance = [](Value& v) { v.As<FbxDistance>() = FbxDistance(12.0f, FbxSystemUnit::cm); };
    auto date = [](Value& v) { v.As<FbxDateTime>() = FbxDateTime(5, 3, 2016, 14, 7, 9, 250); };

    const Case cases[] = {
        {"int to byte keeps low bits", eFbxInt, int300, eFbxChar, "44"},
        {"short to byte refused", eFbxShort, shortMinus2, eFbxChar, nullptr},
        {"short sign-extends", eFbxShort, shortMinus2, eFbxLongLong, "-2"},
        {"ushort zero-extends", eFbxUShort, ushortMax, eFbxInt, "65535"},
        {"ushort to short refused", eFbxUShort, ushortMax, eFbxShort, nullptr},
        {"uint text unsigned", eFbxUInt, uintMax, eFbxString, "4294967295"},
        {"uint to ushort refused", eFbxUInt, uintMax, eFbxUShort, nullptr},
        {"ulonglong text", eFbxULongLong, ullMax, eFbxString, "18446744073709551615"},
        {"ulonglong as double", eFbxULongLong, ullMax, eFbxDouble, "18446744073709551616.000000"},
        {"longlong to float refused", eFbxLongLong, llMinus5, eFbxFloat, nullptr},
        {"longlong to short refused", eFbxLongLong, llMinus5, eFbxShort, nullptr},
        {"longlong low 32 bits", eFbxLongLong, llMinus5, eFbxInt, "-5"},
        {"float truncates", eFbxFloat, float39, eFbxInt, "3"},
        {"negative float truncates", eFbxFloat, floatMinus39, eFbxInt, "-3"},
        {"NaN is true", eFbxFloat, floatNan, eFbxBool, "true"},
        {"double to vector", eFbxDouble, double25, eFbxDouble3, "2.500000,2.500000,2.500000"},
        {"double to vector4 refused", eFbxDouble, double25, eFbxDouble4, nullptr},
        {"byte sign-extends", eFbxChar, byteMinus1, eFbxInt, "-1"},
        {"ubyte zero-extends", eFbxUChar, ubyte200, eFbxInt, "200"},
        {"bool text", eFbxBool, boolTrue, eFbxString, "true"},
        {"bool as number", eFbxBool, boolTrue, eFbxDouble, "1.000000"},
        {"vector text", eFbxDouble3, vector123, eFbxString, "1.000000,2.000000,3.000000"},
        {"vector first component", eFbxDouble3, vector123, eFbxDouble, "1.000000"},
        {"vector to int refused", eFbxDouble3, vector123, eFbxInt, nullptr},
        {"vector2 text", eFbxDouble2, vector2, eFbxString, "1.000000,2.000000"},
        {"vector4 to vector", eFbxDouble4, vector4, eFbxDouble3, "1.000000,2.000000,3.000000"},
        {"matrix text is its first row", eFbxDouble4x4, matrix, eFbxString, "1.000000,0.000000,0.000000,0.000000"},
        {"half to double", eFbxHalfFloat, half, eFbxDouble, "1.500000"},
        {"half to int refused", eFbxHalfFloat, half, eFbxInt, nullptr},
        {"text parses leading digits", eFbxString, text12abc, eFbxInt, "12"},
        {"text True is not true", eFbxString, textTrue, eFbxBool, "false"},
        {"text to date-time", eFbxString, textDate, eFbxDateTime, "31/12/2016 23:59:59.999"},
        {"text to bad date-time refused", eFbxString, textBadDate, eFbxDateTime, nullptr},
        {"text to vector refused", eFbxString, text12abc, eFbxDouble3, nullptr},
        {"time in seconds", eFbxTime, oneSecond, eFbxDouble, "1.000000"},
        {"time to int refused", eFbxTime, oneSecond, eFbxInt, nullptr},
        {"blob text", eFbxBlob, blob, eFbxString, "<blob>"},
        {"blob to int refused", eFbxBlob, blob, eFbxInt, nullptr},
        {"distance text", eFbxDistance, distance, eFbxString, "12.000000 cm"},
        {"date-time text", eFbxDateTime, date, eFbxString, "05/03/2016 14:07:09.250"},
        {"date-time to int refused", eFbxDateTime, date, eFbxInt, nullptr},
    };
    for (const Case& c : cases) {
        Value source(c.source);
        c.fill(source);
        Value target(c.target);
        const bool converted = FbxTypeCopy(target.Data(), c.target, source.Data(), c.source);
        if (!c.expected) {
            EXPECT_FALSE(converted) << c.what;
            continue;
        }
        ASSERT_TRUE(converted) << c.what;
        EXPECT_EQ(target.Text(), c.expected) << c.what;
    }
}

TEST(FbxTypeConversion, RefusalLeavesTheTargetUnchanged)
{
    Value source(eFbxDouble3);
    source.As<FbxVector3>() = FbxVector3(1, 2, 3);
    Value target(eFbxDouble4);
    target.As<FbxVector4>() = FbxVector4(9, 9, 9, 7);
    ASSERT_TRUE(FbxTypeCopy(target.Data(), eFbxDouble4, source.Data(), eFbxDouble3));
    EXPECT_EQ(target.As<FbxVector4>()[3], 7.0);  // the fourth component stays
    Value number(eFbxInt);
    number.As<int32_t>() = 77;
    EXPECT_FALSE(FbxTypeCopy(number.Data(), eFbxInt, source.Data(), eFbxDouble3));
    EXPECT_EQ(number.As<int32_t>(), 77);
    Value reference(eFbxReference);
    EXPECT_FALSE(FbxTypeCopy(number.Data(), eFbxInt, reference.Data(), eFbxReference));
}

TEST(FbxTypeConversion, DistanceReadsAsInches)
{
    Value distance(eFbxDistance);
    distance.As<FbxDistance>() = FbxDistance(2.54f, FbxSystemUnit::cm);
    double inches = 0.0;
    ASSERT_TRUE(FbxTypeCopy(&inches, eFbxDouble, distance.Data(), eFbxDistance));
    EXPECT_NEAR(inches, 1.0, 1e-6);
}

TEST(FbxTypeConversion, FloatsOutOfIntegerRangeStayDefined)
{
    // A float far outside the 32-bit range must not be undefined behaviour.
    const float huge = 1e20f;
    int32_t value = 1;
    ASSERT_TRUE(FbxTypeCopy(&value, eFbxInt, &huge, eFbxFloat));
    EXPECT_EQ(value, INT32_MIN);
    const double big = 1e19;
    uint64_t unsignedValue = 0;
    ASSERT_TRUE(FbxTypeCopy(&unsignedValue, eFbxULongLong, &big, eFbxDouble));
    EXPECT_EQ(unsignedValue, 10000000000000000000ull);
}

TEST(FbxTypeServices, SizesCountsAndDefaults)
{
    const struct {
        int type;
        size_t size;
        int components;
    } cases[] = {{eFbxChar, 1, 1},      {eFbxHalfFloat, 2, 1},  {eFbxEnumM, 4, 1},     {eFbxDouble, 8, 1},
                 {eFbxDouble2, 16, 2},  {eFbxDouble3, 24, 3},   {eFbxDouble4x4, 128, 16}, {eFbxString, 8, 0},
                 {eFbxDateTime, 10, 0}, {eFbxUndefined, 0, 0},  {99, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FbxTypeSizeOf(c.type), c.size) << c.type;
        EXPECT_EQ(FbxTypeComponentCount(c.type), c.components) << c.type;
    }
    EXPECT_EQ(FbxTypeAllocate(eFbxUndefined), nullptr);
    EXPECT_FALSE(FbxTypeDeallocate(99, nullptr));
    EXPECT_TRUE(FbxTypeDeallocate(eFbxString, nullptr));
    Value matrix(eFbxDouble4x4);
    // A new matrix value is all zeros, not the identity.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix.As<FbxMatrix4x4>().ConstData()[i], 0.0);
}

TEST(FbxPropertyValue, ReferencesAreNeverCopiedAndRefCountsFree)
{
    int object = 0;
    void* pointer = &object;
    FbxPropertyValue* reference = FbxPropertyValue::Create(&pointer, eFbxReference);
    EXPECT_EQ(*static_cast<void**>(reference->GetValue()), nullptr);
    FbxPropertyValue::Destroy(reference);

    const double initial = 4.0;
    FbxPropertyValue* value = FbxPropertyValue::Create(&initial, eFbxDouble);
    FbxPropertyValue* clone = value->Clone();
    int asInteger = 0;
    EXPECT_TRUE(clone->Get(&asInteger, eFbxInt));
    EXPECT_EQ(asInteger, 4);
    EXPECT_FALSE(clone->Set(&pointer, eFbxReference));
    clone->IncRef();
    clone->DecRef();  // freed at the step from 1 to 0
    value->IncRef();
    value->IncRef();
    value->DecRef();
    EXPECT_EQ(value->GetRefCount(), 1);
    value->DecRef();
}

} // namespace
} // namespace didido
