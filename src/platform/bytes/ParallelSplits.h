#pragma once
// The sizes below which parallel paths run as one piece: welding blocks,
// text chunks of line-based loaders and the face count above which mesh
// geometry is computed in parallel. Production code reads them; tests lower
// them with ScopedParallelSplits so that small inputs take the parallel
// paths and can be compared with the one-piece result.

#include <atomic>
#include <cstddef>

namespace platform::bytes {

struct ParallelSplitSizes {
    // Items welded in one piece; larger inputs are welded in hash partitions
    // and numbered across blocks of this many items.
    std::size_t weldBlock = std::size_t(1) << 16;
    // Smallest text chunk a line-based loader hands to one task.
    std::size_t textChunk = std::size_t(1) << 18;
    // Faces below which mesh geometry (normals, tangents) runs on the calling thread.
    std::size_t geometryFaces = 90000;
    // Items a task takes at least when filling per-element arrays.
    std::size_t fillGrain = 4096;
};

namespace detail {
struct ParallelSplitState {
    std::atomic<std::size_t> weldBlock{ParallelSplitSizes{}.weldBlock};
    std::atomic<std::size_t> textChunk{ParallelSplitSizes{}.textChunk};
    std::atomic<std::size_t> geometryFaces{ParallelSplitSizes{}.geometryFaces};
    std::atomic<std::size_t> fillGrain{ParallelSplitSizes{}.fillGrain};
};
// One instance per process: the function is inline with default visibility,
// so every library resolves to the same object.
inline ParallelSplitState& parallelSplitState()
{
    static ParallelSplitState state;
    return state;
}
} // namespace detail

inline ParallelSplitSizes parallelSplits()
{
    const detail::ParallelSplitState& s = detail::parallelSplitState();
    ParallelSplitSizes sizes;
    sizes.weldBlock = s.weldBlock.load(std::memory_order_relaxed);
    sizes.textChunk = s.textChunk.load(std::memory_order_relaxed);
    sizes.geometryFaces = s.geometryFaces.load(std::memory_order_relaxed);
    sizes.fillGrain = s.fillGrain.load(std::memory_order_relaxed);
    return sizes;
}

inline void setParallelSplits(const ParallelSplitSizes& sizes)
{
    detail::ParallelSplitState& s = detail::parallelSplitState();
    s.weldBlock.store(sizes.weldBlock < 1 ? 1 : sizes.weldBlock, std::memory_order_relaxed);
    s.textChunk.store(sizes.textChunk < 1 ? 1 : sizes.textChunk, std::memory_order_relaxed);
    s.geometryFaces.store(sizes.geometryFaces, std::memory_order_relaxed);
    s.fillGrain.store(sizes.fillGrain < 1 ? 1 : sizes.fillGrain, std::memory_order_relaxed);
}

// Sets the sizes for its lifetime and restores the previous ones after.
class ScopedParallelSplits {
public:
    explicit ScopedParallelSplits(const ParallelSplitSizes& sizes) : m_previous(parallelSplits())
    {
        setParallelSplits(sizes);
    }
    ~ScopedParallelSplits() { setParallelSplits(m_previous); }
    ScopedParallelSplits(const ScopedParallelSplits&) = delete;
    ScopedParallelSplits& operator=(const ScopedParallelSplits&) = delete;

private:
    ParallelSplitSizes m_previous;
};

// The smallest sizes: every parallel path splits even a handful of items.
inline ParallelSplitSizes smallestParallelSplits()
{
    ParallelSplitSizes sizes;
    sizes.weldBlock = 4;
    sizes.textChunk = 1;
    sizes.geometryFaces = 0;
    sizes.fillGrain = 1;
    return sizes;
}

} // namespace platform::bytes
