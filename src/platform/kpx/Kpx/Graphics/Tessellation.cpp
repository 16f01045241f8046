#include "platform/kpx/Kpx/Graphics/Tessellation.h"

#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Objects/BoundedPlane.h"
#include "platform/kpx/Kpx/Objects/Circle.h"
#include "platform/kpx/Kpx/Objects/LineSegment.h"
#include "platform/kpx/Kpx/Objects/Polyline.h"
#include "platform/kpx/Kpx/Objects/Sphere.h"
#include "platform/kpx/Kpx/Objects/Torus.h"
#include "platform/kpx/Kpx/Objects/TruncatedCone.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kpx::Graphics {

using namespace Objects;
using Devices::SimpleMesh;
using V3 = vec3<float>;

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

// Mesh data gathered before it becomes buffers.
struct MeshData {
    std::vector<V3> positions;
    std::vector<V3> normals;
    std::vector<std::uint32_t> indices;

    std::uint32_t vertex(const V3& p, const V3& n = V3())
    {
        positions.push_back(p);
        normals.push_back(n);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }

    AutoPtr<SimpleMesh> build(EPrimitiveType type, bool withNormals) const
    {
        if (positions.empty() || indices.empty()) return {};
        Devices::VertexBufferBuilder vb;
        vb.SetVertexFormat(Devices::Sys::Caches().VertexFormats().Acquire(withNormals ? 0x3 : 0x1));
        vb.AddPositions(static_cast<int>(positions.size()), positions.data());
        if (withNormals) vb.SetNormals(0, static_cast<int>(normals.size()), normals.data());
        Devices::IndexBufferBuilder ib;
        ib.AddIndices(0, static_cast<int>(indices.size()), indices.data());
        const bool shortIndex = positions.size() <= 0xFFFFu;
        return AutoPtr<SimpleMesh>(new SimpleMesh(
            type, vb.ToVertexBuffer(nullptr, Devices::eUsageDefault, Devices::eAccessKeepCopy, Devices::eBufferStatic, false),
            ib.ToIndexBuffer(nullptr, shortIndex)));
    }
};

// Two unit vectors perpendicular to the axis and to each other: X is +x for
// an axis along z, else axis × z; Y = axis × X.
void frame(const V3& axis, V3& x, V3& y)
{
    const V3 z = axis.Normalized();
    const V3 up(0, 0, 1);
    x = z.Cross(up).LengthSquared() < 1e-12f ? V3(1, 0, 0) : z.Cross(up).Normalized();
    y = z.Cross(x).Normalized();
}

V3 around(const V3& x, const V3& y, float angle) { return x * std::cos(angle) + y * std::sin(angle); }

void disc(MeshData& m, const V3& center, const V3& x, const V3& y, const V3& normal, float radius, int n)
{
    const std::uint32_t c = m.vertex(center, normal);
    const bool facesAxis = x.Cross(y).Dot(normal) > 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = m.vertex(center + around(x, y, kTwoPi * i / n) * radius, normal);
        const std::uint32_t b = m.vertex(center + around(x, y, kTwoPi * (i + 1) / n) * radius, normal);
        if (facesAxis)
            m.indices.insert(m.indices.end(), {c, a, b});
        else
            m.indices.insert(m.indices.end(), {c, b, a});
    }
}

AutoPtr<SimpleMesh> truncatedCone(const TruncatedCone<float>& s, int n)
{
    MeshData m;
    V3 x, y;
    frame(s.Axis(), x, y);
    const V3 z = s.Axis().Normalized();
    const V3 bottom = s.BottomCenter(), top = bottom + z * s.Height();
    const float rb = s.BottomRadius(), rt = s.TopRadius();
    for (int i = 0; i < n; ++i) {
        const float a0 = kTwoPi * i / n, a1 = kTwoPi * (i + 1) / n;
        const V3 d0 = around(x, y, a0), d1 = around(x, y, a1);
        const V3 n0 = (d0 * s.Height() + z * (rb - rt)).Normalized(), n1 = (d1 * s.Height() + z * (rb - rt)).Normalized();
        m.quad(m.vertex(bottom + d0 * rb, n0), m.vertex(bottom + d1 * rb, n1), m.vertex(top + d1 * rt, n1),
               m.vertex(top + d0 * rt, n0));
    }
    if (rb > 0) disc(m, bottom, x, y, -z, rb, n);
    if (rt > 0) disc(m, top, x, y, z, rt, n);
    return m.build(eTriangleList, true);
}

