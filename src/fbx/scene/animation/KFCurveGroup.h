#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class KFCurveGroup {
public:
    static void Create(const char* name, int aTemplate, int transformKind, int value);
    void Destroy();
    int GetKFCurve();
    void SetKFCurve(FbxAnimCurve* curveOrNull, int destroyOld);
    void SetQuaternionInterpolation(int mode);
    int GetChildCount();
    int GetChild(int i);
    void AddChild(int group);
    int GetParent();
    void RemoveFromParent(int theParentSNotification);
    void Clear();
    void Evaluate(int* s, FbxTime time, int null, int a1);
};

} // namespace didido
