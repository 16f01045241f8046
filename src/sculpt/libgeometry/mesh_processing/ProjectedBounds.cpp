#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"

namespace gsk {

namespace {

constexpr float kEmpty = 3.4028235e38f;

void MakeEmpty(float rect[4], Box3f& box)
{
    rect[0] = kEmpty;
    rect[1] = rect[2] = rect[3] = 0.0f;
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = kEmpty;
        box.Max[k] = -kEmpty;
    }
}

} // namespace

ProjectedBounds::ProjectedBounds()
{
    m_Projection.bOrthographic = false;
    MakeEmpty(m_Rect, m_Box);
    for (float& f : m_WideRect)
        f = 0.0f;
}

void ProjectedBounds::SetProjection(const ViewProjection& projection)
{
    m_Projection = projection;
    Reset();
}

void ProjectedBounds::Reset() { MakeEmpty(m_Rect, m_Box); }

void ProjectedBounds::AddPoint(const Vector3f& vPoint)
{
    const Vector2f q = m_Projection.Project(vPoint);
    const float p[3] = {vPoint.X(), vPoint.Y(), vPoint.Z()};
    if (!HasPoints()) {
        m_Rect[0] = m_Rect[2] = q.X();
        m_Rect[1] = m_Rect[3] = q.Y();
        for (int k = 0; k < 3; ++k)
            m_Box.Min[k] = m_Box.Max[k] = p[k];
        return;
    }
    if (q.X() < m_Rect[0])
        m_Rect[0] = q.X();
    if (q.Y() < m_Rect[1])
        m_Rect[1] = q.Y();
    if (q.X() > m_Rect[2])
        m_Rect[2] = q.X();
    if (q.Y() > m_Rect[3])
        m_Rect[3] = q.Y();
    for (int k = 0; k < 3; ++k) {
        if (p[k] < m_Box.Min[k])
            m_Box.Min[k] = p[k];
        if (p[k] > m_Box.Max[k])
            m_Box.Max[k] = p[k];
    }
}

// Corner i takes each coordinate from the minimum when its bit is set.
void ProjectedBounds::AddBox(const Box3f& box)
{
    for (int i = 0; i < 8; ++i)
        AddPoint(Vector3f((i & 1) ? box.Min[0] : box.Max[0], (i & 2) ? box.Min[1] : box.Max[1],
                          (i & 4) ? box.Min[2] : box.Max[2]));
}

void ProjectedBounds::AddBounds(const ProjectedBounds& other) { AddBox(other.m_Box); }

const float* ProjectedBounds::GetRect(bool bUnwidened)
{
    if (m_fMargin == 0.0f || bUnwidened)
        return m_Rect;
    m_WideRect[0] = m_Rect[0] - m_fMargin;
    m_WideRect[1] = m_Rect[1] - m_fMargin;
    m_WideRect[2] = m_Rect[2] + m_fMargin;
    m_WideRect[3] = m_Rect[3] + m_fMargin;
    return m_WideRect;
}

} // namespace gsk
