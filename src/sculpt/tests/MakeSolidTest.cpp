// The solid builder: cached results that only a changed setting makes
// stale, a failure that sticks until cleared, and inward offsets.
#include "sculpt/libmeshtools/Operators/MakeSolid.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/SolidTools/PrimitiveShapes.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/SolidChecks.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

boost::shared_ptr<gsk::GSurface> Sphere(float fRadius)
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    px::SphereShape sphere;
    sphere.radius = fRadius;
    sphere.SetSubdivision(32, -1, false);
    sphere.MakeMesh(pSurface->Mesh());
    return pSurface;
}

} // namespace

TEST(MakeSolidTest, ResultIsCachedUntilASettingChanges)
{
    const auto pSource = Sphere(5);
    gsk::MakeSolid builder;
    builder.SetSource(pSource.get());
    builder.SetSolidResolution(24);
    builder.SetMeshResolution(24);
    const auto pFirst = builder.GetResult(nullptr);
    ASSERT_TRUE(pFirst);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(pFirst->Mesh()));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(pFirst->Mesh()));

    // Equal values and a clip box keep the cached result.
    builder.SetSolidResolution(24);
    builder.SetMode(1);
    gsk::MakeSolid::SolidParameters same = builder.GetParameters();
    builder.SetParameters(same);
    builder.SetClipBox(gsk::Box3f());
    EXPECT_TRUE(builder.IsValid());
    EXPECT_EQ(builder.GetResult(nullptr), pFirst);

    builder.SetMeshResolution(16);
    EXPECT_FALSE(builder.IsValid());
}

TEST(MakeSolidTest, FailureSticksUntilCleared)
{
    const auto pSource = Sphere(5);
    gsk::MakeSolid builder;
    builder.SetSource(pSource.get());
    builder.SetSolidResolution(16);
    builder.SetFailed();
    EXPECT_FALSE(builder.Compute(nullptr));
    EXPECT_FALSE(builder.GetResult(nullptr));
    builder.ClearFailed();
    EXPECT_TRUE(builder.Compute(nullptr));

    gsk::MakeSolid noSource;
    EXPECT_FALSE(noSource.Compute(nullptr));
    EXPECT_EQ(noSource.GetGridCellSize(0), 0.0f);
}

TEST(MakeSolidTest, NegativeOffsetInTheDistanceModeShrinksTheSolid)
{
    const auto pSource = Sphere(5);
    gsk::MakeSolid builder;
    builder.SetSource(pSource.get());
    builder.SetMode(2);
    builder.SetSolidResolution(48);
    builder.SetMeshResolution(48);
    builder.SetOffsetDistance(-1.0f);
    const auto pResult = builder.GetResult(nullptr);
    ASSERT_TRUE(pResult);
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(pResult->Mesh()));
    for (unsigned v : pResult->Mesh().Vertices()) {
        Wm4::Vector3<float> p;
        pResult->Mesh().GetVertex(v, p);
        ASSERT_NEAR(p.Length(), 4.0f, 0.25f) << v;
    }
    EXPECT_GT(builder.GetGridCellSize(0), 0.0f);
    EXPECT_GT(builder.GetMeshCellSize(0, 0), 0.0f);
}

TEST(MakeSolidTest, RepairDropsSmallPiecesOnlyWhenAsked)
{
    // A sphere of radius 5 and one of radius 1 far from it: the small one
    // holds 1/26 of the area, below the 5% that counts as a fragment.
    auto pSource = boost::make_shared<gsk::GSurface>();
    for (const auto& [fRadius, fX] : {std::pair{5.0f, 0.0f}, std::pair{1.0f, 12.0f}}) {
        const auto pPart = Sphere(fRadius);
        std::vector<unsigned> vMap(pPart->Mesh().GetMaxVertexID());
        for (unsigned v : pPart->Mesh().Vertices()) {
            Wm4::Vector3<float> p;
            pPart->Mesh().GetVertex(v, p);
            vMap[v] = pSource->Mesh().AppendVertex(p + Wm4::Vector3<float>(fX, 0, 0));
        }
        for (unsigned t : pPart->Mesh().Triangles()) {
            const unsigned* tri = pPart->Mesh().GetTriangle(t);
            pSource->Mesh().AppendTriangle(vMap[tri[0]], vMap[tri[1]], vMap[tri[2]], 0, gsk::IMesh::InvalidID);
        }
    }
    for (bool bRemove : {false, true}) {
        gsk::MakeSolid builder;
        builder.SetSource(pSource.get());
        builder.SetMode(2);
        builder.SetSolidResolution(64);
        builder.SetMeshResolution(64);
        builder.SetRemoveSmallParts(bRemove);
        const auto pResult = builder.GetResult(nullptr);
        ASSERT_TRUE(pResult);
        gsk::Box3f box;
        pResult->Mesh().GetBounds(box);
        EXPECT_EQ(box.Max[0] > 10.0f, !bRemove) << bRemove;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(pResult->Mesh()));
    }
}
