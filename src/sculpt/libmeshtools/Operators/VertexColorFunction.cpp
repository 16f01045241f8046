#include "sculpt/libmeshtools/Operators/VertexColorFunction.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

VertexColorFunction::~VertexColorFunction() = default;

void VertexColorFunction::GetValue(unsigned vID, float* pValues) const
{
    const Color4f c = m_pMesh->GetVertexColor(vID);
    for (int k = 0; k < 4; ++k)
        pValues[k] = c[k];
}

void VertexColorFunction::GetValue(unsigned vID, float& r, float& g, float& b, float& a) const
{
    const Color4f c = m_pMesh->GetVertexColor(vID);
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
}

} // namespace gsk
