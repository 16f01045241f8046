#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxNodeLimitsUtility {
public:
    void SetBoneLength(double value);
    FbxNodeLimitsUtility();
    void EnableAxisLimits();
    bool HasAxisLimits();
    void SetRestValue(double value);
    double GetRestValue();
    void SetMinimum();
    void SetMaximum();
    int GetMaximum();
    void SetEulerRotation(const FbxVector4& value);
    bool IsEulerRotation();
    bool IsSphericRotation();
    void SetLimitAxisRotation(const FbxVector4& value);
    FbxVector4 GetLimitAxisRotation();
    double GetBoneLength();
    void FindEndPoint(int n);
    void FindFarthestControlPoint(int n);
    void DeriveFromNode(int n);
    void SetKindAutomatic(int value, int flag);
    bool IsKindAutomatic(int value);
    int GetMinimum(int a7);
};

} // namespace didido
