// Material utilities on a textured unit square: vertex-colour bake, texel
// densities, boundary colour samples and per-component image cut-outs.

#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/Material.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/MaterialUtils.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace gsk;

namespace {
// A 2 x 2 grid over the unit square (vertex (i, j) at (j / 2, i / 2)),
// UVs = (x, y), every triangle in material 0 whose 8 x 8 image is one colour
// except its right half, which is blue.
struct TexturedSquare {
    GSurface surface;
    UVLayerMesh* layer = nullptr;
    MaterialSetPtr materials;
    MaterialPtr material;

    TexturedSquare()
    {
        VFTriangleMesh& m = surface.Mesh();
        meshfix::Grid(m, 2);
        for (unsigned v : m.Vertices()) {
            Vector3f p;
            m.GetVertex(v, p);
            m.SetVertex(v, p * 0.5f);
            m.SetVertexUV(v, Vector2f(p.X() * 0.5f, p.Y() * 0.5f));
        }
        materials = surface.GetMaterials(true);
        materials->SetDefaultMapSize(64);
        material = materials->CreateMaterial("paint");
        auto image = boost::make_shared<Image>(8, 8, 4);
        for (std::uint32_t y = 0; y < 8; ++y)
            for (std::uint32_t x = 0; x < 8; ++x) {
                const std::uint8_t orange[4] = {255, 128, 0, 255}, blue[4] = {0, 0, 255, 255};
                std::copy(x < 4 ? orange : blue, (x < 4 ? orange : blue) + 4, image->GetPixel(x, y));
            }
        material->SetDiffuseMap(image);
        layer = surface.GetUVLayerMesh(0, true);
        layer->InitializeFromVertexUVs(m, std::uint32_t(material->GetID()));
    }
};
} // namespace

TEST(MaterialUtils, BakeToVertexColours)
{
    TexturedSquare s;
    BakeMaterialToVertexColors(*s.layer, *s.materials, s.surface.Mesh());
    const Color4f origin = s.surface.Mesh().GetVertexColor(0);
    EXPECT_FLOAT_EQ(origin.r, 1.0f);
    EXPECT_NEAR(origin.g, 0.50196f, 1e-5);
    EXPECT_FLOAT_EQ(origin.b, 0.0f);
    EXPECT_FLOAT_EQ(origin.a, 1.0f);
    // u = 1 samples the last column (blue) without reading past the image.
    EXPECT_FLOAT_EQ(s.surface.Mesh().GetVertexColor(2).b, 1.0f);
}

TEST(MaterialUtils, TexelDensities)
{
    TexturedSquare s;
    // Eight triangles of UV area 1/8, each over 64 texels.
    EXPECT_NEAR(MeanUVAreaPerTexel(*s.layer, *s.materials), 0.125 / 64, 1e-9);

    // Bottom edge 0-1: half a unit in 3D, four texels.
    EXPECT_FLOAT_EQ(BoundaryTexelsPerLength(s.surface.Mesh(), *s.layer, *s.materials, {0, 1}, false), 8.0f);
    EXPECT_FLOAT_EQ(BoundaryTexelsPerLength(s.surface.Mesh(), *s.layer, *s.materials, {0, 1}, true), 8.0f);
    // An interior edge has two textured triangles: counted twice, same ratio.
    EXPECT_FLOAT_EQ(BoundaryTexelsPerLength(s.surface.Mesh(), *s.layer, *s.materials, {4, 5}, false), 8.0f);

    MaterialSet none;
    EXPECT_EQ(MeanUVAreaPerTexel(*s.layer, none), 1.0f);
    EXPECT_EQ(BoundaryTexelsPerLength(s.surface.Mesh(), *s.layer, none, {0, 1}, false), -1.0f);
}

TEST(MaterialUtils, BoundaryColourSamples)
{
    TexturedSquare s;
    // The square's corners: side 1, perimeter 4.
    const std::vector<unsigned> loop = {0, 2, 8, 6};
    std::vector<BoundaryColorSample> at;
    SampleBoundaryColorsAtVertices(s.surface, loop, at, 0);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[3].fArcLength, 3.0f);
    EXPECT_NEAR(at[0].vColor.g, 0.50196f, 1e-4) << "orange at the origin";
    EXPECT_NEAR(at[1].vColor.b, 1.0f, 1e-4) << "blue at u = 1";
    SampleBoundaryColorsAtVertices(s.surface, loop, at, 1);
    ASSERT_EQ(at.size(), 9u);
    EXPECT_EQ(at.back().fArcLength, 4.0f);

    std::vector<BoundaryColorSample> even;
    SampleBoundaryColorsUniform(s.surface, loop, 0.3f, even, 0);
    EXPECT_EQ(even.size(), 10u);
    SampleBoundaryColorsUniform(s.surface, loop, 0.3f, even, 1);
    EXPECT_EQ(even.size(), 10u + 13u);
    EXPECT_NEAR(even[1].vPosition.X(), 0.3f, 1e-5);
    EXPECT_NEAR(even[1].fArcLength, 0.3f, 1e-6);
}

