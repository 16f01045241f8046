#pragma once

#include <cstdint>

#include "fbx/core/curves/FbxAnimCurve.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimCurveKFCurve : public FbxAnimCurve {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimCurveKFCurve(FbxManager* manager, const char* name);
    ~FbxAnimCurveKFCurve() override;
    int KeyAdd(FbxTime time, int keyImplementation, int lastindex);
    bool KeySet(int index, int keyImplementation);
    static FbxAnimCurveKFCurve* Create(FbxManager* manager, const char* name);
    void SetKFCurve(int storage);
    void SetColor(const FbxVector4& colour);
    KFCurve* GetColor();
    int GetKFCurve();
};

} // namespace didido
