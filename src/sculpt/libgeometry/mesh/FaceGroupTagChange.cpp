#include "sculpt/libgeometry/mesh/FaceGroupTagChange.h"

#include "sculpt/libgeometry/mesh/ChangeBounds.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IndexTagMap.h"

namespace gsk {

void IndexTagMapChange::AppendAdded(std::int32_t nTag, std::uint32_t nIndex)
{
    m_vAdded.push_back(Entry{nTag, {nIndex}});
    m_nSizeEstimate += 4 + 32;
}

void IndexTagMapChange::AppendRemoved(std::int32_t nTag, std::uint32_t nIndex)
{
    m_vRemoved.push_back(Entry{nTag, {nIndex}});
    m_nSizeEstimate += 4 + 32;
}

void IndexTagMapChange::AppendRemoved(std::int32_t nTag, const std::set<std::uint32_t>& vIndices)
{
    m_vRemoved.push_back(Entry{nTag, std::vector<std::uint32_t>(vIndices.begin(), vIndices.end())});
    m_nSizeEstimate += 4 * std::uint64_t(vIndices.size()) + 32;
}

void IndexTagMapChange::ApplyToTagMap(IndexTagMap& map, bool bRedo)
{
    const std::vector<Entry>& vRemove = bRedo ? m_vRemoved : m_vAdded;
    const std::vector<Entry>& vAdd = bRedo ? m_vAdded : m_vRemoved;
    for (const Entry& entry : vRemove)
        for (std::uint32_t nIndex : entry.vIndices)
            map.RemoveTag(nIndex, std::uint32_t(entry.nTag));
    for (const Entry& entry : vAdd)
        for (std::uint32_t nIndex : entry.vIndices)
            map.AddTag(nIndex, std::uint32_t(entry.nTag));
}

void FaceGroupTagChange::Apply(GSurface* pSurface, bool bRedo, bool)
{
    ApplyToTagMap(pSurface->FaceGroupTags(), bRedo);
}

void FaceGroupTagChange::GetBounds(ChangeBounds& bounds) { bounds = ChangeBounds(); }

} // namespace gsk
