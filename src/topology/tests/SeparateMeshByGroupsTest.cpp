#include "topology/PlexarUtility.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

using gsk::Vector2f;
using gsk::Vector3f;
using Morvik::Objects::MaterialGroup;
using Morvik::Topology::PlexarUtility;

namespace {

// Two triangles sharing the edge (1, 2) of a unit quad.
boost::shared_ptr<gsk::GSurface> Quad()
{
    boost::shared_ptr<gsk::GSurface> s(new gsk::GSurface());
    for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)})
        s->Mesh().AppendVertex(p);
    s->Mesh().AppendTriangle(0, 1, 2);
    s->Mesh().AppendTriangle(1, 3, 2);
    return s;
}

const MaterialGroup* Find(const std::vector<MaterialGroup>& groups, unsigned id)
{
    auto it = std::find_if(groups.begin(), groups.end(), [id](const MaterialGroup& g) { return g.materialId == id; });
    return it == groups.end() ? nullptr : &*it;
}

} // namespace

TEST(SeparateMeshByGroups, WithoutUVLayersOneDefaultGroup)
{
    std::vector<MaterialGroup> groups(3);
    PlexarUtility::SeparateMeshByGroups(nullptr, groups, 7);
    EXPECT_EQ(groups.size(), 3u); // untouched

    auto s = Quad();
    s->Mesh().SetTriangleFlags(1, 0x30005u);
    PlexarUtility::SeparateMeshByGroups(s, groups, 7);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].materialId, 7u);
    EXPECT_EQ(groups[0].mesh->positionsSize(), 4u); // the shared corners are shared
    EXPECT_EQ(groups[0].mesh->indicesSize(), 6u);
    EXPECT_EQ(groups[0].mesh->textureCoordsSize(), 0u);
    EXPECT_EQ(groups[0].faceFlags, (std::vector<unsigned>{0, 0x30000u}));
    EXPECT_TRUE(groups[0].uvFaceFlags.empty());
}

TEST(SeparateMeshByGroups, MaterialsSeamsAndDegenerateFaces)
{
    auto s = Quad();
    s->Mesh().AppendVertex(Vector3f(1, 0, 0)); // 4: same place as vertex 1
    s->Mesh().AppendTriangle(1, 4, 3);         // degenerate in position
    gsk::UVLayerMesh* layer = s->GetUVLayerMesh(0, true);
    // Triangle 0 in material 2 with its own UVs; triangle 1 in material 2 but
    // cut open along (1, 2); triangle 2 without UVs goes to the default group.
    layer->InitializeFromUVArray(s->Mesh(), {Vector2f(0, 0), Vector2f(0.5f, 0), Vector2f(0, 0.5f), Vector2f(1, 1),
                                             Vector2f(0.5f, 0)}, 2);
    layer->RemoveTriangle(2);
    const unsigned seam = layer->AppendVertex(Vector3f(0.9f, 0, 0));
    const unsigned* c = layer->GetTriangle(1);
    layer->SetTriangle(1, seam, c[1], c[2]);
    layer->SetTriangleFlags(1, 0xABCD1234u);
    const auto set = s->GetMaterials(true);
    set->InsertMaterial([] {
        gsk::MaterialPtr m(new gsk::Material());
        m->SetID(2);
        m->SetName("textured");
        m->SetDiffuseMapPath(L"t.png");
        return m;
    }());

    std::vector<MaterialGroup> groups;
    PlexarUtility::SeparateMeshByGroups(s, groups, 9);
    ASSERT_EQ(groups.size(), 2u);
    const MaterialGroup* textured = Find(groups, 2);
    ASSERT_NE(textured, nullptr);
    // Corner (1, 0, 0) has two UVs across the seam: five vertices, not four.
    EXPECT_EQ(textured->mesh->positionsSize(), 5u);
    EXPECT_EQ(textured->mesh->textureCoordsSize(), 5u);
    EXPECT_EQ(textured->faceFlags.size(), 2u);
    EXPECT_EQ(textured->uvFaceFlags, (std::vector<unsigned>{0u, 0xABCD0000u}));

    const MaterialGroup* rest = Find(groups, 9);
    ASSERT_NE(rest, nullptr);
    // The degenerate face is dropped and leaves no vertex behind.
    EXPECT_EQ(rest->mesh->indicesSize(), 0u);
    EXPECT_EQ(rest->mesh->positionsSize(), 0u);
    EXPECT_TRUE(rest->faceFlags.empty());
}
