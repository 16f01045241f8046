#pragma once

#include "common/objects/Vector3.h"

#include <vector>

namespace Morvik::Objects {

// A straight segment from a start to an end point; a plain holder.
class Line {
public:
    Line() = default;
    Line(const Vector3<float>& start, const Vector3<float>& end) : m_start(start), m_end(end) {}

    const Vector3<float>& startPoint() const { return m_start; }
    const Vector3<float>& endPoint() const { return m_end; }

private:
    Vector3<float> m_start;
    Vector3<float> m_end;
};


} // namespace Morvik::Objects
