#pragma once
// Checks of a 2D triangulation result given as points and index triples:
// orientation, adjacency, covered area, empty circumcircles and the
// presence of given edges. Geometry is evaluated in long double.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace tri_checks {

struct P {
    double x, y;
};

struct Result {
    std::vector<P> points;
    std::vector<int> indices;    // 3 per triangle
    std::vector<int> adjacency;  // 3 per triangle, may be empty
    int Count() const { return int(indices.size() / 3); }
};

inline long double Orient(const P& a, const P& b, const P& c)
{
    return (long double)(b.x - a.x) * (c.y - a.y) - (long double)(b.y - a.y) * (c.x - a.x);
}

// Positive when d is inside the circle through the counterclockwise a, b, c.
inline long double InCircle(const P& a, const P& b, const P& c, const P& d)
{
    const long double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y, cx = c.x - d.x,
                      cy = c.y - d.y;
    return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
           (cx * cx + cy * cy) * (ax * by - bx * ay);
}

inline long double Area(const Result& r)
{
    long double sum = 0;
    for (int t = 0; t < r.Count(); ++t)
        sum += Orient(r.points[r.indices[3 * t]], r.points[r.indices[3 * t + 1]], r.points[r.indices[3 * t + 2]]) / 2;
    return sum;
}

inline ::testing::AssertionResult AllCounterclockwise(const Result& r)
{
    for (int t = 0; t < r.Count(); ++t) {
        if (Orient(r.points[r.indices[3 * t]], r.points[r.indices[3 * t + 1]], r.points[r.indices[3 * t + 2]]) <= 0)
            return ::testing::AssertionFailure() << "triangle " << t << " is not counterclockwise";
    }
    return ::testing::AssertionSuccess();
}

// Every adjacency entry names a triangle that shares the edge reversed and
// points back; -1 entries are edges without a second triangle.
inline ::testing::AssertionResult AdjacencyConsistent(const Result& r)
{
    std::map<std::pair<int, int>, std::pair<int, int>> edges;  // directed edge -> (triangle, slot)
    for (int t = 0; t < r.Count(); ++t) {
        for (int j = 0; j < 3; ++j) {
            const auto key = std::make_pair(r.indices[3 * t + j], r.indices[3 * t + (j + 1) % 3]);
            if (!edges.emplace(key, std::make_pair(t, j)).second)
                return ::testing::AssertionFailure() << "directed edge " << key.first << "-" << key.second
                                                     << " used twice (overlap)";
        }
    }
    for (int t = 0; t < r.Count(); ++t) {
        for (int j = 0; j < 3; ++j) {
            const int a = r.indices[3 * t + j], b = r.indices[3 * t + (j + 1) % 3];
            auto other = edges.find(std::make_pair(b, a));
            const int expected = other == edges.end() ? -1 : other->second.first;
            if (r.adjacency[3 * t + j] != expected)
                return ::testing::AssertionFailure()
                       << "triangle " << t << " slot " << j << " names " << r.adjacency[3 * t + j] << ", expected "
                       << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

inline bool SegmentsCrossProperly(const P& a, const P& b, const P& c, const P& d)
{
    const long double d1 = Orient(a, b, c), d2 = Orient(a, b, d), d3 = Orient(c, d, a), d4 = Orient(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The constrained Delaunay property: no vertex visible from a triangle lies
// strictly inside its circumcircle. A vertex is hidden when the segment from
// the triangle's centroid to it crosses a constraint edge. The tolerance is
// relative to the triangle's size.
inline ::testing::AssertionResult EmptyCircumcircles(const Result& r,
                                                     const std::vector<std::pair<int, int>>& constraints = {})
{
    for (int t = 0; t < r.Count(); ++t) {
        const int* v = &r.indices[3 * t];
        const P &a = r.points[v[0]], &b = r.points[v[1]], &c = r.points[v[2]];
        const P centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        const long double size = std::fabs(Orient(a, b, c));
        for (int k = 0; k < int(r.points.size()); ++k) {
            if (k == v[0] || k == v[1] || k == v[2])
                continue;
            if (InCircle(a, b, c, r.points[k]) <= 1e-9L * size)
                continue;
            bool hidden = false;
            for (const auto& e : constraints) {
                if (e.first != k && e.second != k &&
                    SegmentsCrossProperly(centroid, r.points[k], r.points[e.first], r.points[e.second])) {
                    hidden = true;
                    break;
                }
            }
            if (!hidden)
                return ::testing::AssertionFailure() << "vertex " << k << " lies inside the circumcircle of triangle "
                                                     << t << " (" << v[0] << "," << v[1] << "," << v[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::set<std::pair<int, int>> UndirectedEdges(const Result& r)
{
    std::set<std::pair<int, int>> edges;
    for (int t = 0; t < r.Count(); ++t) {
        for (int j = 0; j < 3; ++j) {
            const int a = r.indices[3 * t + j], b = r.indices[3 * t + (j + 1) % 3];
            edges.emplace(std::min(a, b), std::max(a, b));
        }
    }
    return edges;
}

inline ::testing::AssertionResult HasEdges(const Result& r, const std::vector<std::pair<int, int>>& wanted)
{
    const auto edges = UndirectedEdges(r);
    for (const auto& e : wanted) {
        if (!edges.count(std::make_pair(std::min(e.first, e.second), std::max(e.first, e.second))))
            return ::testing::AssertionFailure() << "constraint edge " << e.first << "-" << e.second
                                                 << " is not a triangle edge";
    }
    return ::testing::AssertionSuccess();
}

inline long double PolygonArea(const std::vector<P>& polygon)
{
    long double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const P& a = polygon[i];
        const P& b = polygon[(i + 1) % polygon.size()];
        sum += (long double)a.x * b.y - (long double)b.x * a.y;
    }
    return sum / 2;
}

} // namespace tri_checks
