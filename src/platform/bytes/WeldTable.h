#pragma once
// The one weld table of this code base: keys of a few 32-bit words (the bits
// of positions, texture coordinates, or indices) mapped to the value given
// with their first insertion, in a flat open-addressing array. Equal keys
// weld; the first of them keeps its value, so numbering by first use is
// deterministic. Float components become key words through weldBits(), the
// one rule for signed zeros and NaN: -0 welds with +0, and every NaN welds
// with every other NaN (whatever its sign or payload), never with a number.
//
// weldItems() welds a whole list, in hash partitions in parallel when it is
// longer than one block; its numbering is that of a single pass in list
// order whatever the block size or thread count.

#include "platform/bytes/ParallelSplits.h"
#include "platform/bytes/UninitializedArray.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::bytes {

template <std::size_t Words>
struct WeldKey {
    std::uint32_t word[Words];
    bool operator==(const WeldKey& other) const { return std::memcmp(word, other.word, sizeof word) == 0; }
};

inline constexpr std::uint32_t kWeldNaNBits = 0x7FC00000u;

// The key word of a float component.
inline std::uint32_t weldBits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
    if (magnitude == 0) return 0;                        // -0 welds with +0
    if (magnitude > 0x7F800000u) return kWeldNaNBits;    // one NaN
    return bits;
}

// The key word of an index (its two's complement bits).
inline std::uint32_t weldBits(std::int32_t value) { return static_cast<std::uint32_t>(value); }
inline std::uint32_t weldBits(std::uint32_t value) { return value; }

// The key of a position.
inline WeldKey<3> positionWeldKey(float x, float y, float z) { return {{weldBits(x), weldBits(y), weldBits(z)}}; }

template <std::size_t Words>
std::uint64_t weldHash(const WeldKey<Words>& key)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t w : key.word) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}

template <std::size_t Words>
class WeldTable {
public:
    using Key = WeldKey<Words>;
    // Values are below this; it marks an empty slot.
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Insertion {
        std::uint32_t value; // the value of the first insertion of the key
        bool isNew;
    };

    explicit WeldTable(std::size_t expected = 0) : m_slots(capacityFor(expected)), m_mask(m_slots.size() - 1) {}

    std::size_t size() const { return m_size; }

    [[gnu::always_inline]] Insertion insert(const Key& key, std::uint32_t value)
    {
        return insert(key, weldHash(key), value);
    }

    // The same, for a key whose hash the caller computed with weldHash().
    // Inlined into the welding loops: a call per item costs as much as the probe.
    [[gnu::always_inline]] Insertion insert(const Key& key, std::uint64_t hash, std::uint32_t value)
    {
        if ((m_size + 1) * 2 > m_slots.size()) grow();
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.value == kNone) {
                slot.key = key;
                slot.value = value;
                ++m_size;
                return {value, true};
            }
            if (slot.key == key) return {slot.value, false};
        }
    }

    // The value stored for the key, or kNone.
    std::uint32_t find(const Key& key) const { return find(key, weldHash(key)); }
    std::uint32_t find(const Key& key, std::uint64_t hash) const
    {
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.value == kNone) return kNone;
            if (slot.key == key) return slot.value;
        }
    }

    // Fetches the first slot a later insert of a key with this hash reads,
    // so that a caller running ahead of its inserts hides the memory wait.
    void prefetch(std::uint64_t hash) const { __builtin_prefetch(&m_slots[hash & m_mask]); }

private:
    // The key sits in its slot, so a probe compares without a second lookup.
    struct Slot {
        Key key{};
        std::uint32_t value = kNone;
    };

    static std::size_t capacityFor(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        return capacity;
    }
    [[gnu::noinline]] void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        for (const Slot& slot : old)
            if (slot.value != kNone)
                for (std::size_t i = weldHash(slot.key) & m_mask;; i = (i + 1) & m_mask)
                    if (m_slots[i].value == kNone) {
                        m_slots[i] = slot;
                        break;
                    }
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

// The welding of a list of items: the vertex of every item, numbered in
// order of first use, and the first item of every vertex.
struct WeldNumbering {
    std::vector<std::uint32_t> itemVertex;
    std::vector<std::uint32_t> vertexFirstItem;
};

