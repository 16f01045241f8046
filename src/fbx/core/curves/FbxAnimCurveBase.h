#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimCurveBase : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimCurveBase(FbxManager* manager, const char* name);
    ~FbxAnimCurveBase() override;
    void KeyClear();
    void SyncExtrapolation();
    void KeyGetTime(FbxTime returnsTheInfiniteTime, double theLargest64Bit);
    bool GetTimeInterval(int setsBothEndsOf);
    int KeyGetCount();
    int KeyAdd(FbxTime time, FbxObject* keyObject, int lastindex);
    bool KeySet(int index, FbxObject* keyObject);
    bool KeyRemoveRange(int start, int end);
    bool KeyRemove(int index);
    FbxTime KeyGetTime(int index);
    void KeySetTime(int index, FbxTime time);
    float Evaluate(FbxTime time, int lastindex);
    float EvaluateIndex(double indexDouble);
    bool Store(const char* fieldFile, bool legacyBool);
    bool Retrieve(const char* fieldFile);
    static FbxAnimCurveBase* Create(FbxManager* manager, const char* name);
    void SetPreExtrapolation();
    void SetPreExtrapolationCount(int value);
    void SetPostExtrapolation();
    void SetPostExtrapolationCount(int aInt);
};

} // namespace didido
