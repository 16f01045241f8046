// Serial in-place decimation by halfedge collapses ranked by VxmModQuadric and
// vetoed by the normal-flipping check.
#include "topology/OpenMeshUtility.h"

#include "topology/detail/DecimationSupport.h"
#include "topology/detail/QuadricDecimater.h"

#include <algorithm>
#include <cmath>

namespace Morvik::Topology {

namespace {

double longestSide(const Objects::Box<float>& box)
{
    const double side = double(box.getLongestAxisLength());
    return std::isfinite(side) && side > 0.0 ? side : 0.0;
}

} // namespace

std::uint64_t OpenMeshUtility::DecimateMesh(Topology* topology, std::uint64_t collapses, double errorFactor,
                                            double maxNormalDeviation, bool lockBoundary, bool collectGarbage)
{
    if (!topology) return 0;
    if (lockBoundary) detail::lockBoundaryVertices(*topology);
    detail::QuadricDecimater::Settings settings;
    settings.maxError = longestSide(ComputeBoundingBox(topology)) * errorFactor;
    settings.maxNormalDeviation = maxNormalDeviation;
    std::uint64_t performed = 0;
    {
        detail::QuadricDecimater decimater(*topology, settings);
        if (!decimater.isReady()) return 0;
        performed = decimater.decimate(collapses);
    }
    if (collectGarbage && performed > 0) topology->garbage_collection(true, true, true);
    return performed;
}

bool OpenMeshUtility::DecimateMesh(Topology* topology, float ratio, double errorFactor, double maxNormalDeviation,
                                   bool collectGarbage)
{
    if (!topology) return false;
    Topology& mesh = *topology;
    mesh.delete_isolated_vertices();
    if (collectGarbage) mesh.garbage_collection(true, true, true);

    detail::QuadricDecimater::Settings settings;
    settings.maxError = longestSide(ComputeBoundingBox(topology)) * errorFactor;
    settings.maxNormalDeviation = maxNormalDeviation;

    std::uint64_t free = 0;
    for (auto fh : mesh.all_faces()) {
        const auto& status = mesh.status(fh);
        if (!status.deleted() && !status.hidden() && !status.locked()) ++free;
    }
    detail::lockBoundaryVertices(mesh);

    const float r = ratio > 0.0f ? std::min(ratio, 1.0f) : 0.0f; // NaN fails the test and becomes 0
    const float target = float(mesh.n_faces()) - float(free) * r;
    if (!(target > 0.0f)) return false;

    std::uint64_t performed = 0;
    {
        detail::QuadricDecimater decimater(mesh, settings);
        if (!decimater.isReady()) return false;
        performed = decimater.decimateToFaces(static_cast<std::uint64_t>(target));
    }
    if (collectGarbage) mesh.garbage_collection(true, true, true);
    return performed > 0;
}

} // namespace Morvik::Topology
