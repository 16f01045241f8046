#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SceneGraph/SceneHistoryNodes.h"
#include "sculpt/libmeshtools/SceneGraph/SemanticDB.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using px::FlagSet;
using px::MeshSO;
using px::Scene;
using px::SceneObject;

boost::shared_ptr<Scene> NewScene() { return boost::make_shared<Scene>(boost::weak_ptr<px::MeshToolsContext>()); }

// A closed tetrahedron scaled by s and moved by d.
boost::shared_ptr<MeshSO> Tetra(float s = 1, float dx = 0)
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    meshfix::Tetrahedron(pSurface->Mesh());
    for (unsigned v = 0; v < 4; ++v) {
        gsk::Vector3f p;
        pSurface->Mesh().GetVertex(v, p);
        pSurface->Mesh().SetVertex(v, p * s + gsk::Vector3f(dx, 0, 0));
    }
    auto pObject = boost::make_shared<MeshSO>();
    pObject->SetSurface(pSurface, false, false);
    return pObject;
}

struct Heard : Scene::IListener {
    std::vector<std::pair<boost::shared_ptr<SceneObject>, unsigned>> changes;
    int nCleared = 0;
    void OnSceneCleared() override { ++nCleared; }
    void OnSceneChanged(boost::shared_ptr<SceneObject> p, const FlagSet& flags) override
    {
        changes.emplace_back(p, flags.Bits());
    }
};

TEST(SceneTest, AddingAndRemovingNotifyWithTheirFlags)
{
    auto pScene = NewScene();
    Heard heard;
    pScene->AddListener(&heard);
    auto a = Tetra(), b = Tetra();
    pScene->AddSceneObject(a, false);
    pScene->AddSceneObject(b, true);
    const std::string sID = std::to_string(a->GetID());
    EXPECT_EQ(a->GetName(), u"MeshSO" + std::u16string(sID.begin(), sID.end()));
    EXPECT_EQ(a->GetScene(), pScene);
    EXPECT_TRUE(pScene->IsSelected(b));

    pScene->RemoveSceneObject(b);
    pScene->RemoveSceneObject(b); // no longer a member: silent
    ASSERT_EQ(heard.changes.size(), 3u);
    EXPECT_EQ(heard.changes[0].second, 20u);
    EXPECT_EQ(heard.changes[1].second, 4u);
    EXPECT_EQ(heard.changes[2].second, 8u);
    EXPECT_FALSE(pScene->IsSelected(b));
    EXPECT_EQ(b->GetScene(), nullptr);
    EXPECT_EQ(pScene->GetSceneObjectCount(), 1u);
}

TEST(SceneTest, RemovalRequestAndSignalsFollowMembershipOnly)
{
    auto pScene = NewScene();
    auto a = Tetra();
    int nModified = 0, nRemoved = 0;
    pScene->m_sigSceneObjectModified.connect([&](boost::shared_ptr<SceneObject>, const FlagSet&) { ++nModified; });
    a->m_sigRemoved.connect([&](boost::shared_ptr<SceneObject>) { ++nRemoved; });
    pScene->AddSceneObject(a, false);
    a->RequestRemoval();
    EXPECT_EQ(nModified, 1);
    EXPECT_EQ(nRemoved, 1);
    EXPECT_EQ(pScene->GetSceneObjectCount(), 0u);
    a->RequestRemoval(); // detached: the scene no longer hears it
    EXPECT_EQ(nModified, 1);
}

TEST(SceneTest, MembersThatOutliveTheirSceneNeverCallIntoIt)
{
    auto a = Tetra();
    {
        auto pScene = NewScene();
        pScene->AddSceneObject(a, false);
    }
    // The dead scene's slots are gone; these must not touch freed memory.
    a->NotifyChanged(px::SOChangedFlagSet(px::SOChangedFlagSet::SO_REMOVE_REQUESTED));
    a->m_sigHistoryNode(nullptr);
    EXPECT_EQ(a->m_sigChanged.num_slots(), 0u);
    EXPECT_EQ(a->GetScene(), nullptr);
}

