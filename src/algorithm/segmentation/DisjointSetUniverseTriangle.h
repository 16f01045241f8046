#pragma once
// A disjoint-set forest over triangle IDs (union by rank, path compression)
// that keeps, per set, the area-weighted moments of its triangles' centroids
// and unit normals and the set's triangle IDs. The moments decide whether two
// sets may be united: the union must stay nearly planar and its normals close
// together, more so as the strictness rises.
//
// Not thread-safe: find compresses paths. Only initialize works in parallel.

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include <tbb/concurrent_vector.h>

namespace gsk {
class VFTriangleMesh;
}

namespace Morvik::Algorithm {

struct UniverseElement {
    // >= 0: the parent's index; < 0: a root of rank -parent - 1.
    std::int32_t parent = -1;
    // Number of triangles in the set, at roots.
    std::int32_t size = 1;
};

using Matrix3d = std::array<std::array<double, 3>, 3>;

struct AreaMoments {
    double sxx = 0, sxy = 0, sxz = 0, syy = 0, syz = 0, szz = 0;
    // The area-weighted mean point.
    double mx = 0, my = 0, mz = 0;
    double area = 0;

    // The record of one point carrying the given area.
    static AreaMoments ofPoint(float x, float y, float z, double area);
    // The moments of the union of two point sets.
    static AreaMoments combine(const AreaMoments& p, const AreaMoments& q);
    static Matrix3d covariance(const AreaMoments& m);
    // (S - s A m m^T) / (s A).
    static Matrix3d scaledCovariance(const AreaMoments& m, float scale);
};

class DisjointSetUniverseTriangle {
public:
    // The normal spread bound at a strictness of zero; it falls by this much
    // more at the cap.
    static constexpr float kLooseNormalBound = 0.4f;
    static constexpr float kNormalBoundRange = 0.3f;
    static constexpr float kPlanarityBound = 0.01f;

    // One singleton set per triangle ID below the mesh's triangle count.
    void initialize(const gsk::VFTriangleMesh& mesh);
    // Empties the forest; the moment and triangle-set entries stay until the
    // next initialize overwrites them.
    void clear();

    int find(int element);
    void unite(int a, int b);
    // Unites the sets of a and b (which must differ) and combines their
    // moments and triangle sets into the new root.
    void join(int a, int b);
    // Whether the union of the two sets stays planar and its normals within
    // the bound for min(strictness, cap) / cap. A union whose planarity or
    // spread cannot be computed (zero area, failed eigen solve) is refused.
    bool canMerge(int a, int b, float strictness, float cap);

    // The forest and the per-triangle data, for the segmentation and its tests.
    std::vector<UniverseElement> elements;
    std::int32_t numSets = 0;
    bool multiMaterial = false;
    tbb::concurrent_vector<AreaMoments> centroidMoments;
    tbb::concurrent_vector<AreaMoments> normalMoments;
    tbb::concurrent_vector<std::set<unsigned>> triangleSets;
};

// 0.5 |(p2 - p0) x (p1 - p0)| in single precision.
double triangleArea(const gsk::VFTriangleMesh& mesh, unsigned triangle);

} // namespace Morvik::Algorithm
