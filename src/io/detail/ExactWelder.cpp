#include "io/detail/ExactWelder.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <limits>

namespace Morvik::IO::detail {

namespace {

constexpr std::size_t kPartitionBits = 8;
constexpr std::size_t kPartitions = std::size_t(1) << kPartitionBits;
constexpr std::size_t kBlockSize = std::size_t(1) << 16;
constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();

std::uint32_t hashOf(const PositionBits& p)
{
    std::uint64_t h = p.x * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) + p.y * 0xC2B2AE3D27D4EB4Full;
    h ^= (h >> 31) + p.z * 0x165667B19E3779F9ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

std::size_t partitionOf(std::uint32_t hash) { return hash >> (32 - kPartitionBits); }

std::size_t tableSizeFor(std::size_t entries)
{
    std::size_t size = 16;
    while (size < entries * 2) size <<= 1;
    return size;
}

} // namespace

WeldResult weldExactPositions(const CornerPositions& corners)
{
    const std::size_t n = corners.count();
    WeldResult result;
    result.cornerVertex.resize(n);
    if (n == 0) return result;

    const std::size_t blocks = (n + kBlockSize - 1) / kBlockSize;
    auto blockRange = [n](std::size_t b) {
        return std::make_pair(b * kBlockSize, std::min(n, (b + 1) * kBlockSize));
    };

    // Count corners per block and partition, then place each corner in its
    // partition, keeping corner order within a partition.
    std::vector<std::uint32_t> slots(blocks * kPartitions, 0);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        auto [begin, end] = blockRange(b);
        std::uint32_t* count = &slots[b * kPartitions];
        for (std::size_t c = begin; c < end; ++c) ++count[partitionOf(hashOf(corners.at(c)))];
    });
    std::vector<std::size_t> partitionStart(kPartitions + 1, 0);
    {
        std::size_t running = 0;
        for (std::size_t p = 0; p < kPartitions; ++p) {
            partitionStart[p] = running;
            for (std::size_t b = 0; b < blocks; ++b) {
                const std::uint32_t count = slots[b * kPartitions + p];
                slots[b * kPartitions + p] = static_cast<std::uint32_t>(running);
                running += count;
            }
        }
        partitionStart[kPartitions] = running;
    }
    // Each corner travels with its position, so the welding pass reads its
    // partition front to back instead of jumping through the source.
    struct Placed {
        PositionBits bits;
        std::uint32_t corner;
    };
    std::vector<Placed> partitioned(n);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        auto [begin, end] = blockRange(b);
        std::uint32_t* next = &slots[b * kPartitions];
        for (std::size_t c = begin; c < end; ++c) {
            const PositionBits bits = corners.at(c);
            partitioned[next[partitionOf(hashOf(bits))]++] = Placed{bits, static_cast<std::uint32_t>(c)};
        }
    });
    slots.clear();
    slots.shrink_to_fit();

    // Within each partition, every corner learns the first corner of its position.
    std::vector<std::uint32_t>& representative = result.cornerVertex;
    tbb::parallel_for(std::size_t(0), kPartitions, [&](std::size_t p) {
        const std::size_t begin = partitionStart[p], end = partitionStart[p + 1];
        if (begin == end) return;
        // Slots hold the position with the corner, so probing stays inside the table.
        std::vector<Placed> table(tableSizeFor(end - begin), Placed{{0, 0, 0}, kEmpty});
        const std::size_t mask = table.size() - 1;
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t c = partitioned[i].corner;
            const PositionBits bits = partitioned[i].bits;
            std::size_t slot = hashOf(bits) & mask;
            for (;;) {
                Placed& held = table[slot];
                if (held.corner == kEmpty) {
                    held = Placed{bits, c};
                    representative[c] = c;
                    break;
                }
                if (held.bits == bits) {
                    representative[c] = held.corner;
                    break;
                }
                slot = (slot + 1) & mask;
            }
        }
    });
    partitioned.clear();
    partitioned.shrink_to_fit();

    // Number the first corners in corner order, then let the others follow them.
    std::vector<std::uint32_t> firstsBefore(blocks + 1, 0);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        auto [begin, end] = blockRange(b);
        std::uint32_t firsts = 0;
        for (std::size_t c = begin; c < end; ++c) firsts += representative[c] == c;
        firstsBefore[b + 1] = firsts;
    });
    for (std::size_t b = 0; b < blocks; ++b) firstsBefore[b + 1] += firstsBefore[b];
    result.vertexFirstCorner.resize(firstsBefore[blocks]);
    // A representative always precedes or equals its corners, and a block
    // only reads representatives' numbers after they are written: first pass
    // writes numbers of firsts, second pass copies them.
    std::vector<std::uint32_t> vertexOf(n);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        auto [begin, end] = blockRange(b);
        std::uint32_t next = firstsBefore[b];
        for (std::size_t c = begin; c < end; ++c)
            if (representative[c] == c) {
                result.vertexFirstCorner[next] = static_cast<std::uint32_t>(c);
                vertexOf[c] = next++;
            }
    });
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, n, kBlockSize), [&](const tbb::blocked_range<std::size_t>& r) {
        for (std::size_t c = r.begin(); c < r.end(); ++c) representative[c] = vertexOf[representative[c]];
    });
    return result;
}

} // namespace Morvik::IO::detail
