#pragma once
// Developer aid: the boundary loops of one mesh, computed at construction and
// printed through the library's debug output.

#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

class MeshBoundary
{
public:
    // The flag is ignored.
    MeshBoundary(const VFTriangleMesh* pMesh, bool bFlag);

    const std::vector<std::vector<std::uint32_t>>& GetLoops();
    // "[MeshBoundary %s] - %d loops\n" and one line per loop.
    void Print(const char* pName);

private:
    const VFTriangleMesh* m_pMesh;
    std::vector<std::vector<std::uint32_t>> m_vLoops;
    bool m_bComputed = false;
};

} // namespace gsk
