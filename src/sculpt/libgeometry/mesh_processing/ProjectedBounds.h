#pragma once
// Accumulates the region an edit changed, both as a rectangle in the image
// of a view (with a margin for redrawing) and as a 3D box.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/ViewProjection.h"

namespace gsk {

class ProjectedBounds
{
public:
    ProjectedBounds();

    // Copies the projection and empties both boxes (the margin stays).
    void SetProjection(const ViewProjection& projection);
    void Reset();
    void SetMargin(float fMargin) { m_fMargin = fMargin; }
    // False while the rectangle's min x holds the float maximum.
    bool HasPoints() const { return m_Rect[0] != 3.4028235e38f; }
    // The first point after a reset sets both boxes; later ones grow them.
    void AddPoint(const Vector3f& vPoint);
    // The box's eight corners.
    void AddBox(const Box3f& box);
    void AddBounds(const ProjectedBounds& other);
    const Box3f& GetBox() const { return m_Box; }
    // m_Rect itself when the margin is 0 or bUnwidened, else the rectangle
    // grown by the margin (min x, min y, max x, max y).
    const float* GetRect(bool bUnwidened);

    ViewProjection m_Projection;
    float m_fMargin = 5.0f;
    float m_Rect[4];
    Box3f m_Box;
    float m_WideRect[4];
};

} // namespace gsk
