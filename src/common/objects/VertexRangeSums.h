#pragma once
// Per-vertex sums over the faces of a triangle mesh, in parallel, without
// locks, and with the bits of the one-pass sum
//     for each face in order: for each corner v: sums[v] += value(face)
// The vertices are cut into ranges, each summed by one task; the faces are
// sorted by range with a blockwise counting sort, so that each range lists
// the faces touching it in face order, a face once for each range that holds
// one of its corners. Every vertex thus adds its faces in face order, and the
// sums are the same at any thread count.

#include "platform/bytes/ParallelSplits.h"
#include "platform/bytes/UninitializedArray.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Morvik::Objects {

struct FaceCorners {
    std::uint32_t i0, i1, i2;
};

// Whether summing by vertex range pays: the faces reach the geometry split
// size and there is more than one thread to share them (on one, sorting the
// faces by range costs more than it saves). Both ways give the same bits.
inline bool vertexRangeSumsPay(std::size_t faceCount)
{
    return faceCount >= ::platform::bytes::parallelSplits().geometryFaces &&
           tbb::this_task_arena::max_concurrency() > 1 &&
           tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) > 1;
}

// Runs addFace(face, corners, owns) for every face whose corners
// cornersOf(face) all lie below vertexCount, once for each range holding one
// of its corners; owns(v) tells whether that call may add to vertex v. Each
// range then runs finishRange(firstVertex, endVertex) in the same task.
// Precondition: faceCount < 2^32.
template <class CornersOf, class AddFace, class FinishRange>
void sumFacesByVertexRange(std::size_t faceCount, std::size_t vertexCount, const CornersOf& cornersOf,
                           const AddFace& addFace, const FinishRange& finishRange)
{
    constexpr std::size_t kMostRanges = 1024, kMostBlocks = 1024;
    // Ranges of 2^shift vertices, at least the fill grain: a few thousand, so
    // that a range's sums stay in cache; blocks of at least four grains of faces.
    const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);
    unsigned shift = 0;
    while ((std::size_t(1) << shift) < 4 * grain || (vertexCount >> shift) >= kMostRanges)
        ++shift;
    const std::size_t ranges = (vertexCount >> shift) + 1;
    const std::size_t blockSize = std::max(4 * grain, (faceCount + kMostBlocks - 1) / kMostBlocks);
    const std::size_t blocks = (faceCount + blockSize - 1) / blockSize;
    // Calls visit(face, range) once for each range that holds a corner of the face.
    const auto forEachFaceRange = [&](std::size_t block, const auto& visit) {
        const std::size_t end = std::min(faceCount, (block + 1) * blockSize);
        for (std::size_t face = block * blockSize; face < end; ++face) {
            const FaceCorners c = cornersOf(face);
            if (c.i0 >= vertexCount || c.i1 >= vertexCount || c.i2 >= vertexCount)
                continue;
            const std::uint32_t r0 = c.i0 >> shift, r1 = c.i1 >> shift, r2 = c.i2 >> shift;
            visit(face, r0);
            if (r1 != r0)
                visit(face, r1);
            if (r2 != r0 && r2 != r1)
                visit(face, r2);
        }
    };
    // Per block and range: the count of entries, then where the next one goes.
    ::platform::bytes::UninitializedArray<std::size_t> slots(blocks * ranges);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::size_t* counts = slots.data() + b * ranges;
        std::fill(counts, counts + ranges, std::size_t(0));
        forEachFaceRange(b, [&](std::size_t, std::uint32_t r) { ++counts[r]; });
    });
    // The counts are summed down the blocks a few ranges at a time, in
    // parallel: a task reads whole cache lines of the block-major table.
    constexpr std::size_t kRangesPerTask = 8;
    const std::size_t rangeGroups = (ranges + kRangesPerTask - 1) / kRangesPerTask;
    std::vector<std::size_t> rangeStart(ranges + 1, 0);
    tbb::parallel_for(std::size_t(0), rangeGroups, [&](std::size_t g) {
        const std::size_t first = g * kRangesPerTask, last = std::min(ranges, first + kRangesPerTask);
        for (std::size_t b = 0; b < blocks; ++b)
            for (std::size_t r = first; r < last; ++r) rangeStart[r + 1] += slots[b * ranges + r];
    });
    for (std::size_t r = 0; r < ranges; ++r) rangeStart[r + 1] += rangeStart[r];
    tbb::parallel_for(std::size_t(0), rangeGroups, [&](std::size_t g) {
        const std::size_t first = g * kRangesPerTask, last = std::min(ranges, first + kRangesPerTask);
        std::size_t running[kRangesPerTask];
        for (std::size_t r = first; r < last; ++r) running[r - first] = rangeStart[r];
        for (std::size_t b = 0; b < blocks; ++b)
            for (std::size_t r = first; r < last; ++r)
                running[r - first] += std::exchange(slots[b * ranges + r], running[r - first]);
    });
    ::platform::bytes::UninitializedArray<std::uint32_t> rangeFaces(rangeStart[ranges]);
    tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
        std::size_t* next = slots.data() + b * ranges;
        forEachFaceRange(b, [&](std::size_t face, std::uint32_t r) { rangeFaces[next[r]++] = std::uint32_t(face); });
    });
    tbb::parallel_for(std::size_t(0), ranges, [&](std::size_t r) {
        const auto owns = [&](std::uint32_t v) { return (v >> shift) == r; };
        for (std::size_t k = rangeStart[r]; k < rangeStart[r + 1]; ++k)
            addFace(std::size_t(rangeFaces[k]), cornersOf(rangeFaces[k]), owns);
        finishRange(r << shift, std::min(vertexCount, (r + 1) << shift));
    });
}

} // namespace Morvik::Objects
