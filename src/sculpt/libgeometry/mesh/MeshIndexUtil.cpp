#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshIndexUtil";
} // namespace

bool SameGroupValidityFunction::IsValid(const unsigned int& tA, const unsigned int& tB)
{
    return m_pMesh->GetTriangleGroup(tA) == m_pMesh->GetTriangleGroup(tB);
}

} // namespace gsk
