#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshIndexUtil";
// The flag bit the flood fills of the library share.
constexpr unsigned kFloodBit = 8;
} // namespace

bool SameGroupValidityFunction::IsValid(const unsigned int& tA, const unsigned int& tB)
{
    return m_pMesh->GetTriangleGroup(tA) == m_pMesh->GetTriangleGroup(tB);
}

void MeshIndexUtil::FloodFillTriangles(VFTriangleMesh& mesh, unsigned tSeed, std::vector<unsigned>& vOut,
                                       PairValidityFunction<unsigned int>& predicate)
{
    const bool bAllocatedBit = mesh.ReserveTriangleFlagBit(kFloodBit);
    lgASSERT(bAllocatedBit);
    const std::uint32_t nMask = 1u << kFloodBit;
    std::vector<unsigned> vVisited;
    auto mark = [&](unsigned t) {
        mesh.SetTriangleFlags(t, mesh.GetTriangleFlags(t) | nMask);
        vVisited.push_back(t);
    };
    vOut.push_back(tSeed);
    if (mesh.IsTriangle(tSeed)) {
        std::vector<unsigned> stack;
        stack.reserve(4096);
        stack.push_back(tSeed);
        mark(tSeed);
        while (!stack.empty()) {
            const unsigned t = stack.back();
            stack.pop_back();
            unsigned nbrs[3];
            mesh.GetTriNeighbours(t, nbrs);
            for (unsigned n : nbrs) {
                if (!mesh.IsTriangle(n) || (mesh.GetTriangleFlags(n) & nMask) != 0)
                    continue;
                unsigned tCurrent = t;
                if (!predicate.IsValid(tCurrent, n))
                    continue;
                mark(n);
                vOut.push_back(n);
                stack.push_back(n);
            }
        }
    }
    // Only the triangles this walk marked are cleared; the bit is released.
    for (unsigned t : vVisited)
        mesh.SetTriangleFlags(t, mesh.GetTriangleFlags(t) & ~nMask);
    if (bAllocatedBit)
        mesh.ReleaseTriangleFlagBit(kFloodBit);
}

} // namespace gsk
