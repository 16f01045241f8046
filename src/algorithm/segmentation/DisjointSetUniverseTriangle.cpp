#include "algorithm/segmentation/DisjointSetUniverseTriangle.h"

#include <cmath>
#include <optional>

#include <Eigen/Eigenvalues>
#include <tbb/parallel_for.h>

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace Morvik::Algorithm {

namespace {

// Eigenvalues in increasing order; none when the solve fails or the matrix
// is undefined (a set of zero area).
std::optional<Eigen::Vector3d> eigenvalues(const Matrix3d& c)
{
    Eigen::Matrix3d m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m(i, j) = c[i][j];
    if (!m.allFinite())
        return std::nullopt;
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(m, Eigen::EigenvaluesOnly);
    if (solver.info() != Eigen::Success || !solver.eigenvalues().allFinite())
        return std::nullopt;
    return solver.eigenvalues();
}

AreaMoments pointRecord(const gsk::Vector3f& p, double area) { return AreaMoments::ofPoint(p.X(), p.Y(), p.Z(), area); }

} // namespace

double triangleArea(const gsk::VFTriangleMesh& mesh, unsigned triangle)
{
    gsk::Vector3f p[3];
    mesh.GetTriVertices(triangle, p);
    const gsk::Vector3f cross = (p[2] - p[0]).Cross(p[1] - p[0]);
    return double(std::sqrt(cross.X() * cross.X() + cross.Y() * cross.Y() + cross.Z() * cross.Z()) * 0.5f);
}

void DisjointSetUniverseTriangle::initialize(const gsk::VFTriangleMesh& mesh)
{
    const unsigned count = mesh.GetTriangleCount();
    triangleSets.resize(count);
    centroidMoments.resize(count);
    normalMoments.resize(count);
    tbb::parallel_for(0u, count, [&](unsigned t) {
        triangleSets[t] = {t};
        const double area = triangleArea(mesh, t);
        centroidMoments[t] = pointRecord(mesh.GetTriCentroid(t), area);
        normalMoments[t] = pointRecord(mesh.GetTriNormal(t), area);
    });
    elements.assign(count, UniverseElement{});
    numSets = static_cast<std::int32_t>(count);
}

void DisjointSetUniverseTriangle::clear()
{
    elements.clear();
    elements.shrink_to_fit();
    numSets = 0;
}

int DisjointSetUniverseTriangle::find(int element)
{
    // Two passes instead of recursion: a long chain cannot exhaust the stack.
    int root = element;
    while (elements[root].parent >= 0)
        root = elements[root].parent;
    while (element != root) {
        const int next = elements[element].parent;
        elements[element].parent = root;
        element = next;
    }
    return root;
}

void DisjointSetUniverseTriangle::unite(int a, int b)
{
    a = find(a);
    b = find(b);
    if (elements[a].parent < elements[b].parent) {
        elements[b].parent = a;
        elements[a].size += elements[b].size;
    } else {
        if (elements[a].parent == elements[b].parent)
            --elements[b].parent;
        elements[a].parent = b;
        elements[b].size += elements[a].size;
    }
    --numSets;
}

void DisjointSetUniverseTriangle::join(int a, int b)
{
    a = find(a);
    b = find(b);
    unite(a, b);
    const int root = find(a);
    centroidMoments[root] = AreaMoments::combine(centroidMoments[a], centroidMoments[b]);
    normalMoments[root] = AreaMoments::combine(normalMoments[a], normalMoments[b]);
    const int absorbed = root == a ? b : a;
    triangleSets[root].insert(triangleSets[absorbed].begin(), triangleSets[absorbed].end());
}

bool DisjointSetUniverseTriangle::canMerge(int a, int b, float strictness, float cap)
{
    const float level = strictness <= cap ? strictness : cap;
    const float r = level / cap;
    a = find(a);
    b = find(b);

    const auto shape = eigenvalues(AreaMoments::covariance(AreaMoments::combine(centroidMoments[a], centroidMoments[b])));
    if (!shape)
        return false;
    const Eigen::Vector3d& l = *shape;
    const double planarity = l[0] < 1e-6 ? 0.0 : l[0] / (l[2] + (l[0] + l[1]));
    if (planarity > double(kPlanarityBound))
        return false;

    const auto spread = eigenvalues(AreaMoments::covariance(AreaMoments::combine(normalMoments[a], normalMoments[b])));
    if (!spread)
        return false;
    const float bound = kLooseNormalBound - kNormalBoundRange * r;
    return (*spread)[2] <= double(bound);
}

} // namespace Morvik::Algorithm
