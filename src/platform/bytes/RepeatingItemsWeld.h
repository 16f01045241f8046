#pragma once
// Welding of lists whose keys mostly repeat near one another, as the corners
// of facets that share vertices do. Each block of the list first welds its
// own items in a small table that stays in cache; only the distinct keys of
// every block are then welded across the list, in hash partitions. The
// numbering is weldItems' own: vertices in order of first use, whatever the
// block size or thread count.

#include "platform/bytes/ParallelSplits.h"
#include "platform/bytes/UninitializedArray.h"
#include "platform/bytes/WeldTable.h"

#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::bytes {

namespace detail {

// A distinct key of a block, with its first item and the low half of its
// weldHash (the top byte picks the partition, the low bits the slot in the
// partition's table).
template <std::size_t Words>
struct BlockDistinctKey {
    WeldKey<Words> key;
    std::uint32_t item;
    std::uint32_t hash;
};

// The table of one block, which a thread reuses block after block: a slot
// holds the block's stamp and a number in the block's list of distinct keys,
// where the key itself stays. A new stamp empties the table without
// touching it.
class BlockWeldSlots {
public:
    // Numbers in a block fit below the stamp.
    static constexpr std::size_t kMostItems = std::size_t(1) << 16;

    explicit BlockWeldSlots(std::size_t blockItems)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * blockItems) capacity *= 2;
        m_slots.assign(capacity, 0);
        m_mask = capacity - 1;
    }

    void startBlock()
    {
        if (++m_stamp > 0xFFFFu) {
            std::fill(m_slots.begin(), m_slots.end(), 0u);
            m_stamp = 1;
        }
    }

    // A quick hash for the block's table alone: three independent products,
    // whose high halves hold every bit of their words.
    template <std::size_t Words>
    static std::uint64_t quickHash(const WeldKey<Words>& key)
    {
        constexpr std::uint64_t kOdd[] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                          0xD6E8FEB86659FD93ull, 0xFF51AFD7ED558CCDull};
        std::uint64_t h = 0;
#pragma GCC unroll 8
        for (std::size_t w = 0; w < Words; ++w) h ^= (std::uint64_t(key.word[w]) + w) * kOdd[w % 5];
        return h;
    }

    void prefetch(std::uint64_t quick) const { __builtin_prefetch(&m_slots[slotOf(quick)]); }

    // The number of the key in `distinct`, or `next` when it is new there
    // (the caller then stores it as distinct[next]).
    template <std::size_t Words>
    [[gnu::always_inline]] std::uint32_t insert(const WeldKey<Words>& key, std::uint64_t quick,
                                                const BlockDistinctKey<Words>* distinct, std::uint32_t next)
    {
        const std::uint32_t stamp = m_stamp << 16;
        for (std::size_t i = slotOf(quick);; i = (i + 1) & m_mask) {
            const std::uint32_t slot = m_slots[i];
            if ((slot & 0xFFFF0000u) != stamp) {
                m_slots[i] = stamp | next;
                return next;
            }
            const std::uint32_t number = slot & 0xFFFFu;
            if (distinct[number].key == key) return number;
        }
    }

private:
    std::size_t slotOf(std::uint64_t quick) const { return static_cast<std::size_t>(quick >> 40) & m_mask; }

    std::vector<std::uint32_t> m_slots;
    std::size_t m_mask = 0;
    std::uint32_t m_stamp = 0;
};

} // namespace detail

