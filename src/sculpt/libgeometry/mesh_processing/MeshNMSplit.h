#pragma once
// Non-manifold vertices (a vertex whose triangles form more than one fan),
// their splitting into one vertex per fan, and the partition of a mesh into
// manifold components.

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

namespace gsk {

class VFTriangleMesh;

// Item v: appends v to the output (under the lock) when it is a
// non-manifold vertex.
class IsVertexNonmanifold_Job : public ISimpleBlockJob
{
public:
    IsVertexNonmanifold_Job(const VFTriangleMesh* pMesh, std::vector<std::uint32_t>* pOutput);
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;

    const VFTriangleMesh* m_pMesh;
    std::vector<std::uint32_t>* m_pOutput;
    std::mutex m_Lock;
};

// Appends the non-manifold vertices, sorted ascending (pass an empty
// vector).
void FindNonmanifoldVertices(const VFTriangleMesh& mesh, std::vector<std::uint32_t>& vVertices);
bool IsVertexNonmanifold(const VFTriangleMesh& mesh, unsigned vID);
// Adds every triangle of the fan of v that holds t.
void CollectVertexFan(const VFTriangleMesh& mesh, unsigned vID, unsigned tID, std::set<unsigned>& fan);
// Each fan of a listed vertex gets its own vertex; triangle IDs stay.
void SplitNonmanifoldVertices(VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vVertices);

// One triangle list per manifold component, by ascending label, triangles
// in joining order; the mesh is not changed.
void FindManifoldComponents(const VFTriangleMesh& mesh, std::vector<std::vector<std::uint32_t>>& vComponents);

} // namespace gsk
