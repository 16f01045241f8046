#pragma once
// Static utilities of the topology library over the sculpting library's
// triangle mesh: flagged triangle sets, one rings and selection repairs,
// boundary loops and paths of flagged regions. A flag bit names bit
// (argument mod 32) of a triangle's flag word; the caller reserves it.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "topology/MaterialGroup.h"

#include <boost/shared_ptr.hpp>
#include <oneapi/tbb/concurrent_unordered_set.h>

#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace gsk {
class GSurface;
class VFTriangleMesh;
} // namespace gsk

namespace Morvik::Topology {

class PlexarUtility
{
public:
    using ConcurrentSet = tbb::concurrent_unordered_set<unsigned int>;
    using Path = std::vector<unsigned int>;
    using PathList = std::vector<Path>;

    // ---- triangle sets, one rings and selections ----
    static void FlagFaces(gsk::VFTriangleMesh& mesh, std::vector<unsigned int> vTriangles, unsigned int nBit,
                          bool bClear);
    static void RemoveFacesWithFlag(boost::shared_ptr<gsk::GSurface> pSurface, unsigned int nBit);
    static std::unordered_set<unsigned int> FindFacesConnectedToNonManifoldVertices(const gsk::VFTriangleMesh& mesh,
                                                                                    unsigned int nBit);
    static unsigned long long RemoveFacesConnectedToNonManifoldVertices(gsk::VFTriangleMesh& mesh, unsigned int nBit,
                                                                        unsigned int nRepeatLimit);
    static void GetConnectedSelection(const gsk::VFTriangleMesh& mesh, unsigned int tSeed,
                                      std::set<unsigned int>& vTriangles, unsigned int nBit);
    static void GetConnectedSelection(const gsk::VFTriangleMesh& mesh, unsigned int vSeed,
                                      std::unordered_set<unsigned int>& vVertices, unsigned int nBit);
    static void GetVOneRings(const gsk::VFTriangleMesh& mesh, std::vector<unsigned int> vVertices,
                             std::set<unsigned int>& vTriangles);
    static void TrisToOneRing(const gsk::VFTriangleMesh& mesh, std::unordered_set<unsigned int>& vTriangles,
                              std::unordered_set<unsigned int>& vRingTriangles,
                              std::unordered_set<unsigned int>& vRingVertices);
    static void TrisToOneRing(const gsk::VFTriangleMesh& mesh, const std::unordered_set<unsigned int>& vTriangles,
                              std::vector<unsigned int>& vRingTriangles, std::vector<unsigned int>& vRingVertices);
    static void TrisBoundaryEdges(const gsk::VFTriangleMesh& mesh, const ConcurrentSet& vTriangles,
                                  ConcurrentSet& vOutside, ConcurrentSet& vBoundaryEdges);
    static void IncludeTriangleWithTwoNeighbour(const gsk::VFTriangleMesh& mesh, std::set<unsigned int>& vBoundary,
                                                const std::set<unsigned int>& vSelection,
                                                std::set<unsigned int>& vOneNeighbour,
                                                std::set<unsigned int>& vTwoNeighbours);
    static void RemoveFlippedTriangle(const gsk::VFTriangleMesh& mesh, std::set<unsigned int>& vCandidates,
                                      const std::set<unsigned int>& vUnused, std::set<unsigned int>& vResult);
    static void CheckAndFixManifoldBoundariesInSelection(const gsk::VFTriangleMesh& mesh,
                                                         std::set<unsigned int>& vSelection);
    // True when the triangle fails the edge-ratio or an angle test.
    static bool TriangleQualityCheck(const gsk::VFTriangleMesh& mesh, const unsigned int& tID, float fMinAngleDeg,
                                     float fMaxAngleDeg, float fMaxEdgeRatio);
    // Angle at a of the triangle (a, b, c), in radians.
    static double ComputeAngle(gsk::Vector3f a, gsk::Vector3f b, gsk::Vector3f c);
    static unsigned int GetVertexOfTriangle(const gsk::VFTriangleMesh& mesh, unsigned int tID,
                                            const gsk::Vector3f& vPoint);

    // ---- boundary paths over flagged triangles ----
    static void FindBoundariesWithFlag(const gsk::VFTriangleMesh& mesh, unsigned int nBit, PathList& vLoops,
                                       PathList& vPaths);
    // Appends boundary vertices until the stop vertex, the path's first
    // vertex, a dead end or a vertex the path already holds.
    static void ExtendBoundaryPath(const gsk::VFTriangleMesh& mesh, Path& vPath, unsigned int vStop);
    static void GetBoundaryTrianglesWithFlag(const gsk::VFTriangleMesh& mesh, unsigned int nBit,
                                             std::vector<unsigned int>& vTriangles);
    static std::pair<int, int> GetClosestBoundaryPaths(const gsk::VFTriangleMesh& mesh, const PathList& vPaths,
                                                       bool bSkipConnected);
    static std::pair<unsigned int, unsigned int> GetTrianglesAtBoundaryPathEnds(const gsk::VFTriangleMesh& mesh,
                                                                              const Path& vPath);
    static std::vector<unsigned int> GetTrianglesOfBoundary(const gsk::VFTriangleMesh& mesh, const Path& vPath,
                                                            bool bClosed);
    static void RemoveNonManifoldPaths(const gsk::VFTriangleMesh& mesh, PathList& vPaths, bool bClosed);
    static void RemovePathsAdjacentToLongerPaths(const gsk::VFTriangleMesh& mesh, PathList& vPaths,
                                                 unsigned int nBit);
    static void RemovePathsAdjacentToLoops(const gsk::VFTriangleMesh& mesh, PathList& vPaths,
                                           const PathList& vLoops, unsigned int nBit);

    // ---- separation by material ----
    // One group per material ID (the UV layer 0 triangle's group, else
    // nDefaultGroup); group order is not fixed.
    static void SeparateMeshByGroups(boost::shared_ptr<gsk::GSurface> pSurface,
                                     std::vector<Morvik::Objects::MaterialGroup>& vGroups, unsigned int nDefaultGroup);

private:
    static Morvik::Objects::RawMesh* CreateRawMeshFromFaces(boost::shared_ptr<gsk::GSurface> pSurface,
                                                            const std::vector<unsigned int>& vFaces,
                                                            std::vector<unsigned int>& vFaceFlags,
                                                            std::vector<unsigned int>& vUVFaceFlags);
};

} // namespace Morvik::Topology
