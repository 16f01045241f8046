#include "sculpt/libgeometry/geometry/BoxSet3.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include <algorithm>

namespace gsk {

namespace {

bool Apart(const Box3f& a, const Box3f& b)
{
    for (int i = 0; i < 3; ++i)
        if (a.Min[i] > b.Max[i] || b.Min[i] > a.Max[i])
            return true;
    return false;
}

bool Holds(const Box3f& box, const Vector3f& p)
{
    for (int i = 0; i < 3; ++i)
        if (p[i] < box.Min[i] || p[i] > box.Max[i])
            return false;
    return true;
}

} // namespace

BoxSet3::BoxSet3() { EmptyBox3(m_Bounds); }

void BoxSet3::Add(const Box3f& box)
{
    if (m_vBoxes.empty()) {
        m_Bounds = box;
    } else {
        for (int i = 0; i < 3; ++i) {
            m_Bounds.Min[i] = std::min(m_Bounds.Min[i], box.Min[i]);
            m_Bounds.Max[i] = std::max(m_Bounds.Max[i], box.Max[i]);
        }
    }
    m_vBoxes.push_back(box);
}

bool BoxSet3::Contains(const Vector3f& p) const
{
    if (!Holds(m_Bounds, p))
        return false;
    return std::any_of(m_vBoxes.begin(), m_vBoxes.end(), [&](const Box3f& b) { return Holds(b, p); });
}

bool BoxSet3::Intersects(const Box3f& box) const
{
    if (Apart(m_Bounds, box))
        return false;
    return std::any_of(m_vBoxes.begin(), m_vBoxes.end(), [&](const Box3f& b) { return !Apart(b, box); });
}

void BoxSet3::Clear()
{
    m_vBoxes.clear();
    EmptyBox3(m_Bounds);
}

} // namespace gsk