// Welds count items whose keys keyOf(i) gives (read from any thread, once
// each), writing the vertex of every item to itemVertex; returns the first
// item of every vertex.
// Precondition: count < 2^32 - 1.
template <std::size_t Words, class KeyOf>
std::vector<std::uint32_t> weldRepeatingItemsInto(std::size_t count, const KeyOf& keyOf, std::uint32_t* itemVertex,
                                                  std::size_t blockSize = parallelSplits().weldBlock)
{
    blockSize = std::max<std::size_t>(blockSize, 1);
    if (count <= blockSize) return detail::weldInOnePassInto<Words>(count, keyOf, itemVertex);
    using Distinct = detail::BlockDistinctKey<Words>;
    constexpr std::size_t kPartitions = detail::kWeldPartitions;
    const auto partitionOf = detail::weldPartitionOf;
    // Blocks small enough for their table to stay in the core's cache.
    const std::size_t localSize = std::min<std::size_t>(blockSize, std::size_t(1) << 14);
    static_assert((std::size_t(1) << 14) <= detail::BlockWeldSlots::kMostItems);
    const std::size_t blocks = (count + localSize - 1) / localSize;

    // Each block: its items' numbers among its distinct keys (in itemVertex
    // for now), those keys from blockStart(b) on, and their partition counts.
    UninitializedArray<Distinct> distinct(count);
    std::vector<std::size_t> distinctBefore(blocks + 1, 0);
    UninitializedArray<std::uint32_t> partitionSlots(blocks * kPartitions);
    tbb::enumerable_thread_specific<detail::BlockWeldSlots> slotsOfThread(
        [localSize] { return detail::BlockWeldSlots(localSize); });
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        detail::BlockWeldSlots& slots = slotsOfThread.local();
        slots.startBlock();
        const std::size_t begin = b * localSize, end = std::min(count, begin + localSize);
        Distinct* mine = distinct.data() + begin;
        std::uint32_t* counts = partitionSlots.data() + b * kPartitions;
        std::fill(counts, counts + kPartitions, 0u);
        std::uint32_t found = 0;
        // Keys are hashed a few items ahead, so that their slots are on the
        // way while earlier items probe; only distinct keys get the full hash.
        constexpr std::size_t kAhead = 16;
        WeldKey<Words> keys[kAhead];
        std::uint64_t quick[kAhead];
        for (std::size_t at = begin; at < end; at += kAhead) {
            const std::size_t n = std::min(kAhead, end - at);
            for (std::size_t k = 0; k < n; ++k) {
                keys[k] = keyOf(at + k);
                quick[k] = detail::BlockWeldSlots::quickHash(keys[k]);
                slots.prefetch(quick[k]);
            }
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t number = slots.insert(keys[k], quick[k], mine, found);
                if (number == found) {
                    const auto hash = static_cast<std::uint32_t>(weldHash(keys[k]));
                    mine[found++] = Distinct{keys[k], static_cast<std::uint32_t>(at + k), hash};
                    ++counts[partitionOf(hash)];
                }
                itemVertex[at + k] = number;
            }
        }
        distinctBefore[b + 1] = found;
    });
    for (std::size_t b = 0; b < blocks; ++b) distinctBefore[b + 1] += distinctBefore[b];
    const std::size_t distinctCount = distinctBefore[blocks];

    // The distinct keys spread over hash partitions, in list order inside each.
    const std::vector<std::uint32_t> partitionStart =
        detail::partitionOffsets(partitionSlots.data(), blocks);
    UninitializedArray<detail::PartitionedKey<Words>> placed(distinctCount);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::uint32_t* next = partitionSlots.data() + b * kPartitions;
        const Distinct* mine = distinct.data() + b * localSize;
        const std::size_t found = distinctBefore[b + 1] - distinctBefore[b];
        for (std::size_t k = 0; k < found; ++k)
            placed[next[partitionOf(mine[k].hash)]++] = detail::PartitionedKey<Words>{
                mine[k].key, mine[k].hash, static_cast<std::uint32_t>(distinctBefore[b] + k)};
    });
    // Within a partition the first of equal keys is the first in list order.
    UninitializedArray<std::uint32_t> firstOf(distinctCount);
    detail::weldEachPartition(placed.data(), partitionStart, firstOf.data());

    // Vertices numbered in order of their first items, block by block.
    std::vector<std::uint32_t> firstsBefore(blocks + 1, 0);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::uint32_t firsts = 0;
        for (std::size_t d = distinctBefore[b]; d < distinctBefore[b + 1]; ++d) firsts += firstOf[d] == d;
        firstsBefore[b + 1] = firsts;
    });
    for (std::size_t b = 0; b < blocks; ++b) firstsBefore[b + 1] += firstsBefore[b];
    std::vector<std::uint32_t> vertexFirstItem(firstsBefore[blocks]);
    UninitializedArray<std::uint32_t> vertexOf(distinctCount);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::uint32_t next = firstsBefore[b];
        const Distinct* mine = distinct.data() + b * localSize;
        for (std::size_t d = distinctBefore[b]; d < distinctBefore[b + 1]; ++d)
            if (firstOf[d] == d) {
                vertexFirstItem[next] = mine[d - distinctBefore[b]].item;
                vertexOf[d] = next++;
            }
    });
    // A block's other keys take their first's number, written above and
    // not written again; then its items take their key's.
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        for (std::size_t d = distinctBefore[b]; d < distinctBefore[b + 1]; ++d)
            if (firstOf[d] != d) vertexOf[d] = vertexOf[firstOf[d]];
        const std::uint32_t* blockVertex = vertexOf.data() + distinctBefore[b];
        for (std::size_t i = b * localSize; i < std::min(count, (b + 1) * localSize); ++i)
            itemVertex[i] = blockVertex[itemVertex[i]];
    });
    return vertexFirstItem;
}

// The same, returning the numbering.
template <std::size_t Words, class KeyOf>
WeldNumbering weldRepeatingItems(std::size_t count, const KeyOf& keyOf,
                                 std::size_t blockSize = parallelSplits().weldBlock)
{
    WeldNumbering result;
    result.itemVertex.resize(count);
    result.vertexFirstItem = weldRepeatingItemsInto<Words>(count, keyOf, result.itemVertex.data(), blockSize);
    return result;
}

} // namespace platform::bytes
