#include "topology/detail/QuadricDecimater.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

namespace Morvik::Topology::detail {

void computeFaceNormals(VxmOMTopology& mesh, std::size_t grain)
{
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, mesh.n_faces(), grain),
                      [&mesh](const tbb::blocked_range<std::size_t>& range) {
                          for (std::size_t f = range.begin(); f != range.end(); ++f) {
                              const OpenMesh::FaceHandle fh(static_cast<int>(f));
                              if (!mesh.status(fh).deleted()) mesh.set_normal(fh, mesh.calc_face_normal(fh));
                          }
                      });
}

QuadricDecimater::FaceNormalGuard::FaceNormalGuard(VxmOMTopology& m) : mesh(m)
{
    if (!mesh.has_face_normals()) {
        mesh.request_face_normals();
        requested = true;
        computeFaceNormals(mesh);
    }
}

QuadricDecimater::FaceNormalGuard::~FaceNormalGuard()
{
    if (requested) mesh.release_face_normals();
}

QuadricDecimater::QuadricDecimater(VxmOMTopology& mesh, const Settings& settings)
    : m_normals(mesh), m_decimater(mesh)
{
    if (!m_decimater.add(m_quadric)) return;
    // Configured before anything else can fail, so that a module destroyed
    // after a failed set-up still keeps the quadrics when asked to.
    auto& quadric = m_decimater.module(m_quadric);
    quadric.maxQuadricError = settings.maxError;
    quadric.keepQuadrics = settings.keepQuadrics;
    quadric.recomputeQuadrics = settings.recomputeQuadrics;
    quadric.set_binary(false);
    if (!m_decimater.add(m_flipping)) return;
    m_decimater.module(m_flipping).set_max_normal_deviation(settings.maxNormalDeviation);
    m_ready = m_decimater.initialize();
}

QuadricDecimater::~QuadricDecimater() = default;

std::uint64_t QuadricDecimater::decimate(std::uint64_t collapses)
{
    return m_ready ? m_decimater.decimate(collapses) : 0;
}

std::uint64_t QuadricDecimater::decimateToFaces(std::uint64_t faces)
{
    return m_ready ? m_decimater.decimate_to_faces(0, faces) : 0;
}

} // namespace Morvik::Topology::detail
