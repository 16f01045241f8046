#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLimits {
public:
    FbxVector4 GetMin() const;
    FbxVector4 GetMax() const;
    void SetMin(const FbxVector4& minimum);
    void SetMax(const FbxVector4& maximum);
    void SetMinActive(bool x, bool y, bool z);
    void SetMaxActive(bool x, bool y, bool z);
    bool GetActive() const;
    void SetActive(bool active);
    bool GetAnyAxisActive() const;
};

} // namespace didido
