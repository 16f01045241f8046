// Re-baking a surface's material colours onto a patch UV layout: the
// closed-polyline resampling of the boundary, the polygon-weight colour
// blend, the bake into an image of the patch extent, and the region bake
// that attaches its image as a new material.

#include "sculpt/libgeometry/fabrication/PolygonWeights.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/Material.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MaterialUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"
#include "sculpt/libgeometry/mesh_processing/ResampleClosedPolyline.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

using namespace gsk;

namespace {
// A 4 x 4 grid surface whose UV layer 0 is its own x-y layout scaled into
// the unit square, with one material whose image is a single colour.
struct TexturedSurface {
    GSurface surface;
    int nMaterial = -1;

    explicit TexturedSurface(const std::uint8_t rgba[4])
    {
        VFTriangleMesh& m = surface.Mesh();
        meshfix::Grid(m, 4);
        for (unsigned v : m.Vertices()) {
            Vector3f p;
            m.GetVertex(v, p);
            m.SetNormal(v, Vector3f(0, 0, 1));
            m.SetVertexUV(v, Vector2f(p.X() / 4, p.Y() / 4));
        }
        auto image = boost::make_shared<Image>(8u, 8u, 4u);
        for (std::uint32_t y = 0; y < 8; ++y)
            for (std::uint32_t x = 0; x < 8; ++x)
                std::copy(rgba, rgba + 4, image->GetPixel(x, y));
        const MaterialPtr material = surface.GetMaterials(true)->AddMaterial("paint");
        material->SetDiffuseMap(image);
        nMaterial = material->GetID();
        surface.GetUVLayerMesh(0, true)->InitializeFromVertexUVs(m, std::uint32_t(nMaterial));
    }
};

// A patch over the middle of the surface, lifted slightly, with a UV layout
// fUVWidth x 1 (one UV vertex per patch vertex, same IDs).
struct Patch {
    VFTriangleMesh mesh;
    UVLayerMesh uv;
    explicit Patch(float fUVWidth)
    {
        meshfix::Grid(mesh, 2);
        for (unsigned v : mesh.Vertices()) {
            Vector3f p;
            mesh.GetVertex(v, p);
            mesh.SetVertex(v, Vector3f(1 + p.X(), 1 + p.Y(), 0.01f));
            mesh.SetNormal(v, Vector3f(0, 0, 1));
            mesh.SetVertexUV(v, Vector2f(fUVWidth * p.X() / 2, p.Y() / 2));
        }
        uv.InitializeFromVertexUVs(mesh, 0);
    }
};

bool SameColour(const std::uint8_t* a, const std::uint8_t* b)
{
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 1)
            return false;
    return true;
}
} // namespace

