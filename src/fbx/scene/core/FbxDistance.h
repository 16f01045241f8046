#pragma once

#include "fbx/core/base/FbxString.h"
#include "fbx/core/math/FbxSystemUnit.h"

namespace didido {

// A float value in a unit of length (default 0 centimetres).
class FbxDistance {
public:
    FbxDistance() = default;
    FbxDistance(float value, const FbxSystemUnit& unit) : mValue(value), mUnit(unit) {}
    FbxDistance(float value, const char* unitName);
    float GetValue() const { return mValue; }
    FbxSystemUnit GetUnit() const { return mUnit; }
    FbxString GetUnitName() const { return mUnit.GetUnitName(); }
    float GetValueInInches() const;
    float GetValueIn(const FbxSystemUnit& unit) const;
    bool Equals(const FbxDistance& other) const;
    bool operator==(const FbxDistance& other) const { return Equals(other); }
    bool operator!=(const FbxDistance& other) const { return !Equals(other); }

private:
    float mValue = 0.0f;
    FbxSystemUnit mUnit;
};

} // namespace didido
