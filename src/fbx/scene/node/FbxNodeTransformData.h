#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxNodeTransformData {
public:
    void ClampToLimits();
    void ComposeGlobal();
    void ComposeRotationScaling();
    void ComputeEffectiveTranslation();
    int GetRotationOrder();
    void MatrixToRotation();
    void RemovePivotOffset();
    void SetInheritType(int value);
    void RotationToMatrix(double v, int forlimits);
};

} // namespace didido