TEST(ResampleClosedPolyline, SamplesEachSegmentAtTheUVSpacing)
{
    // A unit UV square; positions are the UVs lifted by 10, normals along z.
    const std::vector<Vector2f> uvs{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vector3f> positions, normals;
    for (const Vector2f& t : uvs) {
        positions.emplace_back(t.X(), t.Y(), 10);
        normals.emplace_back(0, 0, 1);
    }
    struct Case {
        float spacing;
        std::size_t count;
    };
    for (const Case& c : {Case{0.3f, 16}, Case{0.5f, 12}, Case{1.0f, 8}, Case{2.0f, 4}, Case{0.0f, 4}, Case{NAN, 4}}) {
        SCOPED_TRACE(c.spacing);
        std::vector<Vector3f> p, n;
        std::vector<Vector2f> t;
        ResampleClosedPolyline(positions, normals, uvs, c.spacing, p, n, t);
        ASSERT_EQ(t.size(), c.count);
        ASSERT_EQ(p.size(), c.count);
        const std::size_t perSegment = c.count / 4;
        for (std::size_t k = 0; k < perSegment; ++k) {
            EXPECT_NEAR(t[k].X(), float(k) / float(perSegment), 1e-6f) << "fractions k / c of the first segment";
            EXPECT_EQ(p[k], Vector3f(t[k].X(), t[k].Y(), 10));
        }
        EXPECT_EQ(t[perSegment], uvs[1]) << "the next segment starts at its vertex";
    }
    // Lists of unequal length: the shortest decides.
    std::vector<Vector3f> p, n;
    std::vector<Vector2f> t;
    ResampleClosedPolyline(positions, std::vector<Vector3f>(2, Vector3f(0, 0, 1)), uvs, 2.0f, p, n, t);
    EXPECT_EQ(t.size(), 2u);
}

TEST(PolygonWeightsValueInterpUV, BlendsCornerValues)
{
    PolygonWeightsValueInterpUV f;
    EXPECT_EQ(f.Evaluate(0.5f, 0.5f), Color4f(0, 0, 0, 0)) << "empty polygon";
    for (const PolygonWeights<double>::Point& p : {PolygonWeights<double>::Point(0, 0), PolygonWeights<double>::Point(1, 0),
                                                   PolygonWeights<double>::Point(1, 1), PolygonWeights<double>::Point(0, 1)})
        f.m_Weights.AppendPoint(p);
    f.m_vValues = {Color4f(1, 0, 0, 1), Color4f(0, 1, 0, 1), Color4f(0, 0, 1, 1), Color4f(1, 1, 1, 1)};
    const Color4f centre = f.Evaluate(0.5f, 0.5f);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(centre[c], c == 3 ? 1.0f : 0.5f, 1e-5f) << "the mean of the corners at the centre";
    // On a corner the mean value weights fail; the fallback still gives
    // (nearly) that corner's value.
    const Color4f corner = f.Evaluate(1, 0);
    EXPECT_NEAR(corner.g, 1.0f, 1e-3f);
    EXPECT_NEAR(corner.r, 0.0f, 1e-3f);
}

TEST(MaterialPatchBake, PatchTextureSpansThePatchExtentInTheBoundaryColour)
{
    const std::uint8_t red[4] = {200, 20, 10, 255};
    TexturedSurface s(red);
    Patch patch(2.0f); // a layout twice as wide as high
    boost::shared_ptr<Image> slot;
    const std::vector<unsigned> excluded{10, 11};
    s.surface.Octree().Rebuild();
    BakePatchTextureFromBoundary(s.surface, excluded, patch.mesh, patch.uv, slot, nullptr);
    ASSERT_TRUE(slot);
    // 4096 x 1/32 = 128 texels across, 64 up, plus the margin.
    EXPECT_EQ(slot->Width(), 130u);
    EXPECT_EQ(slot->Height(), 66u);
    EXPECT_EQ(slot->Channels(), 4u);
    std::size_t painted = 0;
    for (std::uint32_t y = 0; y < slot->Height(); ++y)
        for (std::uint32_t x = 0; x < slot->Width(); ++x) {
            const std::uint8_t* p = slot->GetPixel(x, y);
            const std::uint8_t background[4] = {0, 0, 0, 255};
            if (SameColour(p, red))
                ++painted;
            else
                EXPECT_TRUE(SameColour(p, background)) << x << ", " << y;
        }
    EXPECT_GT(painted, std::size_t(128 * 64 * 9 / 10)) << "the patch is filled with its boundary colour";
    // The patch's own layout is not changed.
    Vector3f uv;
    patch.uv.GetVertex(8, uv);
    EXPECT_EQ(uv, Vector3f(2, 1, 0));
    // The excluded triangles are found again.
    Vector3f nearest;
    unsigned tID = IMesh::InvalidID;
    Vector3f p[3];
    s.surface.Mesh().GetTriVertices(10, p);
    ASSERT_TRUE(s.surface.Octree().FindNearestTriangle((p[0] + p[1] + p[2]) / 3.0f, nearest, tID));
    EXPECT_EQ(tID, 10u);
}

TEST(MaterialPatchBake, SurfaceWithoutMaterialsLeavesTheSlotAlone)
{
    GSurface surface;
    meshfix::Grid(surface.Mesh(), 4);
    Patch patch(1.0f);
    auto kept = boost::make_shared<Image>(3u, 3u, 4u);
    boost::shared_ptr<Image> slot = kept;
    BakePatchTextureFromBoundary(surface, {}, patch.mesh, patch.uv, slot, nullptr);
    EXPECT_EQ(slot, kept);
    surface.GetMaterials(true);
    BakePatchTextureFromBoundary(surface, {}, patch.mesh, patch.uv, slot, nullptr);
    EXPECT_EQ(slot, kept) << "an empty material set bakes nothing either";
}

TEST(MaterialPatchBake, RegionBakeAttachesItsImageAsANewMaterial)
{
    const std::uint8_t green[4] = {10, 220, 30, 255};
    TexturedSurface s(green);
    s.surface.Octree().Rebuild();
    UVLayerMesh& layer = *s.surface.GetUVLayerMesh(0, false);
    // The middle 2 x 2 cells; its one boundary loop runs around them.
    const std::vector<unsigned> region{10, 11, 12, 13, 18, 19, 20, 21};
    ROIBoundaryLoop loop;
    loop.vLoop = {6, 7, 8, 13, 18, 17, 16, 11};
    const std::size_t materialsBefore = s.surface.GetMaterials()->GetMaterialCount();
    const boost::shared_ptr<Image> image =
        BakeRegionTextureFromBoundary(s.surface, {loop}, s.surface.Mesh(), region, layer);
    ASSERT_TRUE(image);
    EXPECT_GT(s.surface.GetMaterials()->GetMaterialCount(), materialsBefore);
    const std::uint32_t newGroup = layer.GetTriangleGroup(region[0]);
    EXPECT_NE(newGroup, std::uint32_t(s.nMaterial));
    for (unsigned t : region)
        EXPECT_EQ(layer.GetTriangleGroup(t), newGroup);
    Box3f box;
    MeshUtils::GetTrianglesBounds(layer, region, box);
    EXPECT_NEAR(std::max(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]), GetPatchUVExtent(), 1e-6f)
        << "the region's UVs span the patch extent on the new image's tile";
    EXPECT_EQ(layer.GetTriangleGroup(0), std::uint32_t(s.nMaterial)) << "triangles outside keep their material";
}
