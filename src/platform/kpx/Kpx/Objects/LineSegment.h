#pragma once

#include "platform/kpx/Kpx/Objects/Curve.h"

namespace Kpx::Objects {

// A straight segment. Default: from the origin to (1, 0, 0).
template <class T>
class LineSegment : public Curve<T> {
public:
    LineSegment() : mEnd(T(1), T(0), T(0)) {}
    LineSegment(const vec3<T>& start, const vec3<T>& end) : mStart(start), mEnd(end) {}
    LineSegment* Clone() const override { return new LineSegment(*this); }
    SBox3 ModelBox() const override
    {
        SBox3 b;
        b.IncludePoint(vec3<double>(mStart.x, mStart.y, mStart.z));
        b.IncludePoint(vec3<double>(mEnd.x, mEnd.y, mEnd.z));
        return b;
    }

    const vec3<T>& StartPoint() const { return mStart; }
    void StartPoint(const vec3<T>& p) { mStart = p; }
    const vec3<T>& EndPoint() const { return mEnd; }
    void EndPoint(const vec3<T>& p) { mEnd = p; }
    T Length() const { return (mEnd - mStart).Length(); }

private:
    vec3<T> mStart;
    vec3<T> mEnd;
};

} // namespace Kpx::Objects
