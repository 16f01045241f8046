#pragma once
// Open and closed 3D curves as point lists (float and double). Point indices
// are unsigned 32-bit; InvalidID marks a missing neighbour.

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <vector>

namespace Wm4 {
template <class Real>
class AxisAlignedBox3;
}

namespace gsk {

// Neighbours of a point along a curve. Objects are destroyed through their
// concrete type (no virtual destructor).
class IPolyCurve
{
public:
    virtual void GetNeighbours(unsigned i, unsigned& nPrev, unsigned& nNext) const = 0;

protected:
    ~IPolyCurve() = default;
};

template <typename Real>
class PolyLine3 : public IPolyCurve
{
public:
    using Point = Wm4::Vector3<Real>;

    PolyLine3() = default;
    PolyLine3(const PolyLine3& other) = default;
    PolyLine3& operator=(const PolyLine3& other) = default;
    ~PolyLine3() = default;

    // Returns the new point's index.
    unsigned AppendPoint(const Point& p);
    const Point& GetPoint(unsigned i) const { return m_vPoints[i]; }
    Point& GetPoint(unsigned i) { return m_vPoints[i]; }
    void SetPoint(unsigned i, const Point& p) { m_vPoints[i] = p; }
    void SetPoints(const std::vector<Point>& vPoints) { m_vPoints = vPoints; }
    const std::vector<Point>& GetPoints() const { return m_vPoints; }
    unsigned GetPointCount() const { return unsigned(m_vPoints.size()); }
    bool IsEmpty() const { return m_vPoints.empty(); }
    void Clear() { m_vPoints.clear(); }
    void Reverse();

    // The all-zero box when empty.
    Wm4::AxisAlignedBox3<Real> GetBounds() const;
    // The largest value in every coordinate when empty.
    Point GetCentroid() const;
    void Scale(Real sx, Real sy, Real sz, const Point& vCenter);
    void Rotate(const Wm4::Matrix3<Real>& M, const Point& vCenter);
    void Translate(Real dx, Real dy, Real dz);
    // Thinning, then one corner-cutting pass.
    void CornerCutSmooth();
    // Squared distance to the nearest point of the curve.
    Real FindNearestPoint(const Point& vQuery, Point* pNearest, unsigned* pSegment) const;
    void GetNeighbours(unsigned i, unsigned& nPrev, unsigned& nNext) const override;
    Real GetAverageSegmentLength() const;
    void Smooth(Real fAlpha, unsigned nFirst, unsigned nEndMargin);
    void Resample(Real fSpacing);

private:
    std::vector<Point> m_vPoints;
};

template <typename Real>
class PolyLoop3 : public IPolyCurve
{
public:
    using Point = Wm4::Vector3<Real>;

    PolyLoop3() = default;
    PolyLoop3(const PolyLoop3& other) = default;
    PolyLoop3& operator=(const PolyLoop3& other) = default;
    ~PolyLoop3() = default;

    unsigned AppendPoint(const Point& p);
    const Point& GetPoint(unsigned i) const { return m_vPoints[i]; }
    Point& GetPoint(unsigned i) { return m_vPoints[i]; }
    void SetPoint(unsigned i, const Point& p) { m_vPoints[i] = p; }
    void SetPoints(const std::vector<Point>& vPoints) { m_vPoints = vPoints; }
    const std::vector<Point>& GetPoints() const { return m_vPoints; }
    unsigned GetPointCount() const { return unsigned(m_vPoints.size()); }
    bool IsEmpty() const { return m_vPoints.empty(); }
    void Clear() { m_vPoints.clear(); }
    void Reverse();

    Wm4::AxisAlignedBox3<Real> GetBounds() const;
    Point GetCentroid() const;
    void Scale(Real sx, Real sy, Real sz, const Point& vCenter);
    void Rotate(const Wm4::Matrix3<Real>& M, const Point& vCenter);
    void Translate(Real dx, Real dy, Real dz);
    void CornerCutSmooth();
    Real FindNearestPoint(const Point& vQuery, Point* pNearest) const;
    void GetNeighbours(unsigned i, unsigned& nPrev, unsigned& nNext) const override;

private:
    std::vector<Point> m_vPoints;
};

extern template class PolyLine3<float>;
extern template class PolyLine3<double>;
extern template class PolyLoop3<float>;
extern template class PolyLoop3<double>;

} // namespace gsk
