#pragma once
// A scalar field with an iso-value, its gradient and seed points near its
// surface: what the implicit-surface polygonizer meshes. The surface is
// where the field equals m_fIsoValue.

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

class ImplicitFunction
{
public:
    virtual ~ImplicitFunction() = default;

    virtual float Value(const Vector3f& vPoint) = 0;
    virtual Vector3f& Gradient(Vector3f& vGradient, const Vector3f& vPoint) = 0;
    // Writes 1, 1 and 0; overridden by no class of the library.
    virtual void PointAttributes(float x, float y, float z, float& a, float& b, float& c);
    virtual int GetSeedCount() = 0;
    // Copies whole x, y, z triples while they fit into nCapacity floats;
    // nCount receives the number of floats written.
    virtual void GetSeeds(float* pBuffer, int& nCount, int nCapacity) = 0;
    // Value, then Gradient.
    virtual void ValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue);
    // Value minus the iso-value, and the gradient.
    virtual void OffsetValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue);

    float m_fIsoValue = 0;
};

} // namespace gsk
