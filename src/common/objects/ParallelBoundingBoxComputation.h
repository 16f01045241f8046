#pragma once
// The body of the parallel bounds reduction over raw-mesh positions (a TBB
// parallel_reduce body). Include only from .cpp files: it pulls in TBB.

#include <oneapi/tbb/blocked_range.h>

#include <cstddef>

namespace Morvik::Objects {

class ParallelBoundingBoxComputation {
public:
    // The start value of every reduction: the largest float, held as a
    // double, not the largest double.
    static constexpr double EMPTY_MIN = 3.4028234663852886e38;
    static constexpr double EMPTY_MAX = -3.4028234663852886e38;

    // positions: consecutive (x, y, z) float triples.
    explicit ParallelBoundingBoxComputation(const float* positions);
    ParallelBoundingBoxComputation(ParallelBoundingBoxComputation& other, tbb::split);

    // A coordinate that is not a number never wins a comparison.
    void operator()(const tbb::blocked_range<std::size_t>& range);
    void join(const ParallelBoundingBoxComputation& other);

    double minX = EMPTY_MIN;
    double minY = EMPTY_MIN;
    double minZ = EMPTY_MIN;
    double maxX = EMPTY_MAX;
    double maxY = EMPTY_MAX;
    double maxZ = EMPTY_MAX;
    const float* positions;
};

} // namespace Morvik::Objects
