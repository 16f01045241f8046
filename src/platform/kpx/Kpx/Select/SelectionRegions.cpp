#include "platform/kpx/Kpx/Select/SelectionRegions.h"

#include "platform/kpx/Kpx/Objects/InterfaceDefinition.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <algorithm>
#include <cmath>

namespace Kpx::Graphics {

using namespace Objects;

KPX_INTERFACE(ISelectionRegion, IBaseInterface)
KPX_INTERFACE(ISelectionRegion2D, ISelectionRegion)

namespace Region2D {

namespace {
float cross(const vec2<float>& o, const vec2<float>& a, const vec2<float>& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
} // namespace

bool PointInTriangle(const vec2<float>& p, const vec2<float>& a, const vec2<float>& b, const vec2<float>& c)
{
    const float d0 = cross(a, b, p), d1 = cross(b, c, p), d2 = cross(c, a, p);
    const bool negative = d0 < 0 || d1 < 0 || d2 < 0;
    const bool positive = d0 > 0 || d1 > 0 || d2 > 0;
    return !(negative && positive);
}

float PointSegmentDistance(const vec2<float>& p, const vec2<float>& a, const vec2<float>& b)
{
    const vec2<float> ab = b - a, ap = p - a;
    const float l2 = ab.x * ab.x + ab.y * ab.y;
    const float t = l2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / l2, 0.0f, 1.0f) : 0.0f;
    const vec2<float> q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

bool SegmentsIntersect(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c, const vec2<float>& d)
{
    const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Touching or collinear overlaps.
    return PointSegmentDistance(a, c, d) == 0.0f || PointSegmentDistance(b, c, d) == 0.0f ||
           PointSegmentDistance(c, a, b) == 0.0f || PointSegmentDistance(d, a, b) == 0.0f;
}

float PointTriangleDistance(const vec2<float>& p, const vec2<float>& a, const vec2<float>& b, const vec2<float>& c)
{
    if (PointInTriangle(p, a, b, c)) return 0.0f;
    return std::min({PointSegmentDistance(p, a, b), PointSegmentDistance(p, b, c), PointSegmentDistance(p, c, a)});
}

} // namespace Region2D

bool PointRegion::Contains(const vec2<float>& p) const
{
    return std::hypot(p.x - mPoint.x, p.y - mPoint.y) <= mTolerance;
}

bool PointRegion::OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const
{
    return Region2D::PointTriangleDistance(mPoint, a, b, c) <= mTolerance;
}

void PointRegion::Bounds(vec2<float>& min, vec2<float>& max) const
{
    min = {mPoint.x - mTolerance, mPoint.y - mTolerance};
    max = {mPoint.x + mTolerance, mPoint.y + mTolerance};
}

bool CircleRegion::Contains(const vec2<float>& p) const
{
    return std::hypot(p.x - mCenter.x, p.y - mCenter.y) <= mRadius;
}

bool CircleRegion::OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const
{
    return Region2D::PointTriangleDistance(mCenter, a, b, c) <= mRadius;
}

void CircleRegion::Bounds(vec2<float>& min, vec2<float>& max) const
{
    min = {mCenter.x - mRadius, mCenter.y - mRadius};
    max = {mCenter.x + mRadius, mCenter.y + mRadius};
}

void RectangleRegion::Set(const vec2<float>& a, const vec2<float>& b)
{
    mMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    mMax = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool RectangleRegion::Contains(const vec2<float>& p) const
{
    return p.x >= mMin.x && p.x <= mMax.x && p.y >= mMin.y && p.y <= mMax.y;
}

bool RectangleRegion::OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const
{
    if (Contains(a) || Contains(b) || Contains(c)) return true;
    const vec2<float> corners[4] = {mMin, {mMax.x, mMin.y}, mMax, {mMin.x, mMax.y}};
    for (const vec2<float>& k : corners)
        if (Region2D::PointInTriangle(k, a, b, c)) return true;
    const vec2<float> tri[3] = {a, b, c};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            if (Region2D::SegmentsIntersect(corners[i], corners[(i + 1) % 4], tri[j], tri[(j + 1) % 3])) return true;
    return false;
}

void RectangleRegion::Bounds(vec2<float>& min, vec2<float>& max) const
{
    min = mMin;
    max = mMax;
}

bool PolygonRegion::Contains(const vec2<float>& p) const
{
    bool inside = false;
    const std::size_t n = mPoints.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const vec2<float>& a = mPoints[i];
        const vec2<float>& b = mPoints[j];
        if (Region2D::PointSegmentDistance(p, a, b) == 0.0f) return true;
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool PolygonRegion::OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const
{
    if (mPoints.size() < 3) return false;
    if (Contains(a) || Contains(b) || Contains(c)) return true;
    for (const vec2<float>& k : mPoints)
        if (Region2D::PointInTriangle(k, a, b, c)) return true;
    const vec2<float> tri[3] = {a, b, c};
    const std::size_t n = mPoints.size();
    for (std::size_t i = 0; i < n; ++i)
        for (int j = 0; j < 3; ++j)
            if (Region2D::SegmentsIntersect(mPoints[i], mPoints[(i + 1) % n], tri[j], tri[(j + 1) % 3])) return true;
    return false;
}

void PolygonRegion::Bounds(vec2<float>& min, vec2<float>& max) const
{
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (const vec2<float>& p : mPoints) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

} // namespace Kpx::Graphics
