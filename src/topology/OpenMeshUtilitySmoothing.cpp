#include "topology/OpenMeshUtility.h"

#include <OpenMesh/Tools/Smoother/JacobiLaplaceSmootherT.hh>

namespace Morvik::Topology {

bool OpenMeshUtility::smoothMesh(Topology& topology, float relativeError, int iterations)
{
    typedef OpenMesh::Smoother::JacobiLaplaceSmootherT<Topology> Smoother;
    Smoother smoother(topology);
    // Tangential moves even out the vertex distribution while the surface
    // keeps its shape; C1 keeps the neighbours of boundary vertices fixed.
    smoother.initialize(Smoother::Tangential, Smoother::C1);
    smoother.set_relative_local_error(relativeError);
    smoother.smooth(static_cast<unsigned int>(iterations < 0 ? 0 : iterations));
    return true;
}

} // namespace Morvik::Topology
