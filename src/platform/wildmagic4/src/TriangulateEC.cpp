#include "platform/wildmagic4/Wm4/Wm4TriangulateEC.h"

#include "Wm5Convert.h"

#include <Wm5TriangulateEC.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Wm4 {
namespace {

template <class Real>
double signedArea(const std::vector<Vector2<Real>>& p)
{
    double twice = 0.0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % n];
        twice += double(a.X()) * double(b.Y()) - double(b.X()) * double(a.Y());
    }
    return twice * 0.5;
}

template <class Real>
bool isUsablePolygon(const std::vector<Vector2<Real>>& positions, double area)
{
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const auto& p : positions) {
        if (!std::isfinite(double(p.X())) || !std::isfinite(double(p.Y()))) return false;
        minX = std::min(minX, double(p.X()));
        maxX = std::max(maxX, double(p.X()));
        minY = std::min(minY, double(p.Y()));
        maxY = std::max(maxY, double(p.Y()));
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    // An outline without area (all points on one line) crashes the clipper.
    return extent > 0.0 && std::fabs(area) > 1e-9 * extent * extent;
}

} // namespace

template <class Real>
TriangulateEC<Real>::TriangulateEC(const Positions& positions, Query::Type queryType, Real epsilon,
                                   Indices& triangles)
{
    triangles.clear();
    const int n = static_cast<int>(positions.size());
    if (n < 3) return;
    const double area = signedArea(positions);
    if (!isUsablePolygon(positions, area)) return;

    // The clipper expects a counter-clockwise outline; a clockwise one is fed
    // reversed and its indices mapped back.
    const bool reversed = area < 0.0;
    typename Wm5::TriangulateEC<Real>::Positions wm5Positions;
    wm5Positions.reserve(positions.size());
    for (int i = 0; i < n; ++i) wm5Positions.push_back(Detail::toWm5(positions[reversed ? n - 1 - i : i]));

    typename Wm5::TriangulateEC<Real>::Indices wm5Triangles;
    Wm5::TriangulateEC<Real>(wm5Positions, static_cast<Wm5::Query::Type>(queryType), epsilon, wm5Triangles);
    if (wm5Triangles.size() % 3 != 0) return;
    triangles.reserve(wm5Triangles.size());
    for (std::size_t k = 0; k < wm5Triangles.size(); k += 3) {
        // Mapping the indices back names the same points: the triangles stay
        // counter-clockwise.
        int i0 = wm5Triangles[k], i1 = wm5Triangles[k + 1], i2 = wm5Triangles[k + 2];
        if (reversed) {
            i0 = n - 1 - i0;
            i1 = n - 1 - i1;
            i2 = n - 1 - i2;
        }
        if (i0 < 0 || i0 >= n || i1 < 0 || i1 >= n || i2 < 0 || i2 >= n) {
            triangles.clear();
            return;
        }
        triangles.insert(triangles.end(), {i0, i1, i2});
    }
}

template class TriangulateEC<float>;
template class TriangulateEC<double>;

} // namespace Wm4
