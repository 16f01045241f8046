#pragma once
// Surfaces for the region operators: a closed grid cube (optionally with a
// hole cut into its top face), with vertex normals, and what a correct
// patch must leave behind (closed, consistent, volume kept).

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include "MeshConsistency.h"
#include "RemeshFixtures.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace surfacefix {

using gsk::Vector3f;

inline boost::shared_ptr<gsk::GSurface> Cube(unsigned n)
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    remeshfix::GridCube(pSurface->Mesh(), n);
    MeshUtils::EstimateNormals(pSurface->Mesh(), 1, false, nullptr);
    return pSurface;
}

// A cube with the middle of its top face (z = 1) cut out.
inline boost::shared_ptr<gsk::GSurface> CubeWithHole(unsigned n, float fLow = 0.3f, float fHigh = 0.7f)
{
    auto pSurface = Cube(n);
    remeshfix::CutHole(pSurface->Mesh(), Vector3f(fLow, fLow, 0.9f), Vector3f(fHigh, fHigh, 1.1f));
    return pSurface;
}

// Triangles of the top face whose centroid lies in the square [lo, hi]^2.
inline std::set<unsigned> TopSquare(const gsk::VFTriangleMesh& mesh, float lo, float hi)
{
    std::set<unsigned> s;
    for (unsigned t : mesh.Triangles()) {
        const Vector3f c = mesh.GetTriCentroid(t);
        if (c[2] > 0.99f && c[0] > lo && c[0] < hi && c[1] > lo && c[1] < hi)
            s.insert(t);
    }
    return s;
}

inline std::vector<std::vector<unsigned>> BoundaryLoops(const gsk::VFTriangleMesh& mesh)
{
    std::vector<std::vector<unsigned>> vLoops;
    MeshUtils::FindBoundaryLoops(mesh, vLoops);
    return vLoops;
}

// A closed, consistently wound, consistent mesh of the unit cube's volume.
inline ::testing::AssertionResult IsSoundUnitCube(const gsk::VFTriangleMesh& mesh, double fTolerance = 1e-4)
{
    const ::testing::AssertionResult consistent = meshcheck::MeshIsConsistent(mesh);
    if (!consistent)
        return consistent;
    if (remeshfix::BoundaryEdgeCount(mesh) != 0)
        return ::testing::AssertionFailure() << remeshfix::BoundaryEdgeCount(mesh) << " boundary edges";
    if (!remeshfix::ConsistentlyWound(mesh))
        return ::testing::AssertionFailure() << "inconsistent winding";
    if (!mesh.GetNonManifoldEdges().empty())
        return ::testing::AssertionFailure() << mesh.GetNonManifoldEdges().size() << " non-manifold edges";
    const double fVolume = remeshfix::SignedVolume(mesh);
    if (std::fabs(fVolume - 1.0) > fTolerance)
        return ::testing::AssertionFailure() << "volume " << fVolume;
    return ::testing::AssertionSuccess();
}

} // namespace surfacefix
