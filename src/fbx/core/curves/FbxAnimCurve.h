#pragma once

#include <cstdint>

#include "fbx/core/curves/FbxAnimCurveBase.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimCurve : public FbxAnimCurveBase {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimCurve(FbxManager* manager, const char* name);
    ~FbxAnimCurve() override;
    static void SetKeyAllocator(FbxAnimCurveKeyBase* (*allocator)());
    static void SetKeyCopier(FbxAnimCurveKeyBase* (*copier)(const FbxAnimCurveKeyBase*));
    static void SetKeyReleaser(void (*releaser)(FbxAnimCurveKeyBase*));
    void NewKeyRecord();
    void CloneKeyRecord(int key);
    void ReleaseKeyRecord(int key);
    void KeyFind(double t);
    void CopyFrom(int other, int flag);
    int GetKFCurve();
    void ResizeKeyBuffer(int count);
    void KeyModifyBegin();
    void KeyModifyEnd();
    int KeyAddAtTime(FbxTime time, int lastindex);
    void KeySetFull(int index, FbxTime time, double value, int erpolation, int tangentMode, int word0, int word1, double weightedBits, double rightWeight, double nextLeftWeight, int rightVelocity, int nextLeftVelocity);
    int KeyInsert(FbxTime time, int lastindex);
    double KeyFind(FbxTime time, int lastindex);
    bool KeyScaleValue(double factor);
    bool KeyScaleValueAndTangents(double factor);
    void KeySetTCB(int index, FbxTime time, double value, int tension, int continuity, int bias);
    int KeyGetInterpolation(int index);
    void KeySetInterpolation(int index, int erpolation);
    int KeyGetConstantMode(int index);
    int KeyGetTangentMode(int index, bool includeoverridesBool);
    void KeySetConstantMode(int index, int mode);
    void KeySetTangentMode(int index, int mode);
    void KeyGet(int index);
    float KeyGetValue(int index);
    void KeySetValue(int index, double value);
    void KeyIncValue(int index, int delta);
    void KeyMultValue(int index, double factor);
    void KeyMultTangent(int index, double factor);
    void KeySetBreak(int index, int on);
    bool KeyGetBreak(int index);
    float KeyGetLeftDerivative(int index);
    void KeySetLeftDerivative(int index, double value);
    float KeyGetLeftAuto(int index, int applyclamp);
    KFCurveTangentInfo KeyGetLeftTangentInfo(int index);
    void KeySetLeftTangentInfo(int index, int info, bool flag);
    float KeyGetRightDerivative(int index);
    void KeySetRightDerivative(int index, double value);
    float KeyGetRightAuto(int index, int applyclamp);
    KFCurveTangentInfo KeyGetRightTangentInfo(int index);
    void KeySetRightTangentInfo(int index, int info, bool flag);
    bool KeyIsLeftTangentWeighted(int index);
    bool KeyIsRightTangentWeighted(int index);
    float KeyGetLeftTangentWeight(int index);
    float KeyGetRightTangentWeight(int index);
    void KeySetLeftTangentWeight(int index, double weight, int adjustslope);
    void KeySetRightTangentWeight(int index, double weight, int adjustslope);
    float KeyGetLeftTangentVelocity(int index);
    float KeyGetRightTangentVelocity(int index);
    float EvaluateLeftDerivative(FbxTime time, int lastindex);
    float EvaluateRightDerivative(FbxTime time, int lastindex);
    float GetValue(int index);
    void SetValue(double value, int index);
    void KeyGetCount(int numberOfKeys, int a0withoutkeystorage);
    void Evaluate();
    FbxTimeSpan GetTimeInterval(const FbxTimeSpan& spanFirstAndLast, int falseWithFewerThan);
    void SetKeyHooks();
    static FbxAnimCurve* Create(FbxManager* manager, const char* name);
};

} // namespace didido
