#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

#include <vector>

namespace Kpx::Graphics {

// What a pick looks for.
class ISelectionRegion : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    void* GetInterface(const Objects::UString* id) override;
    static Objects::UString* InterfaceID();
};

// A region in window pixels (x right, y down from the top) of a view of
// WindowSize. Tests work on the window's pixels; points and triangles are
// given in the same pixels.
class ISelectionRegion2D : public ISelectionRegion {
public:
    void* GetInterface(const Objects::UString* id) override;
    static Objects::UString* InterfaceID();

    void WindowSize(float width, float height) { mWindow = {width, height}; }
    const vec2<float>& WindowSize() const { return mWindow; }
    // Whether the point lies in the region (edges included).
    virtual bool Contains(const vec2<float>& p) const = 0;
    // Whether the triangle and the region share a point.
    virtual bool OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const = 0;
    // The region's bounds (min, max).
    virtual void Bounds(vec2<float>& min, vec2<float>& max) const = 0;

private:
    vec2<float> mWindow{0.0f, 0.0f};
};

// A point with a tolerance in pixels: what lies within the tolerance of it.
class PointRegion : public ISelectionRegion2D {
public:
    const wchar_t* ClassName() const override { return L"PointRegion"; }
    const vec2<float>& Point() const { return mPoint; }
    void Point(const vec2<float>& p) { mPoint = p; }
    float Tolerance() const { return mTolerance; }
    void Tolerance(float t) { mTolerance = t < 0.0f ? 0.0f : t; }
    bool Contains(const vec2<float>& p) const override;
    bool OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const override;
    void Bounds(vec2<float>& min, vec2<float>& max) const override;

private:
    vec2<float> mPoint;
    float mTolerance = 0.0f;
};

class CircleRegion : public ISelectionRegion2D {
public:
    const wchar_t* ClassName() const override { return L"CircleRegion"; }
    const vec2<float>& Center() const { return mCenter; }
    void Center(const vec2<float>& c) { mCenter = c; }
    float Radius() const { return mRadius; }
    void Radius(float r) { mRadius = r < 0.0f ? 0.0f : r; }
    bool Contains(const vec2<float>& p) const override;
    bool OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const override;
    void Bounds(vec2<float>& min, vec2<float>& max) const override;

private:
    vec2<float> mCenter;
    float mRadius = 0.0f;
};

class RectangleRegion : public ISelectionRegion2D {
public:
    const wchar_t* ClassName() const override { return L"RectangleRegion"; }
    const vec2<float>& Min() const { return mMin; }
    const vec2<float>& Max() const { return mMax; }
    // Corners in any order.
    void Set(const vec2<float>& a, const vec2<float>& b);
    bool Contains(const vec2<float>& p) const override;
    bool OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const override;
    void Bounds(vec2<float>& min, vec2<float>& max) const override;

private:
    vec2<float> mMin, mMax;
};

// A closed polygon (the last point joins the first), simple or not: a
// point is inside by the even-odd rule.
class PolygonRegion : public ISelectionRegion2D {
public:
    const wchar_t* ClassName() const override { return L"PolygonRegion"; }
    void Clear() { mPoints.clear(); }
    void Add(const vec2<float>& p) { mPoints.push_back(p); }
    int Count() const { return static_cast<int>(mPoints.size()); }
    bool Contains(const vec2<float>& p) const override;
    bool OverlapsTriangle(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c) const override;
    void Bounds(vec2<float>& min, vec2<float>& max) const override;

private:
    std::vector<vec2<float>> mPoints;
};

// A ball in world space.
class SphereRegion : public ISelectionRegion {
public:
    const wchar_t* ClassName() const override { return L"SphereRegion"; }
    const vec3<float>& Center() const { return mCenter; }
    void Center(const vec3<float>& c) { mCenter = c; }
    float Radius() const { return mRadius; }
    void Radius(float r) { mRadius = r < 0.0f ? 0.0f : r; }

private:
    vec3<float> mCenter;
    float mRadius = 0.0f;
};

// Planar geometry shared by the regions and the stage.
namespace Region2D {
bool PointInTriangle(const vec2<float>& p, const vec2<float>& a, const vec2<float>& b, const vec2<float>& c);
float PointSegmentDistance(const vec2<float>& p, const vec2<float>& a, const vec2<float>& b);
bool SegmentsIntersect(const vec2<float>& a, const vec2<float>& b, const vec2<float>& c, const vec2<float>& d);
// Distance from a point to a triangle (0 inside).
float PointTriangleDistance(const vec2<float>& p, const vec2<float>& a, const vec2<float>& b, const vec2<float>& c);
} // namespace Region2D

} // namespace Kpx::Graphics
