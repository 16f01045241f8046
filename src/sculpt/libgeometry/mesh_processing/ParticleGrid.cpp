#include "sculpt/libgeometry/mesh_processing/ParticleGrid.h"

#include <algorithm>
#include <climits>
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

template <typename Index, typename Real>
ParticleGrid<Index, Real>::BoxIterator::BoxIterator(ParticleGrid* pGrid, const Point& p, Real r) : m_pGrid(pGrid)
{
    const Real vOffset[3] = {r, r, r};
    Point vLow, vHigh;
    for (int k = 0; k < 3; ++k) {
        vLow[k] = p[k] - vOffset[k];
        vHigh[k] = p[k] + vOffset[k];
    }
    const CellKey lo = pGrid->ToCell(vLow);
    const CellKey hi = pGrid->ToCell(vHigh);
    const std::int64_t vLo[3] = {std::get<0>(lo), std::get<1>(lo), std::get<2>(lo)};
    const std::int64_t vHi[3] = {std::get<0>(hi), std::get<1>(hi), std::get<2>(hi)};
    std::int64_t nTotal = 1;
    for (int k = 0; k < 3; ++k) {
        m_vLowest[k] = std::int32_t(vLo[k]);
        const std::int64_t nCount = std::max<std::int64_t>(vHi[k] - vLo[k] + 1, 0);
        m_vCounts[k] = std::int32_t(std::min<std::int64_t>(nCount, INT32_MAX));
        nTotal *= nCount;
        nTotal = std::min<std::int64_t>(nTotal, INT32_MAX);
    }
    m_nTotal = std::int32_t(nTotal);
    m_nCell = 0;
    Seek();
}

template <typename Index, typename Real>
void ParticleGrid<Index, Real>::BoxIterator::Seek()
{
    const std::int64_t nLayer = std::int64_t(m_vCounts[0]) * m_vCounts[1];
    for (; m_nCell < m_nTotal; ++m_nCell) {
        const std::int64_t n = m_nCell;
        const std::int64_t x = m_vLowest[0] + (n % nLayer) % m_vCounts[0];
        const std::int64_t y = m_vLowest[1] + (n % nLayer) / m_vCounts[0];
        const std::int64_t z = m_vLowest[2] + n / nLayer;
        Voxel* pVoxel = m_pGrid->FindVoxel(CellKey(std::int32_t(x), std::int32_t(y), std::int32_t(z)));
        if (pVoxel && !pVoxel->vIndices.empty()) {
            m_pVoxel = pVoxel;
            m_nCount = std::int32_t(pVoxel->vIndices.size());
            m_nPosition = 0;
            return;
        }
    }
    m_pVoxel = nullptr;
}

template <typename Index, typename Real>
void ParticleGrid<Index, Real>::BoxIterator::Next()
{
    if (++m_nPosition < m_nCount)
        return;
    ++m_nCell;
    Seek();
}

template class ParticleGrid<unsigned int, float>;
template class ParticleGrid<unsigned int, double>;

} // namespace gsk
