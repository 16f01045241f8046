#pragma once
// Scalar functions of 3D points and of 2D parameter points: the falloff of
// a brush stamp is one of them.

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace gsk {

class IScalarFunction
{
public:
    virtual ~IScalarFunction() = default;
    virtual bool IsBounded() const { return false; }
    virtual float GetLowerBound() const { return -3.4028235e38f; }
    virtual float GetUpperBound() const { return 3.4028235e38f; }
};

class IFunctionXYZToScalar : public IScalarFunction
{
public:
    virtual float Value(const Wm4::Vector3<float>& v) const { return Value(v.X(), v.Y(), v.Z()); }
    virtual float Value(float x, float y, float z) const = 0;
};

class IFunctionUVToScalar : public IScalarFunction
{
public:
    virtual float Value(const Wm4::Vector2<float>& v) const { return Value(v.X(), v.Y()); }
    virtual float Value(float u, float v) const = 0;
};

} // namespace gsk
