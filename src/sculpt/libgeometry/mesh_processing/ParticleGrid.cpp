#include "sculpt/libgeometry/mesh_processing/ParticleGrid.h"

#include <cmath>

namespace gsk {

template <typename Index, typename Real>
void ParticleGrid<Index, Real>::Initialize(const Point& vOrigin, Real fCellSize)
{
    m_vOrigin = vOrigin;
    m_fCellSize = fCellSize;
    Clear();
}

template <typename Index, typename Real>
void ParticleGrid<Index, Real>::Clear()
{
    m_VoxelMap.clear();
    m_kPool.clear();
    m_nLargestList = 0;
}

template <typename Index, typename Real>
typename ParticleGrid<Index, Real>::CellKey ParticleGrid<Index, Real>::ToCell(const Point& p) const
{
    if (!(m_fCellSize > 0))
        return CellKey(0, 0, 0);
    std::int32_t c[3];
    for (int k = 0; k < 3; ++k) {
        const double f = std::floor(double(p[k] - m_vOrigin[k]) / double(m_fCellSize));
        // Points far outside (or not numbers) share the outermost cells.
        c[k] = !(f > -2147483648.0) ? INT32_MIN : (f >= 2147483647.0 ? INT32_MAX : std::int32_t(f));
    }
    return CellKey(c[0], c[1], c[2]);
}

template <typename Index, typename Real>
typename ParticleGrid<Index, Real>::Voxel* ParticleGrid<Index, Real>::FindVoxel(const CellKey& key) const
{
    const auto found = m_VoxelMap.find(key);
    return found == m_VoxelMap.end() ? nullptr : found->second;
}

template <typename Index, typename Real>
typename ParticleGrid<Index, Real>::Voxel* ParticleGrid<Index, Real>::GetVoxel(const CellKey& key, bool bCreate)
{
    Voxel* pVoxel = FindVoxel(key);
    if (pVoxel || !bCreate)
        return pVoxel;
    pVoxel = m_kPool.allocate();
    pVoxel->vIndices.clear();
    pVoxel->key = key;
    m_VoxelMap[key] = pVoxel;
    return pVoxel;
}

template <typename Index, typename Real>
typename ParticleGrid<Index, Real>::Voxel* ParticleGrid<Index, Real>::GetVoxel(const Point& p, bool bCreate)
{
    return GetVoxel(ToCell(p), bCreate);
}

template <typename Index, typename Real>
void ParticleGrid<Index, Real>::Insert(Index nIndex, const Point& p)
{
    Voxel* pVoxel = GetVoxel(p, true);
    pVoxel->vIndices.push_back(nIndex);
    if (pVoxel->vIndices.size() > m_nLargestList)
        m_nLargestList = std::uint32_t(pVoxel->vIndices.size());
}

template <typename Index, typename Real>
const std::vector<Index>& ParticleGrid<Index, Real>::GetVoxelList(const CellKey& key) const
{
    const Voxel* pVoxel = FindVoxel(key);
    return pVoxel ? pVoxel->vIndices : m_vEmpty;
}

template class ParticleGrid<unsigned int, float>;
template class ParticleGrid<unsigned int, double>;

} // namespace gsk