namespace detail {

// Writes the vertex of every item to itemVertex; returns the first item of
// every vertex.
template <std::size_t Words, class KeyOf>
std::vector<std::uint32_t> weldInOnePassInto(std::size_t count, const KeyOf& keyOf, std::uint32_t* itemVertex)
{
    std::vector<std::uint32_t> vertexFirstItem;
    WeldTable<Words> table(count / 2);
    for (std::size_t i = 0; i < count; ++i) {
        const auto vertex = static_cast<std::uint32_t>(vertexFirstItem.size());
        const auto inserted = table.insert(keyOf(i), vertex);
        if (inserted.isNew) vertexFirstItem.push_back(static_cast<std::uint32_t>(i));
        itemVertex[i] = inserted.value;
    }
    return vertexFirstItem;
}

template <std::size_t Words, class KeyOf>
WeldNumbering weldInOnePass(std::size_t count, const KeyOf& keyOf)
{
    WeldNumbering result;
    result.itemVertex.resize(count);
    result.vertexFirstItem = weldInOnePassInto<Words>(count, keyOf, result.itemVertex.data());
    return result;
}

// A key placed in its hash partition: the low half of its weldHash (the top
// byte picks the partition, the low bits the slot in the partition's table)
// and the number of what it stands for.
template <std::size_t Words>
struct PartitionedKey {
    WeldKey<Words> key;
    std::uint32_t hash;
    std::uint32_t id;
};

inline constexpr std::size_t kWeldPartitions = 256;

inline std::size_t weldPartitionOf(std::uint32_t hash) { return static_cast<std::size_t>(hash >> 24); }

// Turns per block and partition counts (block-major) into the place of each
// block's first key in its partition, partitions one after another and
// blocks in order inside each; returns where each partition starts (and,
// last, the total). Read block by block, so the table streams through cache.
inline std::vector<std::uint32_t> partitionOffsets(std::uint32_t* slots, std::size_t blocks)
{
    std::vector<std::uint32_t> partitionStart(kWeldPartitions + 1, 0);
    for (std::size_t b = 0; b < blocks; ++b)
        for (std::size_t p = 0; p < kWeldPartitions; ++p) partitionStart[p + 1] += slots[b * kWeldPartitions + p];
    for (std::size_t p = 0; p < kWeldPartitions; ++p) partitionStart[p + 1] += partitionStart[p];
    std::vector<std::uint32_t> next(partitionStart.begin(), partitionStart.end() - 1);
    for (std::size_t b = 0; b < blocks; ++b)
        for (std::size_t p = 0; p < kWeldPartitions; ++p) {
            std::uint32_t& slot = slots[b * kWeldPartitions + p];
            const std::uint32_t n = slot;
            slot = next[p];
            next[p] += n;
        }
    return partitionStart;
}

// Welds every partition in its own table, in parallel: firstOf[id] becomes
// the id of the first key of the partition equal to the key of id. Keys lie
// from partitionStart[p] to partitionStart[p + 1].
template <std::size_t Words>
void weldEachPartition(const PartitionedKey<Words>* placed, const std::vector<std::uint32_t>& partitionStart,
                       std::uint32_t* firstOf)
{
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, kWeldPartitions, 1), [&](const auto& r) {
        for (std::size_t p = r.begin(); p != r.end(); ++p) {
            const std::size_t begin = partitionStart[p], end = partitionStart[p + 1];
            if (begin == end) continue;
            WeldTable<Words> table(end - begin);
            // Slots are fetched a few keys ahead of their probes.
            constexpr std::size_t kAhead = 8;
            for (std::size_t k = begin; k < end; ++k) {
                if (k + kAhead < end) table.prefetch(placed[k + kAhead].hash);
                firstOf[placed[k].id] = table.insert(placed[k].key, placed[k].hash, placed[k].id).value;
            }
        }
    });
}

// Items are spread over hash partitions, keeping list order inside each;
// every partition is welded in its own table, which leaves each item with
// the first item of its key; a count of first items per block then numbers
// the vertices in list order.
template <std::size_t Words, class KeyOf>
WeldNumbering weldInPartitions(std::size_t count, const KeyOf& keyOf, std::size_t blockSize)
{
    constexpr std::size_t kPartitions = kWeldPartitions;
    const std::size_t blocks = (count + blockSize - 1) / blockSize;
    const auto blockBegin = [&](std::size_t b) { return b * blockSize; };
    const auto blockEnd = [&](std::size_t b) { return std::min(count, (b + 1) * blockSize); };
    const auto partitionOf = weldPartitionOf;

    // Per block and partition: first the count of items, then where they go.
    UninitializedArray<std::uint32_t> hashes(count);
    UninitializedArray<std::uint32_t> slots(blocks * kPartitions);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::uint32_t* counts = slots.data() + b * kPartitions;
        std::fill(counts, counts + kPartitions, 0u);
        for (std::size_t i = blockBegin(b); i < blockEnd(b); ++i) {
            const auto hash = static_cast<std::uint32_t>(weldHash(keyOf(i)));
            hashes[i] = hash;
            ++counts[partitionOf(hash)];
        }
    });
    const std::vector<std::uint32_t> partitionStart = partitionOffsets(slots.data(), blocks);

    UninitializedArray<PartitionedKey<Words>> placed(count);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::uint32_t* next = slots.data() + b * kPartitions;
        for (std::size_t i = blockBegin(b); i < blockEnd(b); ++i) {
            const std::uint32_t hash = hashes[i];
            placed[next[partitionOf(hash)]++] = PartitionedKey<Words>{keyOf(i), hash, static_cast<std::uint32_t>(i)};
        }
    });

    WeldNumbering result;
    std::vector<std::uint32_t>& first = result.itemVertex; // first item of the key, then the vertex
    first.resize(count);
    weldEachPartition(placed.data(), partitionStart, first.data());

    std::vector<std::uint32_t> firstsBefore(blocks + 1, 0);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::uint32_t firsts = 0;
        for (std::size_t i = blockBegin(b); i < blockEnd(b); ++i) firsts += first[i] == i;
        firstsBefore[b + 1] = firsts;
    });
    for (std::size_t b = 0; b < blocks; ++b) firstsBefore[b + 1] += firstsBefore[b];
    result.vertexFirstItem.resize(firstsBefore[blocks]);
    // First items get their numbers in one pass; the others read them in a
    // second, when every number is written.
    UninitializedArray<std::uint32_t> vertexOfFirst(count);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::uint32_t next = firstsBefore[b];
        for (std::size_t i = blockBegin(b); i < blockEnd(b); ++i)
            if (first[i] == i) {
                result.vertexFirstItem[next] = static_cast<std::uint32_t>(i);
                vertexOfFirst[i] = next++;
            }
    });
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        for (std::size_t i = blockBegin(b); i < blockEnd(b); ++i) first[i] = vertexOfFirst[first[i]];
    });
    return result;
}

} // namespace detail

