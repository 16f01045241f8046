#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Graphics/PrimitiveNodes.h"
#include "platform/kpx/Kpx/Graphics/Tessellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Graphics;
using namespace Kpx::Objects;

namespace {
// Indices in range, positions finite, normals (when present) of unit length.
void validate(SimpleMesh& mesh)
{
    AVertexBuffer* vb = mesh.VertexBuffer();
    AIndexBuffer* ib = mesh.IndexBuffer();
    ASSERT_TRUE(vb && ib);
    for (int i = 0; i < ib->IndexCount(); ++i) {
        ASSERT_GE(ib->IndexAt(i), 0);
        ASSERT_LT(ib->IndexAt(i), vb->VertexCount());
    }
    const float* v = vb->Lock(eAccessRead);
    const int normal = vb->Format()->NormalOffset();
    for (int i = 0; i < vb->VertexCount(); ++i) {
        const float* p = v + i * vb->Stride();
        ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
        if (normal >= 0) {
            EXPECT_NEAR(vec3<float>(p[normal], p[normal + 1], p[normal + 2]).Length(), 1.0f, 1e-4f);
        }
    }
    vb->Unlock();
}

void forEachPosition(SimpleMesh& mesh, const std::function<void(const vec3<float>&)>& f)
{
    AVertexBuffer* vb = mesh.VertexBuffer();
    const float* v = vb->Lock(eAccessRead);
    for (int i = 0; i < vb->VertexCount(); ++i) {
        const float* p = v + i * vb->Stride();
        f({p[0], p[1], p[2]});
    }
    vb->Unlock();
}

struct ShapeCase {
    const char* name;
    std::shared_ptr<MathModel<float>> model;
    EPrimitiveType type;
    int primitives; // with 8 segments
    // Distance of a vertex from the shape's surface.
    std::function<float(const vec3<float>&)> offSurface;
};
} // namespace

TEST(Tessellation, ShapesBecomeValidMeshesOnTheirSurfaces)
{
    auto sphere = std::make_shared<Sphere<float>>(vec3<float>(1, 2, 3), 2.0f);
    auto cylinder = std::make_shared<Cylinder<float>>();
    cylinder->Axis({1, 0, 0});
    auto torus = std::make_shared<Torus<float>>();
    auto polyline = std::make_shared<Polyline<float>>();
    polyline->Points().Add({0, 0, 0});
    polyline->Points().Add({1, 0, 0});
    polyline->Points().Add({1, 1, 0});
    polyline->Closed(true);
    const ShapeCase cases[] = {
        {"sphere", sphere, eTriangleList, 8 * 4 * 2,
         [](const vec3<float>& p) { return std::fabs((p - vec3<float>(1, 2, 3)).Length() - 2.0f); }},
        {"cylinder along x", cylinder, eTriangleList, 8 * 2 + 8 + 8,
         [](const vec3<float>& p) {
             const float r = std::hypot(p.y, p.z);
             const bool onCap = std::fabs(p.x) < 1e-5f || std::fabs(p.x - 1) < 1e-5f;
             return onCap ? std::max(0.0f, r - 1.0f) : std::fabs(r - 1.0f);
         }},
        {"cone", std::make_shared<Cone<float>>(), eTriangleList, 8 * 2 + 8,
         [](const vec3<float>& p) {
             const float r = std::hypot(p.x, p.y);
             return std::fabs(p.z) < 1e-5f ? std::max(0.0f, r - 1.0f) : std::fabs(r - (1.0f - p.z));
         }},
        {"torus", torus, eTriangleList, 8 * 4 * 2,
         [](const vec3<float>& p) { return std::fabs(std::hypot(std::hypot(p.x, p.y) - 1.0f, p.z) - 0.25f); }},
        {"plane", std::make_shared<BoundedPlane<float>>(), eTriangleList, 2, [](const vec3<float>& p) { return std::fabs(p.z); }},
        {"circle", std::make_shared<Circle<float>>(), eLineList, 8,
         [](const vec3<float>& p) { return std::fabs(std::hypot(p.x, p.y) - 1.0f) + std::fabs(p.z); }},
        {"segment", std::make_shared<LineSegment<float>>(), eLineList, 1, [](const vec3<float>& p) { return std::fabs(p.y) + std::fabs(p.z); }},
        {"closed polyline", polyline, eLineList, 3, [](const vec3<float>& p) { return std::fabs(p.z); }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<SimpleMesh> mesh = Tessellate(*c.model, 8);
        ASSERT_TRUE(mesh);
        validate(*mesh);
        EXPECT_EQ(mesh->PrimitiveType(), c.type);
        EXPECT_EQ(mesh->PrimitiveCount(), c.primitives);
        forEachPosition(*mesh, [&](const vec3<float>& p) { EXPECT_LT(c.offSurface(p), 1e-4f); });
        const SBox3 modelBox = c.model->ModelBox();
        const Box3 meshBox = mesh->ModelBox();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GE(meshBox.Min()[i], modelBox.Min()[i] - 1e-4);
            EXPECT_LE(meshBox.Max()[i], modelBox.Max()[i] + 1e-4);
        }
    }
}

TEST(Tessellation, DegenerateCurvesGiveNoMesh)
{
    Polyline<float> one;
    one.Points().Add({0, 0, 0});
    EXPECT_FALSE(Tessellate(one));
    Polyline<float> twoClosed;
    twoClosed.Points().Add({0, 0, 0});
    twoClosed.Points().Add({1, 0, 0});
    twoClosed.Closed(true);
    AutoPtr<SimpleMesh> mesh = Tessellate(twoClosed);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->PrimitiveCount(), 1) << "two points close into one segment, not two";
}

TEST(Tessellation, PolylineNodeDrawsItsModelAsEditedInPlace)
{
    AutoPtr<PolylineNode<float>> node(new PolylineNode<float>);
    auto* model = new Polyline<float>;
    node->MathModel(model);
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    node->Draw(device);
    model->Points().Add({0, 0, 0});
    model->Points().Add({1, 0, 0});
    node->Draw(device);
    model->Points().Add({2, 0, 0});
    node->Draw(device);
    EXPECT_EQ(device->Calls(), (std::vector<std::string>{"Draw 2 1 indexed", "Draw 2 2 indexed"}));
}
