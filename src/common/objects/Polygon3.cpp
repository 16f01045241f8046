// Polygon normals by Newell's method (M. E. Newell, as presented by
// F. S. Hill, "The Pleasures of 'Perp Dot' Products", Graphics Gems IV, 1994);
// triangulation by ear clipping in the polygon's plane.
#include "common/objects/Polygon3.h"

#include "common/objects/Matrix4.h"
#include "platform/wildmagic4/Wm4/Wm4IntrSegment3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrTriangle3Box3.h"
#include "platform/wildmagic4/Wm4/Wm4TriangulateEC.h"

#include <tbb/parallel_for.h>

#include <set>

namespace Morvik::Objects {
namespace {

template <class T>
Wm4::Vector3<T> toKit(const Vector3<T>& v)
{
    return Wm4::Vector3<T>(v.x, v.y, v.z);
}

template <class T>
Vector3<T> fromKit(const Wm4::Vector3<T>& v)
{
    return Vector3<T>(v.X(), v.Y(), v.Z());
}

template <class T>
Wm4::Triangle3<T> toKit(const typename Polygon3<T>::Triangle& t)
{
    return Wm4::Triangle3<T>(toKit(t[0]), toKit(t[1]), toKit(t[2]));
}

template <class T>
using PointSet = std::set<Vector3<T>>; // exact lexicographic order: only exact duplicates merge

template <class T>
void addCrossings(const Wm4::Segment3<T>& segment, const Wm4::Triangle3<T>& triangle, PointSet<T>& found)
{
    Wm4::IntrSegment3Triangle3<T> query(segment, triangle);
    if (!query.Find()) return;
    for (int i = 0; i < query.GetQuantity(); ++i) found.insert(fromKit(query.GetPoint(i)));
}

} // namespace

template <class T>
bool Polygon3<T>::addVertex(const Vector3<T>& point)
{
    if (!m_vertices.empty() && point == m_vertices.back()) return false;
    if (m_vertices.size() >= 3) {
        const Vector3<T>& secondToLast = m_vertices[m_vertices.size() - 2];
        const Vector3<T>& last = m_vertices.back();
        const Vector3<T> turn = Vector3<T>::cross(last - secondToLast, point - last);
        if (!turn.isCodirectionalTo(getNormal(), T(1e-5))) return false;
    }
    m_vertices.push_back(point);
    return true;
}

template <class T>
Vector3<T> Polygon3<T>::getNormal() const
{
    const std::size_t n = m_vertices.size();
    if (n < 3) return Vector3<T>(0, 0, 0);
    Vector3<T> sum(0, 0, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3<T>& a = m_vertices[i];
        const Vector3<T>& b = m_vertices[(i + 1) % n];
        sum.x += (a.y - b.y) * (a.z + b.z);
        sum.y += (a.z - b.z) * (a.x + b.x);
        sum.z += (a.x - b.x) * (a.y + b.y);
    }
    return sum.normalize();
}

template <class T>
Plane3<T> Polygon3<T>::getPlane() const
{
    if (m_vertices.size() < 3) return Plane3<T>();
    return Plane3<T>(m_vertices.front(), getNormal().normalize());
}

template <class T>
std::vector<typename Polygon3<T>::Triangle> Polygon3<T>::splitIntoTriangles() const
{
    const std::size_t n = m_vertices.size();
    if (n < 3) return {};
    const Vector3<T> normal = getNormal();
    const Vector3<T> inPlane = normal.getPerpendicularVector().normalize();
    const Matrix4<T> toXY = Matrix4<T>::computeAlignment(m_vertices.front(), inPlane, normal, Vector3<T>(0, 0, 0),
                                                         Vector3<T>(1, 0, 0), Vector3<T>(0, 0, 1));

    std::vector<Wm4::Vector2<T>> flat(n);
    tbb::parallel_for(std::size_t(0), n, [&](std::size_t i) {
        const Vector3<T>& v = m_vertices[i];
        flat[i] = Wm4::Vector2<T>(toXY.m0 * v.x + toXY.m4 * v.y + toXY.m8 * v.z + toXY.m12,
                                  toXY.m1 * v.x + toXY.m5 * v.y + toXY.m9 * v.z + toXY.m13);
    });
    std::vector<int> indices;
    Wm4::TriangulateEC<T>(flat, Wm4::Query::QT_FILTERED, T(1e-5), indices);

    if (!indices.empty()) {
        std::vector<Triangle> triangles(indices.size() / 3);
        tbb::parallel_for(std::size_t(0), triangles.size(), [&](std::size_t k) {
            triangles[k] = {m_vertices[indices[3 * k]], m_vertices[indices[3 * k + 1]], m_vertices[indices[3 * k + 2]]};
        });
        return triangles;
    }
    std::vector<Triangle> fan(n - 2);
    tbb::parallel_for(std::size_t(2), n, [&](std::size_t i) {
        fan[i - 2] = {m_vertices[i], m_vertices[0], m_vertices[i - 1]};
    });
    return fan;
}

template <class T>
bool Polygon3<T>::intersectsWith(const Box<T>& box) const
{
    // The empty box holds nothing; its measures would otherwise make a
    // point-sized box at the origin.
    if (box.isEmpty()) return false;
    for (const auto& v : m_vertices)
        if (box.contains(v)) return true;
    const Vector3<T> c = box.center();
    const Wm4::Box3<T> kitBox(toKit(c), Wm4::Vector3<T>(1, 0, 0), Wm4::Vector3<T>(0, 1, 0), Wm4::Vector3<T>(0, 0, 1),
                              box.xLength() / T(2), box.yLength() / T(2), box.zLength() / T(2));
    for (const Triangle& t : splitIntoTriangles()) {
        Wm4::IntrTriangle3Box3<T> query(toKit<T>(t), kitBox);
        if (query.Find()) return true;
    }
    return false;
}

template <class T>
bool Polygon3<T>::intersectsWith(const Triangle& triangle, std::vector<Vector3<T>>& points, bool) const
{
    points.clear();
    PointSet<T> found;
    const Wm4::Segment3<T> edges[3] = {
        Wm4::Segment3<T>::FromEndpoints(toKit(triangle[0]), toKit(triangle[1])),
        Wm4::Segment3<T>::FromEndpoints(toKit(triangle[1]), toKit(triangle[2])),
        Wm4::Segment3<T>::FromEndpoints(toKit(triangle[2]), toKit(triangle[0])),
    };
    for (const Triangle& own : splitIntoTriangles()) {
        const Wm4::Triangle3<T> kitTriangle = toKit<T>(own);
        for (const auto& edge : edges) addCrossings(edge, kitTriangle, found);
    }
    const Wm4::Triangle3<T> given = toKit<T>(triangle);
    const std::size_t n = m_vertices.size();
    for (std::size_t j = 0; j < n; ++j) {
        const auto edge = Wm4::Segment3<T>::FromEndpoints(toKit(m_vertices[j]), toKit(m_vertices[(j + 1) % n]));
        addCrossings(edge, given, found);
    }
    points.assign(found.begin(), found.end());
    return !points.empty();
}

template class Polygon3<float>;
template class Polygon3<double>;

} // namespace Morvik::Objects