// Welds count items whose keys keyOf(i) gives (read from any thread, more
// than once). Lists longer than one block are welded in parallel.
// Precondition: count < 2^32 - 1.
template <std::size_t Words, class KeyOf>
WeldNumbering weldItems(std::size_t count, const KeyOf& keyOf, std::size_t blockSize = parallelSplits().weldBlock)
{
    // The per-block partition counts stay small however small the blocks asked for.
    constexpr std::size_t kMostBlocks = std::size_t(1) << 12;
    blockSize = std::max({blockSize, std::size_t(1), (count + kMostBlocks - 1) / kMostBlocks});
    if (count <= blockSize) return detail::weldInOnePass<Words>(count, keyOf);
    return detail::weldInPartitions<Words>(count, keyOf, blockSize);
}

// The weld table for keys whose first word is a dense index (an ordinal
// below indexCount, or 0xFFFFFFFF for none), such as corners that name their
// position by number: each index keeps a chain of its keys, so no key is
// hashed and the index table is read in the order the items come. Keys are
// numbered by first insertion, the same rules as WeldTable.
template <std::size_t Words>
class IndexedWeldTable {
public:
    using Key = WeldKey<Words>;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Insertion {
        std::uint32_t number; // the number of the key: distinct keys inserted before it
        bool isNew;
    };

    IndexedWeldTable(std::size_t indexCount, std::size_t expected) : m_heads(indexCount + 1, kNone)
    {
        m_keys.reserve(expected);
        m_next.reserve(expected);
    }

    std::size_t size() const { return m_keys.size(); }
    // The keys by number.
    const std::vector<Key>& keys() const { return m_keys; }

    Insertion insert(const Key& key)
    {
        std::uint32_t& head = m_heads[static_cast<std::uint32_t>(key.word[0] + 1)];
        for (std::uint32_t k = head; k != kNone; k = m_next[k])
            if (m_keys[k] == key) return {k, false};
        const auto number = static_cast<std::uint32_t>(m_keys.size());
        m_keys.push_back(key);
        m_next.push_back(head);
        head = number;
        return {number, true};
    }

    // Whether chains over indexCount heads suit count items better than hashing.
    static bool suits(std::size_t indexCount, std::size_t count) { return indexCount + 1 <= count * 4; }

private:
    std::vector<std::uint32_t> m_heads;
    std::vector<std::uint32_t> m_next;
    std::vector<Key> m_keys;
};

// weldItems for keys whose first word is a dense index below indexCount,
// welded in one pass through an IndexedWeldTable when it suits them.
template <std::size_t Words, class KeyOf>
WeldNumbering weldIndexedItems(std::size_t count, std::size_t indexCount, const KeyOf& keyOf)
{
    if (!IndexedWeldTable<Words>::suits(indexCount, count)) return weldItems<Words>(count, keyOf);
    WeldNumbering result;
    result.itemVertex.reserve(count);
    IndexedWeldTable<Words> table(indexCount, indexCount);
    for (std::size_t i = 0; i < count; ++i) {
        const auto inserted = table.insert(keyOf(i));
        if (inserted.isNew) result.vertexFirstItem.push_back(static_cast<std::uint32_t>(i));
        result.itemVertex.push_back(inserted.number);
    }
    return result;
}

} // namespace platform::bytes
