#include "io/detail/VertexNormals.h"

#include "common/objects/Node.h"
#include "platform/bytes/ParallelSplits.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Morvik::IO::detail {

namespace {

// False when the normal has no direction to keep.
bool scaleToUnit(Objects::Vector3<float>& normal)
{
    const double length = std::sqrt(double(normal.x) * normal.x + double(normal.y) * normal.y +
                                    double(normal.z) * normal.z);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    normal.x = float(normal.x / length);
    normal.y = float(normal.y / length);
    normal.z = float(normal.z / length);
    return true;
}

} // namespace

void finishVertexNormals(Objects::Node& node)
{
    Objects::RawMesh& mesh = node.mesh;
    const std::size_t count = mesh.positionsSize();
    if (count > 0 && mesh.normalsSize() == count) {
        Objects::Vector3<float>* normals = mesh.normalsData();
        std::atomic<bool> directionless{false};
        const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, grain), [&](const auto& r) {
            for (std::size_t v = r.begin(); v != r.end() && !directionless.load(std::memory_order_relaxed); ++v)
                if (!scaleToUnit(normals[v])) directionless.store(true, std::memory_order_relaxed);
        });
        if (directionless.load()) mesh.resizeNormals(0);
    }
    // Keeps the unit normals made above; computes them from the faces otherwise.
    node.CalculateVertexNormals();
}

} // namespace Morvik::IO::detail
