#pragma once
// The working data of a selection's geodesic distances: the triangle
// centroids as graph positions, the triangle neighbour graph and the front
// propagation over them. Owned by the selection; deleting it deletes the
// solver, then both sources, then the centroid list.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"
#include "sculpt/libgeometry/mesh_processing/GraphSources.h"

#include <memory>
#include <vector>

namespace gsk {

struct GeodesicDistancesInfo {
    std::vector<Vector3f> vCentroids;
    std::unique_ptr<IPositionSource<unsigned int>> pPositionSource;
    std::unique_ptr<INeighbourSource<unsigned int>> pNeighbourSource;
    std::unique_ptr<DijkstraFrontProp<unsigned int>> pSolver;

    ~GeodesicDistancesInfo()
    {
        pSolver.reset();
        pNeighbourSource.reset();
        pPositionSource.reset();
    }
};

} // namespace gsk
