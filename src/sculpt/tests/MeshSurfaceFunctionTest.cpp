// Surface functions: nearest triangle, barycentric blend of vertex values,
// the same triangle of a second mesh, material texels, and ownership of the
// vertex function.
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSurfaceFunction.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"
#include "sculpt/libmeshtools/Operators/VertexColorFunction.h"
#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using gsk::Color4f;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

namespace {

// Answers every query with one triangle, the query point lying on it.
class OneTriangleSpatial : public gsk::IMeshSpatialDS {
public:
    unsigned tID = gsk::IMesh::InvalidID;
    void Clear() override {}
    gsk::Box3f GetBounds() override { return {}; }
    bool FindNearestHitTriangle(const Vector3f&, const Vector3f&, Vector3f&, unsigned&) override { return false; }
    bool FindNearestTriangle(const Vector3f& p, Vector3f& nearest, unsigned& t) override
    {
        nearest = p;
        t = tID;
        return tID != gsk::IMesh::InvalidID;
    }
    void RemoveTriangles(const std::vector<unsigned>&) override {}
    void UpdateTriangles(const std::vector<unsigned>&) override {}
};

// The vertex ID as red; counts its destructions.
class IDAsRed : public gsk::IVertexFunction4<float> {
public:
    explicit IDAsRed(int* pDeaths = nullptr) : m_pDeaths(pDeaths) {}
    ~IDAsRed() override
    {
        if (m_pDeaths)
            ++*m_pDeaths;
    }
    void GetValue(unsigned vID, float* p) const override
    {
        p[0] = float(vID);
        p[1] = 0;
        p[2] = 0;
        p[3] = 1;
    }
    void GetValue(unsigned vID, float& r, float& g, float& b, float& a) const override
    {
        float p[4];
        GetValue(vID, p);
        r = p[0], g = p[1], b = p[2], a = p[3];
    }

private:
    int* m_pDeaths;
};

// Triangle (0, 1, 2) at (0,0,0), (1,0,0), (0,1,0).
struct OneTriangle {
    VFTriangleMesh mesh;
    OneTriangleSpatial spatial;
    OneTriangle()
    {
        meshfix::Triangle(mesh);
        spatial.tID = 0;
    }
    template <typename F>
    Color4f At(F& f, float x, float y)
    {
        f.SetMesh(&mesh, &spatial);
        return f.Evaluate(Vector3f(x, y, 0), Vector3f(0, 0, 1));
    }
};

void ExpectColor(const Color4f& c, float r, float g, float b, float a)
{
    EXPECT_NEAR(c.r, r, 1e-5f);
    EXPECT_NEAR(c.g, g, 1e-5f);
    EXPECT_NEAR(c.b, b, 1e-5f);
    EXPECT_NEAR(c.a, a, 1e-5f);
}

} // namespace

TEST(MeshSurfaceFunction, BaseGivesItsConstantAndNoTriangleGivesZero)
{
    OneTriangle s;
    gsk::MeshSurfaceFunction f;
    ExpectColor(s.At(f, 0.2f, 0.2f), 0.3f, 0.6f, 0.9f, 1.0f);
    s.spatial.tID = gsk::IMesh::InvalidID;
    AssertCapture capture;
    ExpectColor(s.At(f, 0.2f, 0.2f), 0, 0, 0, 0);
    EXPECT_TRUE(capture.contains("] - false"));
}

TEST(MeshSurfaceFunction, VertexValuesBlendByBarycentricWeights)
{
    OneTriangle s;
    gsk::MeshVtxInterpSurfaceFunction f;
    IDAsRed ids;
    f.SetVertexFunction(&ids, false);
    // Red = 0 * w0 + 1 * w1 + 2 * w2 with w1 = x, w2 = y.
    ExpectColor(s.At(f, 0.25f, 0.5f), 1.25f, 0, 0, 1);
    ExpectColor(s.At(f, 1, 0), 1, 0, 0, 1);

    // A second mesh with the same triangle ID over other vertices.
    VFTriangleMesh alt;
    meshfix::addVertices(alt, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    alt.InsertTriangleAtID(0, 3, 4, 5);
    gsk::MeshAltVtxInterpSurfaceFunction a;
    a.SetAltMesh(&alt, &ids);
    ExpectColor(s.At(a, 0.25f, 0.5f), 3 * 0.25f + 4 * 0.25f + 5 * 0.5f, 0, 0, 1);
}

TEST(MeshSurfaceFunction, AnOwnedVertexFunctionDiesWithTheFunctionOnce)
{
    int deaths = 0;
    IDAsRed kept(&deaths);
    {
        gsk::MeshVtxInterpSurfaceFunction f;
        f.SetVertexFunction(&kept, false);
    }
    EXPECT_EQ(deaths, 0);
    {
        gsk::MeshVtxInterpSurfaceFunction f;
        f.SetVertexFunction(new IDAsRed(&deaths), true);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(MeshSurfaceFunction, MaterialTexelsAndTheDefaultColour)
{
    OneTriangle s;
    gsk::UVLayerMesh uv;
    meshfix::addVertices(uv, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    uv.AppendTriangle(0, 1, 2, 7, gsk::IMesh::InvalidID);
    gsk::MaterialSet materials;
    gsk::MaterialPtr textured = materials.AddMaterial("textured");
    textured->SetID(7);
    auto image = boost::make_shared<gsk::Image>(2, 2, 4);
    std::uint8_t* px = image->GetPixel(1, 0); // u >= 0.5, v < 0.5
    px[0] = 255, px[1] = 0, px[2] = 51, px[3] = 255;
    textured->SetDiffuseMap(image);

    gsk::MeshMaterialSurfaceFunction f;
    f.SetUVMesh(&uv, &materials);
    ExpectColor(s.At(f, 0.75f, 0.1f), 1, 0, 0.2f, 1);
    // Coordinates past the image's edge take the edge pixel.
    ExpectColor(s.At(f, 1.0f, 0.0f), 1, 0, 0.2f, 1);

    const struct {
        const char* name;
        std::function<void()> change;
    } defaults[] = {
        {"no material of the group", [&] { textured->SetID(8); }},
        {"material without an image",
         [&] {
             textured->SetID(7);
             textured->SetDiffuseMap(nullptr);
         }},
        {"UV layer lacks the triangle",
         [&] {
             textured->SetDiffuseMap(image);
             uv.RemoveTriangle(0);
         }},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.name);
        d.change();
        ExpectColor(s.At(f, 0.75f, 0.1f), 1, 1, 1, 1);
    }
}