TEST(SceneTest, NamesAreFoundRenamedAndMadeUnique)
{
    auto pScene = NewScene();
    auto a = Tetra(), b = Tetra(), c = Tetra();
    for (const auto& p : {a, b, c})
        pScene->AddSceneObject(p, false);
    EXPECT_TRUE(pScene->SetSceneObjectName(a, u"Box", true));
    EXPECT_TRUE(pScene->SetSceneObjectName(b, u"Box (1)", true));
    EXPECT_FALSE(pScene->SetSceneObjectName(c, u"Box", true));
    EXPECT_TRUE(pScene->SetSceneObjectName(c, u"Box", false));
    EXPECT_FALSE(pScene->SetSceneObjectName(Tetra(), u"X", false));
    EXPECT_EQ(pScene->MakeUniqueName(u"Box"), u"Box (2)");
    EXPECT_EQ(pScene->MakeUniqueName(u"Cone"), u"Cone");
    EXPECT_EQ(pScene->FindSceneObjectByName(u"Box"), a);
    std::vector<boost::shared_ptr<SceneObject>> vFound;
    pScene->FindSceneObjectsByNamePart(u"ox (", vFound);
    EXPECT_EQ(vFound, std::vector<boost::shared_ptr<SceneObject>>({b}));
    EXPECT_EQ(pScene->FindSceneObjectByUUID(c->GetUUID()), c);
    EXPECT_EQ(pScene->FindSceneObjectByID(b->GetID()), b);
}

TEST(SceneTest, SelectionAndProjectionTarget)
{
    auto pScene = NewScene();
    auto a = Tetra(), b = Tetra(), c = Tetra();
    for (const auto& p : {a, b, c})
        pScene->AddSceneObject(p, false);
    int nSignals = 0;
    pScene->m_sigSelectionChanged.connect([&] { ++nSignals; });

    pScene->SelectAll();
    pScene->Select(b, false, true);
    EXPECT_EQ(pScene->GetSelection(), std::vector<boost::shared_ptr<SceneObject>>({b}));
    pScene->Select(b, true, false);
    EXPECT_FALSE(pScene->HasSelection());
    pScene->ClearSelection(); // empty, still signalled
    EXPECT_EQ(nSignals, 4);

    pScene->Select(a, false, false);
    pScene->SetProjectionTarget(a);
    EXPECT_FALSE(pScene->IsSelected(a));
    pScene->Select(a, false, false);
    EXPECT_FALSE(pScene->IsSelected(a));
    pScene->RemoveSceneObject(a);
    EXPECT_EQ(pScene->GetProjectionTarget(), a);
}

TEST(SceneTest, ToggleSelectedVisibilityFollowsTheMajority)
{
    struct Case {
        std::vector<bool> visible;
        bool bExpected;
    };
    for (const Case& c : std::vector<Case>{{{true, false}, true}, {{true, true}, false}, {{false, false}, true}}) {
        auto pScene = NewScene();
        std::vector<boost::shared_ptr<MeshSO>> vObjects;
        for (bool bVisible : c.visible) {
            vObjects.push_back(Tetra());
            pScene->AddSceneObject(vObjects.back(), true);
            vObjects.back()->SetVisible(bVisible);
        }
        pScene->ToggleSelectedVisibility();
        for (const auto& p : vObjects)
            EXPECT_EQ(p->IsVisible(), c.bExpected);
    }
}

TEST(SceneTest, RayQueriesSkipHiddenObjectsAndTheTargetAndSortByDistance)
{
    auto pScene = NewScene();
    auto nearObject = Tetra(1, 0), farObject = Tetra(1, 0), hidden = Tetra(1, 0);
    for (unsigned v = 0; v < 4; ++v) {
        gsk::Vector3f p;
        farObject->GetSurface()->Mesh().GetVertex(v, p);
        farObject->GetSurface()->Mesh().SetVertex(v, p - gsk::Vector3f(0, 0, 5));
    }
    farObject->NotifyGeometryModified(false);
    for (const auto& p : {farObject, nearObject, hidden})
        pScene->AddSceneObject(p, false);
    hidden->SetVisible(false);

    const Wm4::Vector3<float> vOrigin(0.2f, 0.2f, 10), vDown(0, 0, -1);
    std::vector<px::SceneRayHit> vHits;
    ASSERT_TRUE(pScene->FindRayHits(vOrigin, vDown, vHits));
    ASSERT_EQ(vHits.size(), 2u);
    EXPECT_EQ(vHits[0].pObject, nearObject);
    px::SurfaceFrame hit;
    EXPECT_EQ(pScene->FindNearestRayHit(vOrigin, vDown, hit), nearObject);
    pScene->SetProjectionTarget(nearObject);
    EXPECT_EQ(pScene->FindNearestRayHit(vOrigin, vDown, hit), farObject);
    Scene::ObjectFilter none = [](const boost::shared_ptr<SceneObject>&) { return false; };
    EXPECT_EQ(pScene->FindNearestRayHit(vOrigin, vDown, hit, &none), nullptr);
}

