#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace gsk {

class BinarySerializer;

// Many-to-many relation between indices (face-group IDs) and tags, kept in
// both directions so that either side is one lookup away. An entry whose set
// becomes empty is erased, so the number of entries counts only live pairs.
class IndexTagMap
{
public:
    using TagSet = std::set<std::uint32_t>;
    using IndexSet = std::set<std::uint32_t>;

    IndexTagMap() = default;
    IndexTagMap(const IndexTagMap& other) = default;
    IndexTagMap& operator=(const IndexTagMap& other);

    void AddTag(std::uint32_t nIndex, std::uint32_t nTag);
    void RemoveTag(std::uint32_t nIndex, std::uint32_t nTag);
    void RemoveIndex(std::uint32_t nIndex);
    void RemoveTagEverywhere(std::uint32_t nTag);

    // The returned references stay valid while the map lives; an unknown key
    // gives the map's own empty set.
    const TagSet& GetTags(std::uint32_t nIndex) const;
    const IndexSet& GetIndices(std::uint32_t nTag) const;
    bool HasTag(std::uint32_t nIndex, std::uint32_t nTag) const;

    const std::map<std::uint32_t, TagSet>& TagsByIndex() const { return m_TagsByIndex; }
    const std::map<std::uint32_t, IndexSet>& IndicesByTag() const { return m_IndicesByTag; }

    // Binary record: only index -> tags is stored; the reverse side is rebuilt.
    void Store(BinarySerializer& s) const;
    bool Restore(BinarySerializer& s);

private:
    std::map<std::uint32_t, TagSet> m_TagsByIndex;
    std::map<std::uint32_t, IndexSet> m_IndicesByTag;
    TagSet m_EmptyTags;
    IndexSet m_EmptyIndices;
};

} // namespace gsk
