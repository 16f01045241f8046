#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/NonManifoldMeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/PivotSO.h"
#include "sculpt/libmeshtools/SceneGraph/SOFactory.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using px::PivotSO;

boost::shared_ptr<px::MeshSO> Tetra()
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    meshfix::Tetrahedron(pSurface->Mesh());
    auto pObject = boost::make_shared<px::MeshSO>();
    pObject->SetSurface(pSurface, false, false);
    return pObject;
}

// A scene without an action history: objects record, and the records are
// caught from each object's history signal.
struct Fixture {
    boost::shared_ptr<px::Scene> pScene = boost::make_shared<px::Scene>(boost::weak_ptr<px::MeshToolsContext>());
    std::vector<boost::shared_ptr<px::SOHistoryNode>> nodes;

    template <typename T>
    boost::shared_ptr<T> Add(boost::shared_ptr<T> pObject)
    {
        pScene->AddSceneObject(pObject, false);
        pObject->m_sigHistoryNode.connect([this](boost::shared_ptr<px::SOHistoryNode> p) { nodes.push_back(p); });
        return pObject;
    }
    std::vector<std::pair<int, int>> ParentChanges() const
    {
        std::vector<std::pair<int, int>> v;
        for (const auto& p : nodes)
            if (auto q = boost::dynamic_pointer_cast<px::PivotSOParentChangedNode>(p))
                v.emplace_back(q->m_nParentBefore, q->m_nParentAfter);
        return v;
    }
};

TEST(PivotSOTest, NewPivotIsASmallSphereAtTheOrigin)
{
    PivotSO pivot;
    const auto box = pivot.GetBoundingBox(true);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(box.Min[k], -0.05f);
        EXPECT_FLOAT_EQ(box.Max[k], 0.05f);
    }
    EXPECT_EQ(pivot.m_pParentSO, nullptr);
    EXPECT_FALSE(pivot.SupportsTransform());
}

TEST(PivotSOTest, RaysHitTheNearSideFromOutsideAndTheFarSideFromInside)
{
    PivotSO pivot;
    pivot.SetRadius(1);
    px::SurfaceFrame hit;
    ASSERT_TRUE(pivot.FindRayIntersection(Wm4::Vector3<float>(0, 0, 5), Wm4::Vector3<float>(0, 0, -1), hit));
    EXPECT_NEAR(hit.frame.Origin[2], 1.0f, 1e-5f);
    ASSERT_TRUE(pivot.FindRayIntersection(Wm4::Vector3<float>(0, 0, 0), Wm4::Vector3<float>(0, 0, -1), hit));
    EXPECT_NEAR(hit.frame.Origin[2], -1.0f, 1e-5f);
    EXPECT_FALSE(pivot.FindRayIntersection(Wm4::Vector3<float>(3, 0, 5), Wm4::Vector3<float>(0, 0, -1), hit));
}

TEST(PivotSOTest, ParentChangesRecordAndReplayWithoutRecording)
{
    Fixture f;
    auto a = f.Add(Tetra()), b = f.Add(Tetra());
    auto pivot = f.Add(boost::make_shared<PivotSO>());
    pivot->SetParent(a);
    pivot->SetParent(b);
    const int nA = int(a->GetID()), nB = int(b->GetID());
    EXPECT_EQ(f.ParentChanges(), (std::vector<std::pair<int, int>>{{-1, nA}, {nA, -1}, {-1, nB}}));

    auto pFirst = f.nodes.front();
    f.pScene->UndoHistoryNode(pFirst); // scene without history: replays, and records as usual
    EXPECT_EQ(pivot->m_pParentSO, nullptr);
    f.pScene->RedoHistoryNode(pFirst);
    EXPECT_EQ(pivot->m_pParentSO, a);
    pivot->ClearParent();
}

