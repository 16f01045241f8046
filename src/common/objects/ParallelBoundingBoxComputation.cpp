#include "common/objects/ParallelBoundingBoxComputation.h"

namespace Morvik::Objects {

ParallelBoundingBoxComputation::ParallelBoundingBoxComputation(const float* positionTriples)
    : positions(positionTriples)
{
}

ParallelBoundingBoxComputation::ParallelBoundingBoxComputation(ParallelBoundingBoxComputation& other, tbb::split)
    : positions(other.positions)
{
}

void ParallelBoundingBoxComputation::operator()(const tbb::blocked_range<std::size_t>& range)
{
    for (std::size_t i = range.begin(); i != range.end(); ++i) {
        const double x = positions[3 * i];
        const double y = positions[3 * i + 1];
        const double z = positions[3 * i + 2];
        if (minX > x) minX = x;
        if (minY > y) minY = y;
        if (minZ > z) minZ = z;
        if (maxX < x) maxX = x;
        if (maxY < y) maxY = y;
        if (maxZ < z) maxZ = z;
    }
}

void ParallelBoundingBoxComputation::join(const ParallelBoundingBoxComputation& other)
{
    if (other.minX < minX) minX = other.minX;
    if (other.minY < minY) minY = other.minY;
    if (other.minZ < minZ) minZ = other.minZ;
    if (other.maxX > maxX) maxX = other.maxX;
    if (other.maxY > maxY) maxY = other.maxY;
    if (other.maxZ > maxZ) maxZ = other.maxZ;
}

} // namespace Morvik::Objects
