// Distances between points, segments, rays and oriented boxes, answered by
// Wild Magic 5. A point-sized segment (extent 0, possibly a zero direction)
// is measured as its centre point, so that no query sees a zero direction.
#include "platform/wildmagic4/Wm4/Wm4DistRay3Box3.h"
#include "platform/wildmagic4/Wm4/Wm4DistRay3Segment3.h"
#include "platform/wildmagic4/Wm4/Wm4DistSegment3Box3.h"
#include "platform/wildmagic4/Wm4/Wm4DistVector3Segment3.h"

#include "Wm5Convert.h"

#include <Wm5DistPoint3Box3.h>
#include <Wm5DistPoint3Ray3.h>
#include <Wm5DistPoint3Segment3.h>
#include <Wm5DistRay3Box3.h>
#include <Wm5DistRay3Segment3.h>
#include <Wm5DistSegment3Box3.h>
#include <Wm5Ray3.h>

#include <cmath>

namespace Wm4 {
namespace {

template <class Real>
Wm5::Ray3<Real> toWm5Ray(const Ray3<Real>& ray)
{
    return Wm5::Ray3<Real>(Detail::toWm5(ray.Origin), Detail::toWm5(ray.Direction));
}

template <class Real>
bool isPointSized(const Segment3<Real>& segment)
{
    return !(segment.Extent > Real(0));
}

} // namespace

template <class Real>
Real DistSegment3Box3<Real>::GetSquared()
{
    const Wm5::Box3<Real> box = Detail::toWm5(m_box);
    if (isPointSized(m_segment)) {
        Wm5::DistPoint3Box3<Real> query(Detail::toWm5(m_segment.Origin), box);
        const Real squared = query.GetSquared();
        m_closest0 = m_segment.Origin;
        m_closest1 = Detail::fromWm5(query.GetClosestPoint1());
        return squared;
    }
    Wm5::DistSegment3Box3<Real> query(Detail::toWm5(m_segment), box);
    const Real squared = query.GetSquared();
    m_closest0 = Detail::fromWm5(query.GetClosestPoint0());
    m_closest1 = Detail::fromWm5(query.GetClosestPoint1());
    return squared;
}

template <class Real>
Real DistSegment3Box3<Real>::Get()
{
    return std::sqrt(GetSquared());
}

template <class Real>
Real DistRay3Box3<Real>::GetSquared()
{
    Wm5::DistRay3Box3<Real> query(toWm5Ray(m_ray), Detail::toWm5(m_box));
    const Real squared = query.GetSquared();
    m_closest0 = Detail::fromWm5(query.GetClosestPoint0());
    m_closest1 = Detail::fromWm5(query.GetClosestPoint1());
    return squared;
}

template <class Real>
Real DistRay3Box3<Real>::Get()
{
    return std::sqrt(GetSquared());
}

template <class Real>
Real DistRay3Segment3<Real>::GetSquared()
{
    const Wm5::Ray3<Real> ray = toWm5Ray(m_ray);
    if (isPointSized(m_segment)) {
        Wm5::DistPoint3Ray3<Real> query(Detail::toWm5(m_segment.Origin), ray);
        const Real squared = query.GetSquared();
        m_closest0 = Detail::fromWm5(query.GetClosestPoint1());
        m_closest1 = m_segment.Origin;
        m_rayParameter = query.GetRayParameter();
        m_segmentParameter = Real(0);
        return squared;
    }
    Wm5::DistRay3Segment3<Real> query(ray, Detail::toWm5(m_segment));
    const Real squared = query.GetSquared();
    m_closest0 = Detail::fromWm5(query.GetClosestPoint0());
    m_closest1 = Detail::fromWm5(query.GetClosestPoint1());
    m_rayParameter = query.GetRayParameter();
    m_segmentParameter = query.GetSegmentParameter();
    return squared;
}

template <class Real>
Real DistRay3Segment3<Real>::Get()
{
    return std::sqrt(GetSquared());
}

template <class Real>
Real DistVector3Segment3<Real>::GetSquared()
{
    m_closest0 = m_point;
    if (isPointSized(m_segment)) {
        m_closest1 = m_segment.Origin;
        m_segmentParameter = Real(0);
        return (m_point - m_segment.Origin).SquaredLength();
    }
    Wm5::DistPoint3Segment3<Real> query(Detail::toWm5(m_point), Detail::toWm5(m_segment));
    const Real squared = query.GetSquared();
    m_closest1 = Detail::fromWm5(query.GetClosestPoint1());
    m_segmentParameter = query.GetSegmentParameter();
    return squared;
}

template <class Real>
Real DistVector3Segment3<Real>::Get()
{
    return std::sqrt(GetSquared());
}

template class DistSegment3Box3<float>;
template class DistSegment3Box3<double>;
template class DistRay3Box3<float>;
template class DistRay3Box3<double>;
template class DistRay3Segment3<float>;
template class DistRay3Segment3<double>;
template class DistVector3Segment3<float>;
template class DistVector3Segment3<double>;

} // namespace Wm4