TEST(PivotSOTest, FollowsItsParentAndLetsGoWhenItLeaves)
{
    Fixture f;
    auto a = f.Add(Tetra());
    auto pivot = f.Add(boost::make_shared<PivotSO>());
    pivot->SetParent(a);
    gsk::MeshFileTransform shift;
    shift.vTranslation = {2, 0, 0};
    auto pTransform = boost::make_shared<gsk::MeshTransform>();
    pTransform->SetTransform(shift);
    a->ApplyTransform(pTransform);
    EXPECT_EQ(pivot->GetLocalFrame().Origin, Wm4::Vector3<float>(2, 0, 0));

    f.pScene->RemoveSceneObject(a);
    EXPECT_EQ(pivot->m_pParentSO, nullptr);
    a->ApplyTransform(pTransform); // no longer followed
    EXPECT_EQ(pivot->GetLocalFrame().Origin, Wm4::Vector3<float>(2, 0, 0));
}

TEST(PivotSOTest, PivotDestroyedWhileLinkedIsNeverReachedByItsParent)
{
    auto a = Tetra();
    {
        auto pivot = boost::make_shared<PivotSO>();
        pivot->SetParent(a);
        AssertCapture capture;
        pivot.reset();
        EXPECT_TRUE(capture.contains("m_pParentSO == NULL"));
    }
    EXPECT_EQ(a->m_sigTransformed.num_slots(), 0u);
    EXPECT_EQ(a->m_sigRemoved.num_slots(), 0u);
}

TEST(PivotSOTest, ArchiveKeepsTheParentLinkThroughRestoreAndAppend)
{
    Fixture f;
    auto a = f.Add(Tetra());
    auto pivot = f.Add(boost::make_shared<PivotSO>());
    px::Frame3f frame;
    frame.Origin = Wm4::Vector3<float>(1, 2, 3);
    pivot->InitFrame(frame);
    pivot->SetParent(a);
    auto pArchive = boost::make_shared<px::SceneArchive>();
    f.pScene->Store(pArchive);
    pivot->ClearParent();

    for (bool bAppend : {false, true}) {
        auto pScene = boost::make_shared<px::Scene>(boost::weak_ptr<px::MeshToolsContext>());
        ASSERT_TRUE(bAppend ? pScene->Append(pArchive) : pScene->Restore(pArchive, false));
        boost::shared_ptr<PivotSO> pRestored;
        boost::shared_ptr<px::SceneObject> pMesh;
        for (const auto& p : pScene->GetSceneObjects()) {
            if (auto q = boost::dynamic_pointer_cast<PivotSO>(p))
                pRestored = q;
            else
                pMesh = p;
        }
        ASSERT_NE(pRestored, nullptr);
        EXPECT_EQ(pRestored->m_pParentSO, pMesh) << bAppend;
        EXPECT_EQ(pRestored->GetLocalFrame().Origin, frame.Origin);
        pRestored->ClearParent();
    }
}

TEST(PivotSOTest, FactoryMakesKnownClassesOnly)
{
    px::SOFactory factory;
    for (const char* sName : {"MeshSO", "PivotSO", "NonManifoldMeshSO"}) {
        auto p = factory.Make(sName);
        ASSERT_NE(p, nullptr) << sName;
        EXPECT_EQ(p->GetClassName(), sName);
    }
    for (const char* sName : {"meshso", "MeshSO ", "DecalSO", "", "SceneObject"})
        EXPECT_EQ(factory.Make(sName), nullptr) << sName;
}

TEST(PivotSOTest, NonManifoldCloneKeepsItsClassAndSplitsBoundaryVertices)
{
    auto pSource = boost::make_shared<px::NonManifoldMeshSO>();
    auto pSurface = boost::make_shared<gsk::GSurface>();
    meshfix::BowTie(pSurface->Mesh());
    pSource->SetSurface(pSurface, true, false);
    pSource->SetFilename("bow.stl");
    auto pClone = pSource->Clone();
    EXPECT_EQ(pClone->GetClassName(), "NonManifoldMeshSO");
    auto pMesh = boost::dynamic_pointer_cast<px::MeshSO>(pClone);
    EXPECT_EQ(pMesh->GetFilename(), "bow.stl");
    EXPECT_EQ(pMesh->GetSurface()->Mesh().GetVertexCount(), pSurface->Mesh().GetVertexCount() + 1);
}

} // namespace