TEST(MaterialUtils, ComponentsGetTheirOwnCutOuts)
{
    TexturedSquare s;
    // Region: the two triangles of the lower-left cell, and the upper-right
    // cell's, which touch the first only at vertex 4.
    const std::set<unsigned> region = {0, 1, 6, 7};
    std::map<unsigned, Vector3f> before, centreBefore;
    for (unsigned v : s.layer->Vertices())
        s.layer->GetVertex(v, before[v]);
    for (unsigned t : s.layer->Triangles()) {
        const unsigned* v = s.layer->GetTriangle(t);
        centreBefore[t] = (before[v[0]] + before[v[1]] + before[v[2]]) / 3.0f;
    }
    ASSERT_TRUE(SplitMaterialImagesByComponent(*s.layer, *s.materials, region, 0));
    // Two components by edges, both packed into one new atlas material.
    std::set<std::uint32_t> groups;
    for (unsigned t : region)
        groups.insert(s.layer->GetTriangleGroup(t));
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_FALSE(groups.count(std::uint32_t(s.material->GetID())));
    EXPECT_EQ(s.materials->GetMaterialCount(), 2u);
    EXPECT_EQ(s.layer->GetTriangleGroup(2), std::uint32_t(s.material->GetID())) << "outside the region";
    // Triangles outside the region keep their UVs, though they shared
    // corners with the moved components.
    for (unsigned t : {2u, 3u, 4u, 5u})
        for (int k = 0; k < 3; ++k) {
            const unsigned v = s.layer->GetTriangle(t)[k];
            Vector3f now;
            s.layer->GetVertex(v, now);
            EXPECT_TRUE(now == before.at(v)) << "triangle " << t << " vertex " << v << " now " << now.X() << "," << now.Y() << " was " << before.at(v).X() << "," << before.at(v).Y();
        }
    // Each cut-out keeps its texels: a UV maps to the same colour as before.
    for (unsigned t : region) {
        const MaterialPtr placed = s.materials->GetMaterial(int(s.layer->GetTriangleGroup(t)));
        ASSERT_TRUE(placed && placed->DiffuseMap());
        const unsigned* v = s.layer->GetTriangle(t);
        Vector3f a, b, c;
        s.layer->GetVertex(v[0], a);
        s.layer->GetVertex(v[1], b);
        s.layer->GetVertex(v[2], c);
        const Vector3f centre = (a + b + c) / 3.0f;
        const Image& image = *placed->DiffuseMap();
        const std::uint8_t* px = image.GetPixel(std::uint32_t(centre.X() * float(image.Width())),
                                                std::uint32_t(centre.Y() * float(image.Height())));
        const Vector3f old = centreBefore.at(t);
        EXPECT_EQ(px[2], old.X() < 0.5f ? 0 : 255) << "triangle " << t;
    }

    // A region without material changes nothing and succeeds.
    TexturedSquare bare;
    for (unsigned t : bare.layer->Triangles())
        bare.layer->SetTriangleGroup(t, std::uint32_t(Material::InvalidID));
    const std::size_t count = bare.materials->GetMaterialCount();
    ASSERT_TRUE(SplitMaterialImagesByComponent(*bare.layer, *bare.materials, region, 1));
    EXPECT_EQ(bare.materials->GetMaterialCount(), count);

    // Copy into another set: components joined through the shared vertex.
    TexturedSquare copy;
    MaterialSet target;
    target.SetDefaultMapSize(64);
    ASSERT_TRUE(CopyMaterialImagesByComponent(*copy.materials, *copy.layer, target, region, nullptr, 0));
    groups.clear();
    for (unsigned t : region)
        groups.insert(copy.layer->GetTriangleGroup(t));
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_EQ(target.GetMaterialCount(), 1u);
}
