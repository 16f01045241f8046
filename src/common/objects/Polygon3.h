#pragma once

#include "common/objects/Box.h"
#include "common/objects/Plane3.h"
#include "common/objects/Vector3.h"

#include <array>
#include <vector>

namespace Morvik::Objects {

// A planar polygon in space (instances float and double): vertices in order,
// closed from the last back to the first, counter-clockwise seen from the
// side its normal points to. Const members only read the vertex list, so one
// polygon may be read from several threads while nobody changes it.
template <class T>
class Polygon3 {
public:
    using Triangle = std::array<Vector3<T>, 3>;

    Polygon3() = default;
    explicit Polygon3(const std::vector<Vector3<T>>& vertices) : m_vertices(vertices) {}

    // Appends the point unless it repeats the last vertex or, once three
    // vertices exist, turns the outline the other way or leaves its plane.
    bool addVertex(const Vector3<T>& point);
    void removeAllVertices() { m_vertices.clear(); }
    const std::vector<Vector3<T>>& vertices() const { return m_vertices; }

    // Newell's normal, normalised; (0, 0, 0) with fewer than three vertices.
    Vector3<T> getNormal() const;
    // The plane through the first vertex; all zeros with fewer than three.
    Plane3<T> getPlane() const;
    // Ear clipping in the polygon's own plane; a fan from the first vertex
    // when the clipping gives nothing. Empty with fewer than three vertices.
    std::vector<Triangle> splitIntoTriangles() const;
    bool intersectsWith(const Box<T>& box) const;
    // Crossings of the triangle's edges with the polygon and of the polygon's
    // edges with the triangle, without exact duplicates, sorted by x, y, z.
    // The flag changes nothing.
    bool intersectsWith(const Triangle& triangle, std::vector<Vector3<T>>& points, bool flag) const;

private:
    std::vector<Vector3<T>> m_vertices;
};

extern template class Polygon3<float>;
extern template class Polygon3<double>;

} // namespace Morvik::Objects
