#pragma once
// The decimater set-up shared by the serial and the partitioned decimation:
// OpenMesh's decimater driven by VxmModQuadric as the single priority module
// and vetoed by OpenMesh's normal-flipping module. Construction does the
// whole set-up; isReady() tells whether it succeeded. The decimater and its
// modules are destroyed with this object.

#include "topology/VxmModQuadric.h"
#include "topology/VxmOMTopologyT.h"

#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModNormalFlippingT.hh>

#include <cstdint>

namespace Morvik::Topology::detail {

class QuadricDecimater {
public:
    struct Settings {
        double maxError = 0.0;
        double maxNormalDeviation = 90.0; // degrees
        bool keepQuadrics = false;
        bool recomputeQuadrics = true;
    };

    QuadricDecimater(VxmOMTopology& mesh, const Settings& settings);
    ~QuadricDecimater();
    QuadricDecimater(const QuadricDecimater&) = delete;
    QuadricDecimater& operator=(const QuadricDecimater&) = delete;

    bool isReady() const { return m_ready; }
    // Collapses performed; 0 when the set-up failed.
    std::uint64_t decimate(std::uint64_t collapses);
    std::uint64_t decimateToFaces(std::uint64_t faces);

private:
    // Face normals the flipping check needs, computed in parallel here so the
    // module finds them present; released again after the decimater is gone
    // when the mesh had none before.
    struct FaceNormalGuard {
        explicit FaceNormalGuard(VxmOMTopology& mesh);
        ~FaceNormalGuard();
        VxmOMTopology& mesh;
        bool requested = false;
    };

    FaceNormalGuard m_normals;
    OpenMesh::Decimater::DecimaterT<VxmOMTopology> m_decimater;
    VxmModQuadric<VxmOMTopology>::Handle m_quadric;
    OpenMesh::Decimater::ModNormalFlippingT<VxmOMTopology>::Handle m_flipping;
    bool m_ready = false;
};

// Face normals of every live face, in parallel.
void computeFaceNormals(VxmOMTopology& mesh, std::size_t grain = 1024);

} // namespace Morvik::Topology::detail
