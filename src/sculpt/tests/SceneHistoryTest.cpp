#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SelectionTools/FaceSelectionTool.h"
#include "sculpt/libmeshtools/SelectionTools/PersistentTriangleSelection.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using px::PersistentTriangleSelection;
using Triangles = std::set<unsigned>;

// A tools context (scene, history, tool manager) with one mesh object;
// every user-level step ends with an interaction guard, as the tools do.
class SceneHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = boost::make_shared<px::MeshToolsContext>();
        m_pContext->Initialize();
        m_pMesh = MakeMesh();
        Scene().AddSceneObject(m_pMesh, false);
        Step();
    }
    static boost::shared_ptr<px::MeshSO> MakeMesh()
    {
        auto pSurface = boost::make_shared<gsk::GSurface>();
        meshfix::Grid(pSurface->Mesh(), 4);
        auto pMesh = boost::make_shared<px::MeshSO>();
        pMesh->SetSurface(pSurface, false, false);
        return pMesh;
    }
    px::Scene& Scene() { return *m_pContext->GetScene(); }
    px::ActionHistory& History() { return *m_pContext->GetActionHistory(); }
    void Step() { History().PushInteractionGuard(); }
    void Undo() { History().StepBackward(false, true); }
    void Redo() { History().StepForward(false, true); }
    std::vector<std::string> NodeNames(std::size_t nFrom)
    {
        std::vector<std::string> v;
        for (std::size_t i = nFrom; i < History().GetNodeCount(); ++i)
            if (History().GetNode(i)->nType != px::ActionHistoryNode::ControlAction)
                v.push_back(History().GetNode(i)->GetHistoryNode()->GetName());
        return v;
    }

    boost::shared_ptr<px::MeshToolsContext> m_pContext;
    boost::shared_ptr<px::MeshSO> m_pMesh;
};

TEST_F(SceneHistoryTest, AddRenameAndRemoveUndoAndRedo)
{
    auto pOther = MakeMesh();
    const std::size_t nStart = History().GetNodeCount();
    Scene().AddSceneObject(pOther, true);
    EXPECT_EQ(NodeNames(nStart), std::vector<std::string>({"[Scene - Existence Changed - Added]",
                                                            "[Scene - Selection Changed]"}));
    Step();
    Scene().SetSceneObjectName(pOther, u"Second", true);
    Step();

    Undo();
    EXPECT_NE(pOther->GetName(), u"Second");
    Undo();
    EXPECT_EQ(Scene().FindSceneObjectByID(pOther->GetID()), nullptr);
    EXPECT_FALSE(Scene().HasSelection());
    Redo();
    EXPECT_EQ(Scene().FindSceneObjectByID(pOther->GetID()), pOther);
    EXPECT_TRUE(Scene().IsSelected(pOther));
    Redo();
    EXPECT_EQ(pOther->GetName(), u"Second");
    // Replays recorded nothing new.
    EXPECT_EQ(History().GetNodeCount(), nStart + 5); // two records, a rename, two guards

    Scene().Clear();
    Step();
    Undo();
    EXPECT_EQ(Scene().GetSceneObjectCount(), 2u);
    EXPECT_EQ(pOther->GetName(), u"Second");
}

TEST_F(SceneHistoryTest, MeshEditsUndoAndRedoThroughTheScene)
{
    const auto pFirst = m_pMesh->GetSurface();
    auto pSecond = boost::make_shared<gsk::GSurface>();
    meshfix::Tetrahedron(pSecond->Mesh());
    m_pMesh->ReplaceSurface(pSecond, true);
    Step();
    Undo();
    EXPECT_EQ(m_pMesh->GetSurface(), pFirst);
    Redo();
    EXPECT_EQ(m_pMesh->GetSurface(), pSecond);
}

class PersistentSelectionTest : public SceneHistoryTest
{
protected:
    boost::shared_ptr<PersistentTriangleSelection> Started()
    {
        auto pSelection = boost::make_shared<PersistentTriangleSelection>(m_pMesh);
        pSelection->Initialize();
        Step();
        return pSelection;
    }
};

TEST_F(PersistentSelectionTest, StartRecordsLiveThenActive)
{
    const std::size_t nStart = History().GetNodeCount();
    auto pSelection = Started();
    EXPECT_TRUE(pSelection->IsAlive() && pSelection->IsActive());
    EXPECT_EQ(NodeNames(nStart), std::vector<std::string>({"[TriangleSelection - SelectionLive]",
                                                           "[TriangleSelection - SelectionActive]"}));
    Undo();
    EXPECT_FALSE(pSelection->IsAlive());
    EXPECT_FALSE(pSelection->IsActive());
    Redo();
    EXPECT_TRUE(pSelection->IsAlive() && pSelection->IsActive());
    pSelection->Discard();
}

