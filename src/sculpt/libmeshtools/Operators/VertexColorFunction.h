#pragma once
// Four-component per-vertex functions, and the one that reads a mesh's
// vertex colours.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/VertexFunction.h"

namespace gsk {

class VFTriangleMesh;

template <typename Real>
class IVertexFunction4 : public IVertexFunctionBase
{
public:
    virtual void GetValue(unsigned vID, Real* pValues) const = 0;
    virtual void GetValue(unsigned vID, Real& r, Real& g, Real& b, Real& a) const = 0;
};

// Red, green, blue and alpha of a vertex of the bound mesh.
class VertexColorFunction : public IVertexFunction4<float>
{
public:
    explicit VertexColorFunction(const VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}
    ~VertexColorFunction() override;
    void GetValue(unsigned vID, float* pValues) const override;
    void GetValue(unsigned vID, float& r, float& g, float& b, float& a) const override;

private:
    const VFTriangleMesh* m_pMesh;
};

} // namespace gsk