AutoPtr<SimpleMesh> sphere(const Sphere<float>& s, int n)
{
    MeshData m;
    const int rings = std::max(2, n / 2);
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265358979f * r / rings;
        for (int i = 0; i <= n; ++i) {
            const float theta = kTwoPi * i / n;
            const V3 d(std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi));
            m.vertex(s.Center() + d * s.Radius(), d);
        }
    }
    const auto at = [n](int r, int i) { return static_cast<std::uint32_t>(r * (n + 1) + i); };
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < n; ++i) m.quad(at(r, i), at(r + 1, i), at(r + 1, i + 1), at(r, i + 1));
    return m.build(eTriangleList, true);
}

AutoPtr<SimpleMesh> torus(const Torus<float>& t, int n)
{
    MeshData m;
    V3 x, y;
    frame(t.Axis(), x, y);
    const V3 z = t.Axis().Normalized();
    const int minor = std::max(3, n / 2);
    for (int i = 0; i <= n; ++i) {
        const V3 radial = around(x, y, kTwoPi * i / n);
        for (int j = 0; j <= minor; ++j) {
            const float b = kTwoPi * j / minor;
            const V3 normal = radial * std::cos(b) + z * std::sin(b);
            m.vertex(t.Center() + radial * t.MajorRadius() + normal * t.MinorRadius(), normal);
        }
    }
    const auto at = [minor](int i, int j) { return static_cast<std::uint32_t>(i * (minor + 1) + j); };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < minor; ++j) m.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    return m.build(eTriangleList, true);
}

AutoPtr<SimpleMesh> plane(const BoundedPlane<float>& p)
{
    MeshData m;
    const V3 n = p.Normal().Normalized();
    const V3 o = p.Origin();
    m.quad(m.vertex(o, n), m.vertex(o + p.UAxis(), n), m.vertex(o + p.UAxis() + p.VAxis(), n), m.vertex(o + p.VAxis(), n));
    return m.build(eTriangleList, true);
}

AutoPtr<SimpleMesh> lines(const std::vector<V3>& points, bool closed)
{
    if (points.size() < 2) return {};
    MeshData m;
    for (const V3& p : points) m.vertex(p);
    const auto count = static_cast<std::uint32_t>(points.size());
    for (std::uint32_t i = 0; i + 1 < count; ++i) m.indices.insert(m.indices.end(), {i, i + 1});
    if (closed && count > 2) m.indices.insert(m.indices.end(), {count - 1, 0});
    return m.build(eLineList, false);
}
} // namespace

AutoPtr<SimpleMesh> Tessellate(const MathModel<float>& model, int segments)
{
    const int n = std::max(3, segments);
    if (auto* s = dynamic_cast<const TruncatedCone<float>*>(&model)) return truncatedCone(*s, n);
    if (auto* s = dynamic_cast<const Sphere<float>*>(&model)) return sphere(*s, n);
    if (auto* s = dynamic_cast<const Torus<float>*>(&model)) return torus(*s, n);
    if (auto* s = dynamic_cast<const BoundedPlane<float>*>(&model)) return plane(*s);
    if (auto* c = dynamic_cast<const Circle<float>*>(&model)) {
        V3 x, y;
        frame(c->Normal(), x, y);
        std::vector<V3> points;
        for (int i = 0; i < n; ++i) points.push_back(c->Center() + around(x, y, kTwoPi * i / n) * c->Radius());
        return lines(points, true);
    }
    if (auto* l = dynamic_cast<const LineSegment<float>*>(&model)) return lines({l->StartPoint(), l->EndPoint()}, false);
    if (auto* p = dynamic_cast<const Polyline<float>*>(&model)) {
        const auto& list = p->Points();
        std::vector<V3> points(list.Data(), list.Data() + list.Count());
        return lines(points, p->Closed());
    }
    return {};
}

} // namespace Kpx::Graphics
