#pragma once
// The closed 2D polygon (the last point joins the first; nothing is stored
// for the closing edge) and the open 2D polyline with a cached arc-length
// parametrization, each for float and double points. Counter-clockwise means
// a positive signed area in an x-right, y-up frame. The member definitions
// live in one source file, instantiated for float and double.

#include "sculpt/libgeometry/geometry/BoxTypes.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox2.h"
#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace gsk {

template <typename T>
class Polygon2
{
public:
    using Point = Wm4::Vector2<T>;

    Polygon2();
    explicit Polygon2(const std::vector<Point>& vVertices);
    Polygon2& operator=(const std::vector<Point>& vVertices);

    const std::vector<Point>& GetVertices() const;
    std::vector<Point>& GetVertices();
    // No range check.
    Point& Vertex(unsigned i);
    const Point& Vertex(unsigned i) const;
    Point& Vertex(int i);
    const Point& Vertex(int i) const;
    unsigned VertexCount() const;
    bool IsEmpty() const;
    // Index of the new point.
    unsigned AppendVertex(const Point& p);
    void Clear();

    void Translate(T dx, T dy);
    // p = (p - origin) * (sx, sy) + origin.
    void Scale(T sx, T sy, const Point& vOrigin);
    // p = M p, M given row by row (m00, m01, m10, m11).
    void Transform(const T m[4]);
    void Reverse();

    T SignedArea() const;
    // Asserts "nVertices > 2" for fewer than three points; false without any.
    bool IsClockwise() const;
    bool IsCounterClockwise() const;
    Point GetVertexMean() const;
    Point GetCentroid(T* pSignedArea = nullptr) const;
    // The all-zero box when empty.
    Wm4::AxisAlignedBox2<T> GetBounds() const;
    // Non-zero winding rule; false for an empty polygon.
    bool Contains(const Point& p) const;
    T MaxVertexDistance(const Point& p) const;
    T MinVertexDistance(const Point& p) const;
    // Squared distance to the nearest edge; MAX with the outputs untouched
    // for no points; ties go to the first edge.
    T DistanceSquared(const Point& p, Point* pNearest = nullptr, int* pEdgeIndex = nullptr) const;
    Point GetInteriorPoint() const;
    bool Intersects(const Polygon2& other) const;
    // Laplacian smoothing; bPreserveShape is not supported (asserts).
    void Smooth(T fAlpha, int nIterations, bool bPreserveShape);
    // Short-edge removal, then one corner-cutting pass.
    void ChaikinSmooth();

private:
    std::vector<Point> m_vVertices;
};

using Polygon2f = Polygon2<float>;
using Polygon2d = Polygon2<double>;

// Closed test: touching boxes overlap.
bool Box2Overlaps(const Box2d& a, const Box2d& b);

template <typename T>
class PolyLine2
{
public:
    using Point = Wm4::Vector2<T>;

    PolyLine2();
    // Copies the vertices only; the parametrization starts anew.
    PolyLine2(const PolyLine2& other);
    explicit PolyLine2(const std::vector<Point>& vVertices);
    PolyLine2& operator=(const PolyLine2& other);
    ~PolyLine2();

    const Point& Vertex(int i) const;
    const Point& Vertex(unsigned i) const;
    unsigned VertexCount() const;
    bool IsEmpty() const;
    unsigned AppendVertex(const Point& p);
    void RemoveLastVertex();
    void Clear();
    // The all-zero box when empty.
    Wm4::AxisAlignedBox2<T> GetBounds() const;
    // No closing segment.
    T GetArcLength() const;
    // Needs at least two distinct vertices; not refreshed when they change.
    void BuildParametrization();
    Point GetPointAtParameter(T t);
    void Reverse();
    void Translate(T dx, T dy);
    void Scale(T sx, T sy, const Point& vCenter);
    // m given row by row (m00, m01, m10, m11).
    void Transform(const T m[4]);
    T DistanceSquared(const Point& p, Point* pClosest = nullptr) const;
    // Count, then "x y" pairs.
    bool Write(std::ostream& stream) const;
    bool Read(std::ifstream& stream);

private:
    std::vector<Point> m_vVertices;
    T m_fArcLength;
    T m_fBucketWidth;
    std::vector<T> m_vParams;
    std::vector<std::uint32_t> m_vBucketStart;
};

using PolyLine2f = PolyLine2<float>;
using PolyLine2d = PolyLine2<double>;

extern template class Polygon2<float>;
extern template class Polygon2<double>;
extern template class PolyLine2<float>;
extern template class PolyLine2<double>;

} // namespace gsk
