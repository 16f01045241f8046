#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/pxCoreUtil.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"
#include "support/SurfaceSnapshot.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using gsk::IMesh;

// A surface whose first UV layer follows its vertex UVs, every UV triangle
// on the surface's one material when it has one.
boost::shared_ptr<gsk::GSurface> MakeSurface(void (*fill)(gsk::VFTriangleMesh&), const char* sMaterial,
                                             bool bWithLayer = true)
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    fill(pSurface->Mesh());
    std::uint32_t nMaterial = IMesh::InvalidID;
    if (sMaterial)
        nMaterial = std::uint32_t(pSurface->GetMaterials(true)->AddMaterial(sMaterial)->GetID());
    if (bWithLayer)
        pSurface->GetUVLayerMesh(0, true)->InitializeFromVertexUVs(pSurface->Mesh(), nMaterial);
    return pSurface;
}

void TwoTriangles(gsk::VFTriangleMesh& m) { meshfix::Grid(m, 1); }

int MaterialIDByName(const gsk::GSurface& surface, const std::string& sName)
{
    for (const auto& pMaterial : surface.GetMaterials()->Materials())
        if (pMaterial->GetName() == sName)
            return pMaterial->GetID();
    return -1;
}

TEST(SurfaceAppendTest, AppendsMeshMaterialsAndLayersAndTheChangeUndoesAndRedoesThemExactly)
{
    auto pTarget = MakeSurface(meshfix::Triangle, "base");
    auto pSource = MakeSurface(TwoTriangles, "skin");
    const meshfix::SurfaceSnapshot before = meshfix::Snapshot(*pTarget);
    const meshfix::SurfaceSnapshot source = meshfix::Snapshot(*pSource);
    auto pChange = boost::make_shared<gsk::SurfaceChange>();
    gsk::IDMap triangleMap;

    px::AppendSurface(*pTarget, *pSource, pChange, true, false, &triangleMap);

    EXPECT_EQ(meshfix::Snapshot(*pSource), source) << "the source is only read";
    const gsk::VFTriangleMesh& mesh = pTarget->Mesh();
    ASSERT_EQ(mesh.GetTriangleCount(), 3u);
    const int nSkin = MaterialIDByName(*pTarget, "skin");
    ASSERT_GE(nSkin, 0);
    EXPECT_NE(nSkin, MaterialIDByName(*pTarget, "base"));
    const gsk::UVLayerMesh& layer = *pTarget->GetUVLayerMesh(0, false);
    for (unsigned t : {0u, 1u}) {
        const unsigned tNew = triangleMap.GetMapping(t);
        ASSERT_TRUE(mesh.IsTriangle(tNew)) << t;
        for (int j = 0; j < 3; ++j) {
            gsk::Vector3f a, b;
            pSource->Mesh().GetTriVertex(t, j, a);
            mesh.GetTriVertex(tNew, j, b);
            EXPECT_EQ(a, b);
        }
        ASSERT_TRUE(layer.IsTriangle(tNew)) << "UV triangle under the surface's new ID";
        EXPECT_EQ(layer.GetTriangleGroup(tNew), std::uint32_t(nSkin)) << "material renumbered";
    }
    const meshfix::SurfaceSnapshot after = meshfix::Snapshot(*pTarget);

    pChange->Apply(*pTarget, false, false);
    EXPECT_EQ(meshfix::Snapshot(*pTarget), before);
    pChange->Apply(*pTarget, true, false);
    EXPECT_EQ(meshfix::Snapshot(*pTarget), after);
}