TEST(SceneTest, GridIncrementFromExtent)
{
    const std::vector<std::pair<double, double>> cases = {{100, 10}, {20, 4},   {2000, 250}, {1, 0.1},
                                                          {0.3, 0.04}, {0, 1.0}, {7.9, 1.0},  {8, 1.0}};
    for (const auto& [dExtent, dIncrement] : cases)
        EXPECT_DOUBLE_EQ(Scene::ComputeWorldUnitIncrement(dExtent), dIncrement) << dExtent;

    // The first object of an empty scene picks the increment (ratio above 2).
    auto pScene = NewScene();
    pScene->AddSceneObject(Tetra(20), false);
    EXPECT_DOUBLE_EQ(pScene->GetWorldUnitIncrement(), 4.0);
}

TEST(SceneTest, UnitsRescaleAroundTheImageOfTheOrigin)
{
    auto pScene = NewScene();
    int nSignals = 0;
    pScene->m_sigTransformChanged.connect([&] { ++nSignals; });
    gsk::MeshFileTransform moved;
    moved.vTranslation = {1, 2, 3};
    pScene->SetSceneTransform(moved);
    pScene->SetWorldUnits(3, true); // already millimeters
    pScene->SetWorldUnits(1, true);
    EXPECT_EQ(nSignals, 2);
    EXPECT_DOUBLE_EQ(pScene->GetSceneTransform().vScale[0], 10.0);
    const auto origin = pScene->GetSceneTransform().TransformPoint({0, 0, 0});
    EXPECT_DOUBLE_EQ(origin[2], 3.0);
    EXPECT_DOUBLE_EQ(pScene->GetSceneScale(), 10.0);

    AssertCapture capture;
    gsk::MeshFileTransform squashed;
    squashed.vScale = {1, 2, 1};
    pScene->SetSceneTransform(squashed);
    EXPECT_TRUE(capture.contains("Wml::Mathd::EPSILON"));
    EXPECT_EQ(pScene->GetSceneTransform().vScale[1], 2.0);
}

TEST(SceneTest, ClearDetachesEveryMemberAndTellsListenersOnce)
{
    auto pScene = NewScene();
    auto a = Tetra(), b = Tetra();
    pScene->AddSceneObject(a, true);
    pScene->AddSceneObject(b, false);
    const auto pOldDB = pScene->GetSemanticDB();
    Heard heard;
    pScene->AddListener(&heard);
    pScene->Clear();
    EXPECT_EQ(heard.nCleared, 1);
    EXPECT_TRUE(heard.changes.empty());
    EXPECT_EQ(pScene->GetSceneObjectCount(), 0u);
    EXPECT_EQ(a->GetScene(), nullptr);
    EXPECT_NE(pScene->GetSemanticDB(), pOldDB);
}

// ---- history nodes replayed on the scene ------------------------------------

