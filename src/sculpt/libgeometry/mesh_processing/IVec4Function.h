#pragma once
// Functions with a four-float value (a colour r, g, b, a as a rule): the
// common root and the point-and-normal and UV-point interfaces. In each
// interface the convenience forms and both batch forms end in the one
// abstract form, called point by point in order.

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

class IVec4Function
{
public:
    virtual ~IVec4Function() = default;
};

class IFunctionPointNormalToVec4 : public IVec4Function
{
public:
    // Forwards to the six-float form.
    virtual Color4f Evaluate(const Vector3f& vPoint, const Vector3f& vNormal);
    virtual Color4f Evaluate(float x, float y, float z, float nx, float ny, float nz) = 0;
    // nCount points and normals (3 floats each) -> 4 floats per point.
    virtual void EvaluateBatch(const float* pPoints, const float* pNormals, unsigned nCount, float* pOut);
    // The same into an array of 16-byte four-float records.
    virtual void EvaluateBatchPacked(const float* pPoints, const float* pNormals, unsigned nCount, Color4f* pOut);
};

class IFunctionUVToVec4 : public IVec4Function
{
public:
    // Forwards to the (u, v) form.
    virtual Color4f Evaluate(const Vector2f& vUV);
    virtual Color4f Evaluate(float u, float v) = 0;
    // nCount UV pairs (2 floats each) -> 4 floats per point.
    virtual void EvaluateBatch(const float* pUVs, unsigned nCount, float* pOut);
    virtual void EvaluateBatchPacked(const float* pUVs, unsigned nCount, Color4f* pOut);
};

} // namespace gsk
