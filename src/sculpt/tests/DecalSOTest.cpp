#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libmeshtools/SceneGraph/DecalSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cfloat>

namespace {

boost::shared_ptr<px::MeshSO> GridObject()
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    meshfix::Grid(pSurface->Mesh(), 6);
    auto pObject = boost::make_shared<px::MeshSO>();
    pObject->SetSurface(pSurface, false, false);
    return pObject;
}

TEST(DecalSOTest, SceneMakesDecalsOnlyOnMeshesAndNeverStoresThem)
{
    auto pScene = boost::make_shared<px::Scene>(boost::weak_ptr<px::MeshToolsContext>());
    auto pMesh = GridObject();
    pScene->AddSceneObject(pMesh, false);
    EXPECT_EQ(pScene->AddDecal(nullptr, false), nullptr);
    auto pDecal = boost::dynamic_pointer_cast<px::DecalSO>(pScene->AddDecal(pMesh, true));
    ASSERT_NE(pDecal, nullptr);
    EXPECT_TRUE(pScene->IsDecal(pDecal));
    EXPECT_TRUE(pScene->IsSelected(pDecal));
    const auto box = pDecal->GetBoundingBox(true);
    EXPECT_EQ(box.Min[0], FLT_MAX);
    px::SurfaceFrame hit;
    EXPECT_FALSE(pDecal->FindRayIntersection(Wm4::Vector3<float>(0, 0, 5), Wm4::Vector3<float>(0, 0, -1), hit));

    auto pArchive = boost::make_shared<px::SceneArchive>();
    pScene->Store(pArchive);
    auto pRestored = boost::make_shared<px::Scene>(boost::weak_ptr<px::MeshToolsContext>());
    ASSERT_TRUE(pRestored->Restore(pArchive, false));
    EXPECT_EQ(pRestored->GetSceneObjectCount(), 1u);
}

TEST(DecalSOTest, SizesAndRotationsAnnounceTheirChanges)
{
    auto pMesh = GridObject();
    auto pDecal = boost::make_shared<px::DecalSO>(pMesh);
    std::vector<unsigned> vFlags;
    pDecal->m_sigChanged.connect([&](boost::shared_ptr<px::SceneObject>, px::SOChangedFlagSet f) {
        vFlags.push_back(f.Bits());
    });
    pDecal->Rotate(0);        // still announced
    pDecal->SetRotation(0);   // the current angle: nothing
    pDecal->Scale(0);         // raised to 0.001
    pDecal->SetSize(0);       // raised to 1e-4
    pDecal->SetSize(1e-4f);   // unchanged: nothing
    EXPECT_EQ(vFlags, std::vector<unsigned>({0x10000u, 0x10000u, 0x10000u}));
}

TEST(DecalSOTest, UVsAreWrittenIntoTheTargetsFirstSet)
{
    auto pMesh = GridObject();
    auto pDecal = boost::make_shared<px::DecalSO>(pMesh);
    pDecal->SetPosition(Wm4::Vector3<float>(3, 3, 0));
    const gsk::IMesh::UVSet& uvs = pDecal->GetUVSet();
    EXPECT_GT(uvs.count(), 0u);
    gsk::Vector2f vUV;
    EXPECT_TRUE(pMesh->GetSurface()->Mesh().GetUV(24, 0, vUV)); // the vertex at (3, 3)
    EXPECT_NEAR(vUV[0], 0.0f, 1e-3f);
    EXPECT_NEAR(vUV[1], 0.0f, 1e-3f);
}

} // namespace
