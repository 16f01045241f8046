#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxCurveFilter {
public:
    bool IsApplyNeeded(FbxAnimCurve* curve, FbxStatus* status);
    bool IsApplyNeeded(FbxObject* object, FbxAnimStack* animationStack, FbxStatus* status);
    bool Apply(int curves, int count, FbxStatus* status);
    int FirstKeyInSpan(FbxAnimCurve* curve);
    int LastKeyInSpan(FbxAnimCurve* curve);
    void Reset();
    FbxString GetName();
    bool Apply(FbxAnimCurve* curve, FbxStatus* status);
};

} // namespace didido
