#pragma once

// Conversions between the kit's own value types and Wild Magic 5's. Only
// included by this layer's .cpp files.
#include "platform/wildmagic4/Wm4/Wm4Box3.h"
#include "platform/wildmagic4/Wm4/Wm4Segment3.h"
#include "platform/wildmagic4/Wm4/Wm4Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <Wm5Box3.h>
#include <Wm5Segment3.h>
#include <Wm5Triangle3.h>
#include <Wm5Vector2.h>
#include <Wm5Vector3.h>

namespace Wm4::Detail {

template <class Real>
Wm5::Vector3<Real> toWm5(const Vector3<Real>& v)
{
    return Wm5::Vector3<Real>(v.X(), v.Y(), v.Z());
}

template <class Real>
Vector3<Real> fromWm5(const Wm5::Vector3<Real>& v)
{
    return Vector3<Real>(v.X(), v.Y(), v.Z());
}

template <class Real>
Wm5::Vector2<Real> toWm5(const Vector2<Real>& v)
{
    return Wm5::Vector2<Real>(v.X(), v.Y());
}

template <class Real>
Wm5::Box3<Real> toWm5(const Box3<Real>& b)
{
    return Wm5::Box3<Real>(toWm5(b.Center), toWm5(b.Axis[0]), toWm5(b.Axis[1]), toWm5(b.Axis[2]), b.Extent[0],
                           b.Extent[1], b.Extent[2]);
}

template <class Real>
Wm5::Triangle3<Real> toWm5(const Triangle3<Real>& t)
{
    return Wm5::Triangle3<Real>(toWm5(t.V[0]), toWm5(t.V[1]), toWm5(t.V[2]));
}

template <class Real>
Wm5::Segment3<Real> toWm5(const Segment3<Real>& s)
{
    return Wm5::Segment3<Real>(toWm5(s.Origin), toWm5(s.Direction), s.Extent);
}

} // namespace Wm4::Detail
