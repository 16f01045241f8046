#pragma once
// Piecewise-linear four-float functions of one parameter, given by samples
// (key, value) kept ordered by key.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/IVec4Function.h"

#include <set>

namespace gsk {

class IFunctionScalarToVec4 : public IVec4Function
{
public:
    virtual Color4f Evaluate(float t) = 0;
};

// One sample; equal keys are ordered by the bytes of their values, so the
// same key may hold several values.
struct LerpSample
{
    float fKey = 0;
    Color4f vValue;
    bool operator<(const LerpSample& o) const;
};

class GenericLerpFunction : public IFunctionScalarToVec4
{
public:
    GenericLerpFunction() = default;

    void AddValue(float fKey, const Color4f& vValue);
    // Linear interpolation between the neighbouring keys, the parameter
    // clamped at the ends (mode 0) or wrapped into the key range (mode 1);
    // asserts "! m_Values.empty()".
    Color4f Evaluate(float t) override;
    float GetMinKey() const { return m_fMinKey; }
    float GetMaxKey() const { return m_fMaxKey; }

    std::set<LerpSample> m_Values;
    float m_fMinKey = 3.4028235e38f;
    float m_fMaxKey = -3.4028235e38f;
    int m_nParamMode = 0;
};

// Two sample sets blended by a second parameter.
class GenericLerp2DFunction
{
public:
    void AddValue0(float fKey, const Color4f& vValue);
    void AddValue1(float fKey, const Color4f& vValue);
    Color4f Evaluate(float x, float b);

    std::set<LerpSample> m_Values0;
    std::set<LerpSample> m_Values1;
};

} // namespace gsk
