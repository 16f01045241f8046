#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

namespace MeshUtils {

void GetSubMesh(const gsk::VFTriangleMesh& source, gsk::VFTriangleMesh& target, const gsk::BitSet& triangleBits,
                gsk::IDMap* pVertexMap, gsk::IDMap* pTriangleMap, bool bCopyUVSets)
{
    std::vector<unsigned> vTriangles;
    for (std::size_t t = 0; t < triangleBits.Size(); ++t)
        if (triangleBits.Test(t))
            vTriangles.push_back(unsigned(t));
    GetSubMesh(source, target, vTriangles, pVertexMap, pTriangleMap, bCopyUVSets);
}

} // namespace MeshUtils