TEST_F(PersistentSelectionTest, ModifyModesComputeExactDifferences)
{
    struct Case {
        PersistentTriangleSelection::ModifyMode eMode;
        Triangles expected;
    };
    const std::vector<unsigned> vRange = {3, 4, 5};
    for (const Case& c : std::vector<Case>{{PersistentTriangleSelection::Add, {1, 3, 4, 5}},
                                           {PersistentTriangleSelection::Remove, {1}},
                                           {PersistentTriangleSelection::Intersect, {3, 4}},
                                           {PersistentTriangleSelection::Toggle, {1, 5}},
                                           {PersistentTriangleSelection::Replace, {3, 4, 5}}}) {
        auto pSelection = Started();
        const std::vector<unsigned> vStart = {1, 3, 4};
        ASSERT_TRUE(PersistentTriangleSelection::ModifySelection(pSelection, vStart.begin(), vStart.end(),
                                                                 PersistentTriangleSelection::Add, false));
        Step();
        ASSERT_TRUE(PersistentTriangleSelection::ModifySelection(pSelection, vRange.begin(), vRange.end(), c.eMode,
                                                                 false));
        EXPECT_EQ(pSelection->GetTriangles(), c.expected) << c.eMode;
        Step();
        Undo();
        EXPECT_EQ(pSelection->GetTriangles(), Triangles({1, 3, 4})) << c.eMode;
        pSelection->Discard();
    }
}

TEST_F(PersistentSelectionTest, StructuralMeshChangeEmptiesAndDeactivatesAndUndoRestores)
{
    auto pSelection = Started();
    const std::vector<unsigned> v = {2, 3};
    PersistentTriangleSelection::ModifySelection(pSelection, v.begin(), v.end(), PersistentTriangleSelection::Add,
                                                 false);
    Step();
    m_pMesh->NotifyMeshChanged(px::MeshSO::e_mesh_change_type(1)); // positions only
    EXPECT_TRUE(pSelection->IsActive());
    const std::size_t nBefore = History().GetNodeCount();
    m_pMesh->NotifyMeshChanged(px::MeshSO::e_mesh_change_type(2));
    EXPECT_FALSE(pSelection->IsActive());
    EXPECT_TRUE(pSelection->GetTriangles().empty());
    EXPECT_EQ(NodeNames(nBefore), std::vector<std::string>({"[TriangleSelection - SelectionChanged]",
                                                            "[TriangleSelection - SelectionActive]"}));
    Step();
    Undo();
    EXPECT_TRUE(pSelection->IsActive());
    EXPECT_EQ(pSelection->GetTriangles(), Triangles({2, 3}));
    // A refused modification of an inactive selection.
    pSelection->Discard();
    AssertCapture capture;
    EXPECT_FALSE(PersistentTriangleSelection::ModifySelection(pSelection, v.begin(), v.end(),
                                                              PersistentTriangleSelection::Add, false));
}

TEST_F(PersistentSelectionTest, RemovingTheMeshKillsItsSelectionsUndoably)
{
    auto pSelection = Started();
    const std::vector<unsigned> v = {7};
    PersistentTriangleSelection::ModifySelection(pSelection, v.begin(), v.end(), PersistentTriangleSelection::Add,
                                                 false);
    Step();
    Scene().RemoveSceneObject(m_pMesh);
    Step();
    EXPECT_FALSE(pSelection->IsAlive());
    Undo();
    EXPECT_TRUE(pSelection->IsAlive());
    EXPECT_EQ(pSelection->GetTriangles(), Triangles({7}));
    EXPECT_EQ(Scene().FindSceneObjectByID(m_pMesh->GetID()), m_pMesh);
    pSelection->Discard();
}

TEST_F(PersistentSelectionTest, BoundToolReceivesTheSetAndIsForgottenOnDeactivation)
{
    auto pSelection = Started();
    const std::vector<unsigned> v = {0, 1};
    PersistentTriangleSelection::ModifySelection(pSelection, v.begin(), v.end(), PersistentTriangleSelection::Add,
                                                 false);
    auto pManager = m_pContext->GetToolManager();
    auto pTool = px::FaceSelectionTool::CreateForSceneObjects(pManager, {m_pMesh});
    ASSERT_TRUE(pTool);
    pManager->PushTool(pTool, {m_pMesh}, true);
    ASSERT_TRUE(pManager->ActivateTopTool(true));
    pTool->PostActivate();
    AssertCapture capture;
    pSelection->SetTool(pTool); // the manager's active tool: reported, bound all the same
    EXPECT_TRUE(capture.contains("sel_tool->Manager()->ActiveTool() != sel_tool"));
    EXPECT_TRUE(pSelection->HasTool());
    Triangles inTool;
    pTool->GetSelection(inTool);
    EXPECT_EQ(inTool, Triangles({0, 1}));
    pSelection->SetTool(nullptr);
    EXPECT_FALSE(pSelection->HasTool());
    pSelection->Discard();
}

} // namespace