TEST(SceneTest, ExistenceAndSelectionNodesUndoAndRedo)
{
    auto pScene = NewScene();
    auto a = Tetra(), b = Tetra();
    pScene->AddSceneObject(a, false);
    pScene->AddSceneObject(b, true);
    pScene->SetSceneObjectName(b, u"Kept", true);

    auto pAdded = boost::make_shared<SOExistenceChangedNode>();
    pAdded->m_pObject = b;
    pAdded->m_bAdded = true;
    EXPECT_EQ(pAdded->GetName(), "[Scene - Existence Changed - Added]");
    EXPECT_EQ(pAdded->GetMemorySize(), 0u);
    pScene->UndoHistoryNode(pAdded);
    EXPECT_EQ(pScene->FindSceneObjectByID(b->GetID()), nullptr);
    pScene->RedoHistoryNode(pAdded);
    EXPECT_EQ(pScene->FindSceneObjectByID(b->GetID()), b);
    EXPECT_EQ(b->GetName(), u"Kept");

    auto pRemoved = boost::make_shared<SOExistenceChangedNode>();
    pRemoved->m_pObject = b;
    EXPECT_EQ(pRemoved->GetMemorySize(), b->GetSurface()->GetMemoryUsage());

    auto pSelection = boost::make_shared<SOSelectionChangedNode>();
    pSelection->m_vSelected = {a};
    pSelection->m_vDeselected = {b};
    pScene->Select(a, false, true); // a selected, b deselected
    pScene->UndoHistoryNode(pSelection);
    EXPECT_EQ(pScene->GetSelection(), std::vector<boost::shared_ptr<SceneObject>>({b}));
    pScene->RedoHistoryNode(pSelection);
    EXPECT_EQ(pScene->GetSelection(), std::vector<boost::shared_ptr<SceneObject>>({a}));
}

TEST(SceneTest, NameTargetAndTransformNodesUndoAndRedo)
{
    auto pScene = NewScene();
    auto a = Tetra(), b = Tetra();
    pScene->AddSceneObject(a, false);
    pScene->AddSceneObject(b, false);

    auto pName = boost::make_shared<SceneObjectNameChangedNode>();
    pName->m_nObjectID = a->GetID();
    pName->m_sOldName = u"Old";
    pName->m_sNewName = u"New";
    pScene->RedoHistoryNode(pName);
    EXPECT_EQ(a->GetName(), u"New");
    pScene->SetSceneObjectName(b, u"Old", true);
    pScene->UndoHistoryNode(pName); // another member bears the name: kept
    EXPECT_EQ(a->GetName(), u"New");

    auto pTarget = boost::make_shared<ProjectionTargetChangedNode>();
    pTarget->m_pNewTarget = a;
    pScene->RedoHistoryNode(pTarget);
    EXPECT_EQ(pScene->GetProjectionTarget(), a);
    pScene->UndoHistoryNode(pTarget);
    EXPECT_EQ(pScene->GetProjectionTarget(), nullptr);

    auto pTransform = boost::make_shared<SceneTransformChangedNode>();
    pTransform->m_newTransform.vTranslation = {5, 0, 0};
    pScene->RedoHistoryNode(pTransform);
    EXPECT_EQ(pScene->GetSceneTransform().vTranslation[0], 5.0);
    pScene->UndoHistoryNode(pTransform);
    EXPECT_EQ(pScene->GetSceneTransform().vTranslation[0], 0.0);
}

// ---- archive ------------------------------------------------------------------

boost::shared_ptr<px::SceneArchive> Stored(Scene& scene)
{
    auto pArchive = boost::make_shared<px::SceneArchive>();
    scene.Store(pArchive);
    return pArchive;
}

TEST(SceneTest, ArchiveRoundTripKeepsObjectsNamesUnitsAndTagTable)
{
    auto pScene = NewScene();
    auto small = Tetra(1), large = Tetra(3, 10);
    pScene->AddSceneObject(small, false);
    pScene->AddSceneObject(large, false);
    pScene->SetSceneObjectName(large, u"Big \u00e9", true);
    pScene->SetWorldUnits(2, false);
    auto empty = boost::make_shared<MeshSO>();
    empty->SetSurface(boost::make_shared<gsk::GSurface>(), true, false);
    pScene->AddSceneObject(empty, false); // no vertices: not stored
    pScene->GetSemanticDB()->GetTagID("SUPPORT_GEOMETRY");
    pScene->GetSemanticDB()->GetTagID("OTHER");
    auto pArchive = Stored(*pScene);

    auto pRestored = NewScene();
    Heard heard;
    pRestored->AddListener(&heard);
    ASSERT_TRUE(pRestored->Restore(pArchive, false));
    ASSERT_EQ(pRestored->GetSceneObjectCount(), 2u);
    auto pBig = boost::dynamic_pointer_cast<MeshSO>(pRestored->FindSceneObjectByID(large->GetID()));
    ASSERT_NE(pBig, nullptr);
    EXPECT_EQ(pBig->GetName(), u"Big \u00e9");
    EXPECT_EQ(pBig->GetUUID(), large->GetUUID());
    EXPECT_EQ(pBig->GetSurface()->Mesh().GetTriangleCount(), 4u);
    EXPECT_EQ(pRestored->GetSelection(), std::vector<boost::shared_ptr<SceneObject>>({pBig}));
    EXPECT_EQ(pRestored->GetWorldUnits(), 2);
    bool bExisted = false;
    EXPECT_EQ(pRestored->GetSemanticDB()->GetTagID("OTHER", &bExisted), 2);
    EXPECT_TRUE(bExisted);
    ASSERT_FALSE(heard.changes.empty());
    EXPECT_EQ(heard.changes.back().first, nullptr);
    EXPECT_EQ(heard.changes.back().second, 16u);
}

