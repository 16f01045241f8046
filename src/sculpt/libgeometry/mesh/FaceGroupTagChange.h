#pragma once
// Undo records of index-to-tag maps: the (tag, indices) pairs an edit added
// and removed, applied backwards on undo and forwards on redo. The face-group
// form joins a surface change and applies to the surface's face-group tag
// map. Callers make the edit on the map themselves and record the same
// pairs, so that the record describes a change already made.

#include "sculpt/libgeometry/mesh/ISurfaceChangeRecord.h"

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {

class IndexTagMap;

class IndexTagMapChange
{
public:
    struct Entry
    {
        std::int32_t nTag;
        std::vector<std::uint32_t> vIndices;
    };

    IndexTagMapChange() = default;
    virtual ~IndexTagMapChange() = default;

    // 4 bytes an index plus 32 an entry.
    virtual std::uint64_t GetSizeInBytes() { return m_nSizeEstimate; }
    virtual void ApplyToTagMap(IndexTagMap& map, bool bRedo);

    void AppendAdded(std::int32_t nTag, std::uint32_t nIndex);
    void AppendRemoved(std::int32_t nTag, std::uint32_t nIndex);
    void AppendRemoved(std::int32_t nTag, const std::set<std::uint32_t>& vIndices);

    std::vector<Entry> m_vAdded;
    std::vector<Entry> m_vRemoved;
    std::uint64_t m_nSizeEstimate = 0;
};

class FaceGroupTagChange : public IndexTagMapChange, public ISurfaceChangeRecord
{
public:
    std::uint64_t GetSizeInBytes() override { return m_nSizeEstimate; }
    std::uint64_t GetByteSize() override { return m_nSizeEstimate; }
    // ApplyToTagMap on the surface's face-group tag map.
    void Apply(GSurface* pSurface, bool bRedo, bool bUpdateSpatial) override;
    // Two empty boxes: a tag change moves no geometry.
    void GetBounds(ChangeBounds& bounds) override;
};

} // namespace gsk
