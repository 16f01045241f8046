#include "sculpt/libgeometry/mesh/FaceGroupChange.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/FaceGroupGenerator.h"

#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

// A 2 x 2 quad grid whose upper row of quads is folded up by 90 degrees.
gsk::VFTriangleMesh* FoldedGrid()
{
    auto* pMesh = new gsk::VFTriangleMesh();
    meshfix::Grid(*pMesh, 2);
    for (unsigned j = 0; j <= 2; ++j)
        pMesh->SetVertex(6 + j, gsk::Vector3f(float(j), 1, 1));
    return pMesh;
}

TEST(FaceGroupGeneratorTest, OpeningAngleSplitsAtTheFold)
{
    gsk::GSurface surface(FoldedGrid(), nullptr, true);
    gsk::FaceGroupGenerator generator;
    generator.SetSurface(&surface);
    generator.SetMode(gsk::FaceGroupGenerator::OpeningAngleMode);
    generator.SetAngle(30);
    ASSERT_TRUE(generator.Compute());
    ASSERT_EQ(generator.GetGroups().size(), 2u);
    EXPECT_EQ(generator.GetGroups()[0]->vTriangles.size(), 4u);
    EXPECT_EQ(generator.GetGroups()[0]->vTriangles.front(), 0u) << "seeded at the smallest ID";

    // At 90 degrees perpendicular neighbours join too.
    generator.SetAngle(120);
    EXPECT_EQ(generator.GetAngle(), 90.0f);
    ASSERT_TRUE(generator.Compute());
    EXPECT_EQ(generator.GetGroups().size(), 1u);

    // Regenerating reuses the earlier IDs first.
    const std::uint32_t nFirst = generator.GetGroups()[0]->nGroupID;
    generator.SetAngle(30);
    ASSERT_TRUE(generator.Compute());
    EXPECT_EQ(generator.GetGroups()[0]->nGroupID, nFirst);

    gsk::FaceGroupChange change;
    ASSERT_TRUE(generator.ApplyGroups(change));
    change.Apply(surface.Mesh(), true);
    EXPECT_EQ(surface.Mesh().GetTriangleGroup(0), generator.GetGroups()[0]->nGroupID);
    EXPECT_EQ(surface.Mesh().GetTriangleGroup(7), generator.GetGroups()[1]->nGroupID);
}

TEST(FaceGroupGeneratorTest, EdgeLengthModeNeverCrossesSteepFoldsAndAbsorbsSmallGroups)
{
    gsk::GSurface surface(FoldedGrid(), nullptr, true);
    gsk::FaceGroupGenerator generator;
    generator.SetSurface(&surface);
    generator.SetMode(0);
    generator.SetAngle(90);
    generator.SetRatio(0.5f);
    ASSERT_TRUE(generator.Compute());
    // Two regions of four triangles, each large enough to stay.
    std::size_t nNonEmpty = 0;
    for (const auto& pGroup : generator.GetGroups())
        nNonEmpty += !pGroup->vTriangles.empty();
    EXPECT_EQ(nNonEmpty, 2u);

    gsk::GSurface empty(new gsk::VFTriangleMesh(), nullptr, true);
    gsk::FaceGroupGenerator none;
    none.SetSurface(&empty);
    gsk::FaceGroupChange change;
    EXPECT_FALSE(none.ApplyGroups(change));
}

} // namespace