TEST(SceneTest, AppendGivesFreshIdentitiesEachTime)
{
    auto pSource = NewScene();
    auto a = Tetra();
    pSource->AddSceneObject(a, false);
    auto pArchive = Stored(*pSource);

    auto pTarget = NewScene();
    ASSERT_TRUE(pTarget->Append(pArchive));
    ASSERT_TRUE(pTarget->Append(pArchive));
    ASSERT_EQ(pTarget->GetSceneObjectCount(), 2u);
    const auto& v = pTarget->GetSceneObjects();
    EXPECT_NE(v[0]->GetID(), v[1]->GetID());
    EXPECT_NE(v[0]->GetUUID(), v[1]->GetUUID());
    EXPECT_NE(v[0]->GetID(), a->GetID());
    EXPECT_NE(v[0]->GetUUID(), a->GetUUID());
    EXPECT_FALSE(pTarget->HasSelection());
}

TEST(SceneTest, ArchiveWithoutSceneObjectsIsRefused)
{
    auto pScene = NewScene();
    auto pArchive = boost::make_shared<px::SceneArchive>();
    EXPECT_FALSE(pScene->Restore(pArchive, false));
    EXPECT_FALSE(pScene->Append(pArchive));
    EXPECT_EQ(pScene->GetSceneObjectCount(), 0u);
}

TEST(SceneTest, DamagedSemanticBlockIsRefusedWhole)
{
    auto pScene = NewScene();
    pScene->AddSceneObject(Tetra(), false);
    pScene->GetSemanticDB()->GetTagID("A");
    pScene->GetSemanticDB()->GetTagID("B");
    gsk::BinarySerializer bytes;
    pScene->GetSemanticDB()->Store(bytes);
    const std::vector<std::uint8_t> vGood = bytes.Buffer();

    // Every cut of the block, and a tag count far beyond the bytes present,
    // leave a fresh database untouched.
    std::vector<std::vector<std::uint8_t>> vDamaged;
    for (std::size_t n = 0; n < vGood.size(); ++n)
        vDamaged.emplace_back(vGood.begin(), vGood.begin() + std::ptrdiff_t(n));
    std::vector<std::uint8_t> vHugeCount = vGood;
    const std::size_t nCountAt = 4 + 6 + 4 + 17 + 4; // after "PXSDB", the version and the next tag ID
    vHugeCount[nCountAt + 3] = 0x7F;
    vDamaged.push_back(vHugeCount);
    for (const auto& vBytes : vDamaged) {
        px::SemanticDB db(pScene.get());
        gsk::BinarySerializer damaged(vBytes);
        EXPECT_FALSE(db.Restore(damaged)) << vBytes.size();
        bool bExisted = true;
        EXPECT_EQ(db.GetTagID("A", &bExisted), 1);
        EXPECT_FALSE(bExisted);
    }
    px::SemanticDB db(pScene.get());
    gsk::BinarySerializer good(vGood);
    EXPECT_TRUE(db.Restore(good));
    EXPECT_EQ(db.GetTagID("B"), 2);
    EXPECT_EQ(db.GetTagID("C"), 3);
}

} // namespace
