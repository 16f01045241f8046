#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class KFCurveKeyData {
public:
    void Set(FbxTime time, double value, int erpolation, int tangentMode, int word0, int word1, double weightedBits, double rightWeight, double nextLeftWeight, int rightVelocity, int nextLeftVelocity);
};

} // namespace didido
