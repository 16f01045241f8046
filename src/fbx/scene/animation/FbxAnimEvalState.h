#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimEvalState {
public:
    void CachedCurveNode();
    int GetNodeRecord();
    int GetPropertyRecord();
    FbxTime GetTime();
    void SetTime(FbxTime value);
    void InvalidateProperty();
    void Reset();
};

} // namespace didido
