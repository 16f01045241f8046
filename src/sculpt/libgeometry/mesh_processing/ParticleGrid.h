#pragma once
// A sparse grid of cells, each holding a list of indices of points that fell
// into it; cells are made on demand from a pool and kept until Clear.

#include "sculpt/libgeometry/base/MemoryPool.h"

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace gsk {

template <typename Index, typename Real>
class ParticleGrid
{
public:
    using Point = Wm4::Vector3<Real>;
    using CellKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

    struct Voxel
    {
        CellKey key;
        std::vector<Index> vIndices;
    };

    // Visits the indices of the cells that meet the cube [p - r, p + r].
    class BoxIterator
    {
    public:
        BoxIterator(ParticleGrid* pGrid, const Point& p, Real r);
        virtual ~BoxIterator() = default;
        void Next();
        bool AtEnd() const { return m_nCell >= m_nTotal; }
        // From the current cell number on, the first cell holding indices.
        void Seek();
        Index Current() const { return m_pVoxel->vIndices[m_nPosition]; }

        ParticleGrid* m_pGrid;
        Voxel* m_pVoxel = nullptr;
        std::int32_t m_nCount = 0;
        std::int32_t m_nPosition = 0;
        std::int32_t m_vLowest[3] = {0, 0, 0};
        std::int32_t m_vCounts[3] = {0, 0, 0};
        std::int32_t m_nCell = 0;
        std::int32_t m_nTotal = 0;
    };

    ParticleGrid() : m_kPool(1638) {}
    virtual ~ParticleGrid() = default;

    void Initialize(const Point& vOrigin, Real fCellSize);
    // Empties the map; the cell blocks are kept for reuse.
    void Clear();
    // floor((p - origin) / cell size) per axis; a cell size of 0 puts every
    // point into the cell (0, 0, 0).
    CellKey ToCell(const Point& p) const;
    CellKey ToGrid(const Point& p) const { return ToCell(p); }
    // The indices of a cell, in insertion order; empty for a cell never made.
    const std::vector<Index>& GetVoxelList(const CellKey& key) const;
    Voxel* GetVoxel(const CellKey& key, bool bCreate);
    Voxel* GetVoxel(const Point& p, bool bCreate);
    Voxel* FindVoxel(const CellKey& key) const;
    void Insert(Index nIndex, const Point& p);

    Point m_vOrigin;
    Real m_fCellSize = 0;
    std::vector<Index> m_vEmpty;
    // Length of the longest cell list so far.
    std::uint32_t m_nLargestList = 0;
    std::map<CellKey, Voxel*> m_VoxelMap;
    MemoryPool<Voxel> m_kPool;
};

extern template class ParticleGrid<unsigned int, float>;
extern template class ParticleGrid<unsigned int, double>;

} // namespace gsk
