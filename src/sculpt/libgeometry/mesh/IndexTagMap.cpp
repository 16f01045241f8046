#include "sculpt/libgeometry/mesh/IndexTagMap.h"

#include "sculpt/libgeometry/base/BinarySerializer.h"

#include <vector>

namespace gsk {

namespace {

template <typename Map>
void EraseFromSet(Map& map, std::uint32_t nKey, std::uint32_t nValue)
{
    auto it = map.find(nKey);
    if (it == map.end())
        return;
    it->second.erase(nValue);
    if (it->second.empty())
        map.erase(it);
}

} // namespace

IndexTagMap& IndexTagMap::operator=(const IndexTagMap& other)
{
    if (this != &other) {
        m_TagsByIndex = other.m_TagsByIndex;
        m_IndicesByTag = other.m_IndicesByTag;
        m_EmptyTags = other.m_EmptyTags;
        m_EmptyIndices = other.m_EmptyIndices;
    }
    return *this;
}

void IndexTagMap::AddTag(std::uint32_t nIndex, std::uint32_t nTag)
{
    m_TagsByIndex[nIndex].insert(nTag);
    m_IndicesByTag[nTag].insert(nIndex);
}

void IndexTagMap::RemoveTag(std::uint32_t nIndex, std::uint32_t nTag)
{
    EraseFromSet(m_TagsByIndex, nIndex, nTag);
    EraseFromSet(m_IndicesByTag, nTag, nIndex);
}

void IndexTagMap::RemoveIndex(std::uint32_t nIndex)
{
    auto it = m_TagsByIndex.find(nIndex);
    if (it == m_TagsByIndex.end())
        return;
    const TagSet tags = it->second;
    m_TagsByIndex.erase(it);
    for (std::uint32_t nTag : tags)
        EraseFromSet(m_IndicesByTag, nTag, nIndex);
}

void IndexTagMap::RemoveTagEverywhere(std::uint32_t nTag)
{
    auto it = m_IndicesByTag.find(nTag);
    if (it == m_IndicesByTag.end())
        return;
    const IndexSet indices = it->second;
    m_IndicesByTag.erase(it);
    for (std::uint32_t nIndex : indices)
        EraseFromSet(m_TagsByIndex, nIndex, nTag);
}

const IndexTagMap::TagSet& IndexTagMap::GetTags(std::uint32_t nIndex) const
{
    auto it = m_TagsByIndex.find(nIndex);
    return it == m_TagsByIndex.end() ? m_EmptyTags : it->second;
}

const IndexTagMap::IndexSet& IndexTagMap::GetIndices(std::uint32_t nTag) const
{
    auto it = m_IndicesByTag.find(nTag);
    return it == m_IndicesByTag.end() ? m_EmptyIndices : it->second;
}

bool IndexTagMap::HasTag(std::uint32_t nIndex, std::uint32_t nTag) const
{
    auto it = m_TagsByIndex.find(nIndex);
    return it != m_TagsByIndex.end() && it->second.count(nTag) != 0;
}

void IndexTagMap::Store(BinarySerializer& s) const
{
    s.WriteUInt(static_cast<std::uint32_t>(m_TagsByIndex.size()));
    for (const auto& [nIndex, tags] : m_TagsByIndex) {
        s.WriteUInt(nIndex);
        const std::vector<std::uint32_t> list(tags.begin(), tags.end());
        s.WriteUIntArray(list.data(), list.size());
    }
}

bool IndexTagMap::Restore(BinarySerializer& s)
{
    std::uint32_t nCount = 0;
    if (!s.ReadUInt(nCount))
        return false;
    std::vector<std::uint32_t> tags;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        std::uint32_t nIndex = 0;
        if (!s.ReadUInt(nIndex) || !s.ReadUIntList(tags))
            return false;
        for (std::uint32_t nTag : tags)
            AddTag(nIndex, nTag);
    }
    return true;
}

} // namespace gsk