TEST(SurfaceAppendTest, NonCompactSourceIsAppendedUnderItsCompactedNumbering)
{
    auto pTarget = MakeSurface(meshfix::Triangle, "base");
    auto pSource = boost::make_shared<gsk::GSurface>();
    meshfix::Grid(pSource->Mesh(), 1);
    pSource->Mesh().AppendTriangle(1, 2, 3);
    pSource->GetMaterials(true)->AddMaterial("skin");
    pSource->GetUVLayerMesh(0, true)->InitializeFromVertexUVs(pSource->Mesh(), 0);
    pSource->Mesh().RemoveTriangle(0);
    pSource->GetUVLayerMesh(0, false)->RemoveTriangle(0);
    ASSERT_FALSE(pSource->Mesh().IsCompact());
    gsk::IDMap triangleMap;

    px::AppendSurface(*pTarget, *pSource, boost::shared_ptr<gsk::SurfaceChange>(), true, false, &triangleMap);

    // Source triangles 1 and 2 are 0 and 1 of the compacted copy.
    for (unsigned k : {0u, 1u}) {
        const unsigned tNew = triangleMap.GetMapping(k);
        ASSERT_TRUE(pTarget->Mesh().IsTriangle(tNew)) << k;
        gsk::Vector3f a, b;
        pSource->Mesh().GetTriVertex(k + 1, 0, a);
        pTarget->Mesh().GetTriVertex(tNew, 0, b);
        EXPECT_EQ(a, b) << k;
        EXPECT_TRUE(pTarget->GetUVLayerMesh(0, false)->IsTriangle(tNew)) << "the layer follows the renumbering";
    }
    EXPECT_EQ(pTarget->Mesh().GetTriangleCount(), 3u);
    EXPECT_EQ(pTarget->GetUVLayerMesh(0, false)->GetTriangleCount(), 3u);
}

TEST(SurfaceAppendTest, SourceWithoutMaterialsLeavesItsUVTrianglesWithoutMaterial)
{
    auto pTarget = MakeSurface(meshfix::Triangle, "base");
    auto pSource = MakeSurface(TwoTriangles, nullptr);
    gsk::IDMap triangleMap;
    px::AppendSurface(*pTarget, *pSource, boost::make_shared<gsk::SurfaceChange>(), true, false, &triangleMap);
    EXPECT_EQ(pTarget->GetMaterials()->GetMaterialCount(), 1u);
    const gsk::UVLayerMesh& layer = *pTarget->GetUVLayerMesh(0, false);
    ASSERT_TRUE(layer.IsTriangle(triangleMap.GetMapping(0)));
    EXPECT_EQ(layer.GetTriangleGroup(triangleMap.GetMapping(0)), IMesh::InvalidID);
}

TEST(SurfaceAppendTest, LayerCountMismatchIsReportedAndAppendsNoLayer)
{
    auto pTarget = MakeSurface(meshfix::Triangle, "base", false);
    auto pSource = MakeSurface(TwoTriangles, "skin");
    AssertCapture capture;
    px::AppendSurface(*pTarget, *pSource, boost::make_shared<gsk::SurfaceChange>(), true, false, nullptr);
    EXPECT_TRUE(capture.contains("append.GetNumUVLayers() == surf.GetNumUVLayers()"));
    EXPECT_EQ(pTarget->GetNumUVLayers(), 0u);
    EXPECT_EQ(pTarget->Mesh().GetTriangleCount(), 3u);
    EXPECT_GE(MaterialIDByName(*pTarget, "skin"), 0) << "materials stay appended";
}

TEST(SurfaceAppendTest, WithoutMaterialsAndUVOnlyTheMeshIsAppended)
{
    auto pTarget = MakeSurface(meshfix::Triangle, "base");
    auto pSource = MakeSurface(TwoTriangles, "skin");
    AssertCapture capture;
    px::AppendSurface(*pTarget, *pSource, boost::make_shared<gsk::SurfaceChange>(), false, false, nullptr);
    EXPECT_TRUE(capture.reports.empty());
    EXPECT_EQ(pTarget->Mesh().GetTriangleCount(), 3u);
    EXPECT_EQ(pTarget->GetMaterials()->GetMaterialCount(), 1u);
    EXPECT_EQ(pTarget->GetUVLayerMesh(0, false)->GetTriangleCount(), 1u);
}

} // namespace
