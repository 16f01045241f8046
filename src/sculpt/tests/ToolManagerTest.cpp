#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/CoordinateXForm3.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolErrorHandler.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/Core/ToolManagerHistoryNodes.h"
#include "sculpt/libmeshtools/EditTools/ToolStateChange.h"
#include "sculpt/libmeshtools/Core/ToolRegistry.h"
#include "sculpt/libmeshtools/Core/ToolSequenceAction.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/NonManifoldMeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/PivotSO.h"

#include "support/AssertCapture.h"
#include "support/DebugTextCapture.h"
#include "support/FakeTools.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <thread>

namespace {

using px::Tool;

constexpr int kA = Tool::SMOOTH_TOOL;
constexpr int kB = Tool::ERASE_TOOL;

class ToolManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = boost::make_shared<px::MeshToolsContext>();
        m_pContext->Initialize();
    }
    px::ToolManager& Manager() { return *m_pContext->GetToolManager(); }
    px::ActionHistory& History() { return *m_pContext->GetActionHistory(); }

    boost::shared_ptr<FakeToolBuilder> Register(FakeToolConfig config)
    {
        auto pBuilder = boost::make_shared<FakeToolBuilder>(config, &m_journal);
        auto pRegistry = Manager().GetToolRegistry();
        pRegistry->RegisterType(unsigned(config.nType));
        pRegistry->RegisterBuilder(unsigned(config.nType), pBuilder);
        return pBuilder;
    }
    FakeToolConfig Config(int nType) const
    {
        FakeToolConfig config;
        config.nType = nType;
        return config;
    }
    boost::shared_ptr<Tool> Activate(int nType, px::IToolActivationListener* pListener = nullptr,
                                     boost::shared_ptr<px::ToolSequenceAction> pAction = nullptr)
    {
        return Manager().ActivateTool(nType, {}, pListener, pAction, false);
    }
    // The names of the history's entries from index nFrom on.
    std::vector<std::string> EntryNames(std::size_t nFrom = 1)
    {
        std::vector<std::string> names;
        for (std::size_t i = nFrom; i < History().GetNodeCount(); ++i)
            names.push_back(History().GetNode(i)->GetHistoryNode()->GetName());
        return names;
    }
    std::vector<int> StackTypes()
    {
        std::vector<boost::shared_ptr<Tool>> tools;
        Manager().CollectStackTools(tools, false);
        std::vector<int> types;
        for (auto it = tools.rbegin(); it != tools.rend(); ++it)
            types.push_back((*it)->GetToolType());
        return types;
    }

    boost::shared_ptr<px::MeshToolsContext> m_pContext;
    std::vector<std::string> m_journal;
};

TEST_F(ToolManagerTest, ContextStartsWithOneGuardAndNoTool)
{
    EXPECT_EQ(History().GetNodeCount(), 1u);
    EXPECT_FALSE(Manager().HaveActiveTool());
    EXPECT_NE(m_pContext->GetScene(), nullptr);
    EXPECT_NE(boost::dynamic_pointer_cast<px::GenericToolErrorHandler>(Manager().GetErrorHandler()), nullptr);
    EXPECT_EQ(Manager().GetContext(), m_pContext);

    AssertCapture asserts;
    m_pContext->LockMutex();
    Manager().UnlockContext();
    EXPECT_EQ(asserts.reports.size(), 2u);
    EXPECT_TRUE(asserts.contains("Src/libmeshtools/Core/MeshToolsContext"));
}

TEST_F(ToolManagerTest, StackChangesAreRecordedAndReplayedStepByStep)
{
    Register(Config(kA));
    Register(Config(kB));
    auto pA = Activate(kA);
    ASSERT_TRUE(pA);
    EXPECT_TRUE(pA->IsActive());
    EXPECT_TRUE(pA->IsStarted());
    History().PushInteractionGuard();
    auto pB = Activate(kB);
    ASSERT_TRUE(pB);
    EXPECT_FALSE(pA->IsActive());
    History().PushInteractionGuard();
    Manager().AcceptActiveTool(); // code 4: pop and guard
    EXPECT_TRUE(pA->IsActive());
    EXPECT_EQ(StackTypes(), std::vector<int>{kA});

    EXPECT_EQ(EntryNames(), (std::vector<std::string>{
                                "[ToolManager - Stack Changed - Pushed SMOOTH_TOOL]",
                                "[ToolManager - Activation Changed - Activated SMOOTH_TOOL]",
                                "[InteractionGuard]",
                                "[ToolManager - Activation Changed - Deactivated SMOOTH_TOOL]",
                                "[ToolManager - Stack Changed - Pushed ERASE_TOOL]",
                                "[ToolManager - Activation Changed - Activated ERASE_TOOL]",
                                "[InteractionGuard]",
                                "[ToolManager - Activation Changed - Deactivated ERASE_TOOL]",
                                "[ToolManager - Stack Changed - Popped ERASE_TOOL]",
                                "[ToolManager - Activation Changed - Activated SMOOTH_TOOL]",
                                "[InteractionGuard]",
                            }));

    // Undo of the pop recreates a tool of the popped type on top.
    const std::size_t nEntries = History().GetNodeCount();
    History().StepBackward(false, true);
    ASSERT_EQ(StackTypes(), (std::vector<int>{kA, kB}));
    EXPECT_NE(Manager().ActiveTool(), pB);
    EXPECT_TRUE(Manager().ActiveTool()->IsActive());
    EXPECT_FALSE(pA->IsActive());
    History().StepBackward(false, true);
    EXPECT_EQ(StackTypes(), std::vector<int>{kA});
    EXPECT_TRUE(pA->IsActive());
    History().StepForward(false, true);
    EXPECT_EQ(StackTypes(), (std::vector<int>{kA, kB}));
    History().StepForward(false, true);
    EXPECT_EQ(StackTypes(), std::vector<int>{kA});
    EXPECT_TRUE(pA->IsActive());
    // Replays recorded nothing.
    EXPECT_EQ(History().GetNodeCount(), nEntries);
}

TEST_F(ToolManagerTest, ResultCodesOfAcceptAndCancel)
{
    struct Case {
        const char* sName;
        bool bAccept;
        int nCode;
        std::size_t nToolsLeft;
        bool bGuard;
    };
    const Case cases[] = {
        {"accept stays", true, px::ToolStays, 2, false},
        {"accept closes", true, px::CloseTool, 1, true},
        {"accept closes all", true, px::CloseAllTools, 0, true},
        {"accept continue without queue", true, px::CloseToolAndContinue, 0, true},
        {"accept unknown code", true, 3, 2, false},
        {"cancel closes", false, px::CloseTool, 1, true},
        {"cancel continue", false, px::CloseToolAndContinue, 1, true},
        {"cancel closes all is ignored", false, px::CloseAllTools, 2, false},
        {"cancel stays", false, px::ToolStays, 2, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Register(Config(kA));
        FakeToolConfig config = Config(kB);
        config.nAcceptCode = config.nCancelCode = c.nCode;
        Register(config);
        Activate(kA);
        Activate(kB);
        int nStackSignals = 0;
        Manager().ToolStackChanged.connect([&] { ++nStackSignals; });
        const std::size_t nBefore = History().GetNodeCount();
        if (c.bAccept)
            Manager().AcceptActiveTool();
        else
            Manager().CancelActiveTool();
        EXPECT_EQ(StackTypes().size(), c.nToolsLeft) << c.sName;
        EXPECT_GE(nStackSignals, 1) << c.sName;
        const bool bGuard = History().GetNodeCount() > nBefore &&
                            History().GetNode(History().GetNodeCount() - 1)->nType == px::ActionHistoryNode::ControlAction;
        EXPECT_EQ(bGuard, c.bGuard) << c.sName;
    }
}

TEST_F(ToolManagerTest, EmptyStackOperationsDoNothing)
{
    int nStackSignals = 0;
    Manager().ToolStackChanged.connect([&] { ++nStackSignals; });
    EXPECT_FALSE(Manager().PopTool(true, true));
    Manager().CloseAllTools(true);
    Manager().AcceptActiveTool();
    Manager().CancelActiveTool();
    EXPECT_FALSE(Manager().AbortToolActivation());
    EXPECT_EQ(nStackSignals, 0);
    EXPECT_EQ(History().GetNodeCount(), 1u);
    EXPECT_EQ(Manager().FindStackIndex(boost::make_shared<FakeTool>(FakeToolConfig(), nullptr)), -1);

    AssertCapture asserts;
    EXPECT_EQ(Manager().CreateTool(kA, {}), nullptr);
    EXPECT_TRUE(asserts.contains("Src/libmeshtools/Core/ToolManager"));
    EXPECT_EQ(Activate(kA), nullptr);
}

// Vetoes and failed activations leave no tool behind, whether or not the
// history recorded the push.
class VetoListener : public px::IToolActivationListener
{
public:
    VetoListener(int nBefore, int nAfter) : m_nBefore(nBefore), m_nAfter(nAfter) {}
    int CheckBeforeActivation(boost::shared_ptr<Tool>) override { return m_nBefore; }
    int CheckAfterActivation(boost::shared_ptr<Tool>) override { return m_nAfter; }

private:
    int m_nBefore, m_nAfter;
};

TEST_F(ToolManagerTest, RefusedActivationLeavesThePreviousToolActive)
{
    struct Case {
        const char* sName;
        int nBefore, nAfter;
        bool bActivates;
        bool bHistory;
    };
    const Case cases[] = {
        {"veto before", 4, 2, true, true},          {"veto before, close all", 16, 2, true, true},
        {"veto after", 2, 4, true, true},           {"veto after, close all", 2, 16, true, true},
        {"activation fails", 2, 2, false, true},    {"veto after, no history", 2, 4, true, false},
        {"activation fails, no history", 2, 2, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        m_journal.clear();
        Register(Config(kA));
        FakeToolConfig config = Config(kB);
        config.bActivates = c.bActivates;
        auto pBuilder = Register(config);
        auto pA = Activate(kA);
        History().PushInteractionGuard();
        History().SetEnabled(c.bHistory);
        const std::size_t nEntries = History().GetNodeCount();

        VetoListener listener(c.nBefore, c.nAfter);
        EXPECT_EQ(Activate(kB, &listener), nullptr) << c.sName;
        EXPECT_EQ(StackTypes(), std::vector<int>{kA}) << c.sName;
        EXPECT_TRUE(pA->IsActive()) << c.sName;
        ASSERT_EQ(pBuilder->vCreated.size(), 1u);
        EXPECT_TRUE(pBuilder->vCreated[0].expired()) << c.sName << ": the refused tool is released";
        // The rollback leaves no redo part and no trace of the refused tool.
        EXPECT_EQ(History().GetNodeCount(), nEntries) << c.sName;
        if (c.bHistory)
            EXPECT_EQ(History().GetCurrentIndex(), nEntries - 1) << c.sName;
    }
}

TEST_F(ToolManagerTest, OneShotToolIsAcceptedRightAway)
{
    FakeToolConfig config = Config(kA);
    config.bInteractive = false;
    Register(config);
    EXPECT_EQ(Activate(kA), nullptr);
    EXPECT_FALSE(Manager().HaveActiveTool());
    EXPECT_EQ(m_journal.back(), "shutdown SMOOTH_TOOL");
}

TEST_F(ToolManagerTest, TransientToolLeavesOnlyItsMarksInTheHistory)
{
    FakeToolConfig transient = Config(Tool::VOLUME_BRUSH_TOOL);
    transient.bTransient = true;
    Register(Config(kA));
    Register(transient);
    Register(Config(kB));
    Activate(kA);
    const std::size_t nBefore = History().GetNodeCount();
    auto pBrush = Activate(Tool::VOLUME_BRUSH_TOOL);
    ASSERT_TRUE(pBrush);
    EXPECT_EQ(EntryNames(nBefore), (std::vector<std::string>{
                                       "[ToolManager - Activation Changed - Deactivated SMOOTH_TOOL]",
                                       "[ToolManager - Stack Changed - Pushed VOLUME_BRUSH_TOOL]",
                                       "[ToolManager - Transient Tool Activated]",
                                   }));
    px::ToolTargetDescription description;
    Manager().DescribeTargets(description, nullptr);
    EXPECT_EQ(description.nStateFlags, 6);

    // A new activation closes the transient tool and everything below it;
    // the transient tool's own deactivation and pop record nothing.
    const std::size_t nMark = History().GetNodeCount();
    ASSERT_TRUE(Activate(kB));
    EXPECT_EQ(StackTypes(), std::vector<int>{kB});
    const auto names = EntryNames(nMark);
    EXPECT_EQ(std::count(names.begin(), names.end(), "[ToolManager - Stack Changed - Popped VOLUME_BRUSH_TOOL]"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "[ToolManager - Stack Changed - Popped SMOOTH_TOOL]"), 1);

    // Undo of the transient marks does nothing while another type is on top.
    auto pStack = boost::make_shared<px::ToolStackChangeHistoryNode>();
    pStack->bPushed = pStack->bTransient = true;
    pStack->nToolType = Tool::VOLUME_BRUSH_TOOL;
    Manager().UndoHistoryNode(pStack);
    Manager().RedoHistoryNode(pStack);
    auto pMark = boost::make_shared<px::TransientToolActivatedHistoryNode>();
    pMark->nToolType = Tool::VOLUME_BRUSH_TOOL;
    Manager().UndoHistoryNode(pMark);
    EXPECT_EQ(StackTypes(), std::vector<int>{kB});
    EXPECT_TRUE(Manager().ActiveTool()->IsActive());
}

// A sequence action that starts a given tool type and keeps what it saw.
class StartToolAction : public px::ToolSequenceAction
{
public:
    explicit StartToolAction(int nType) : m_nType(nType) {}
    std::string GetName() const override { return "Start"; }
    boost::shared_ptr<Tool> Execute(boost::shared_ptr<Tool>, boost::shared_ptr<px::ToolManager> pManager,
                                    const std::vector<boost::shared_ptr<Tool>>& vPrevious) override
    {
        for (const auto& pTool : vPrevious)
            vSeen.push_back(pTool->GetToolType());
        return pManager->ActivateTool(m_nType, {}, nullptr, nullptr, false);
    }
    boost::shared_ptr<px::ToolSequenceAction> Clone() const override
    {
        return boost::make_shared<StartToolAction>(m_nType);
    }

    int m_nType;
    std::vector<int> vSeen;
};

TEST_F(ToolManagerTest, SequenceActionContinuesWithTheNextTool)
{
    FakeToolConfig closing = Config(kB);
    closing.nAcceptCode = px::CloseToolAndContinue;
    Register(Config(kA));
    Register(closing);
    Register(Config(Tool::MIRROR_TOOL));
    Activate(kA);
    auto pFirst = boost::make_shared<StartToolAction>(Tool::HANDLE_TOOL);
    auto pAction = boost::make_shared<StartToolAction>(Tool::MIRROR_TOOL);
    {
        DebugTextCapture text;
        Manager().AddToolSequenceAction(pFirst);
        Activate(kB, nullptr, pAction);
        const std::string sLine = "[TODO] ToolManager::PushToolSequenceAction - sequence actions stack is not cleared!\n";
        const std::string sText = text.Text();
        const auto nFirst = sText.find(sLine);
        ASSERT_NE(nFirst, std::string::npos);
        EXPECT_EQ(sText.find(sLine, nFirst + 1), std::string::npos);
    }
    EXPECT_TRUE(Manager().HasToolSequenceActions());

    Manager().AcceptActiveTool();
    EXPECT_EQ(pAction->vSeen, (std::vector<int>{kA, kB}));
    EXPECT_EQ(StackTypes(), std::vector<int>{Tool::MIRROR_TOOL});
    EXPECT_FALSE(Manager().HasToolSequenceActions());
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "postaccept ERASE_TOOL"), 1);

    // Undo of a pushed action takes it off; redo queues a clone.
    auto pNode = boost::make_shared<px::ToolSequenceActionChangedHistoryNode>();
    pNode->bPushed = true;
    pNode->pAction = pAction->Clone();
    EXPECT_EQ(pNode->GetName(), "[ToolManager - ToolSequenceAction Change - Pushed Start]");
    Manager().RedoHistoryNode(pNode);
    auto pQueued = Manager().PopToolSequenceAction();
    ASSERT_TRUE(pQueued);
    EXPECT_NE(pQueued, pNode->pAction);
    EXPECT_EQ(Manager().PopToolSequenceAction(), nullptr);
}

TEST_F(ToolManagerTest, LastToolPopEmptiesTheQueueAndAddWithoutToolAsserts)
{
    AssertCapture asserts;
    Manager().AddToolSequenceAction(boost::make_shared<StartToolAction>(kA));
    EXPECT_TRUE(asserts.contains("HaveActiveTool()"));
    EXPECT_TRUE(Manager().HasToolSequenceActions());
    Register(Config(kA));
    Activate(kA);
    Manager().PopTool(true, true);
    EXPECT_FALSE(Manager().HasToolSequenceActions());
}

TEST_F(ToolManagerTest, OutputsKeptForTools)
{
    Register(Config(kA));
    FakeToolConfig selection = Config(Tool::FACE_SELECTION_TOOL);
    Register(selection);
    Manager().AddToolValue(1);
    Manager().AddToolValues({2, 3});
    Activate(Tool::FACE_SELECTION_TOOL);
    EXPECT_EQ(Manager().GetToolValues(), (std::vector<std::uint64_t>{1, 2, 3}));
    auto pA = Activate(kA);
    EXPECT_TRUE(Manager().GetToolValues().empty());

    float fSize = 0;
    pA->GetParameters().AddParameter(px::ToolFloatParameter("size", [&] { return fSize; }, [&](float f) { fSize = f; }));
    pA->GetParameters().SetValue("size", 2.0f);
    EXPECT_EQ(Manager().GetLastChangedParameter(), "size");
    pA->PublishFrame(gsk::Frame3<float>());
    EXPECT_EQ(Manager().GetToolFrames().size(), 1u);
    int nNotified = 0, nStates = 0;
    Manager().ToolNotified.connect([&] { ++nNotified; });
    Manager().ToolStateChanged.connect([&] { ++nStates; });
    pA->NotifyListeners();
    pA->m_StateChangedSignal(pA);
    EXPECT_EQ(nNotified, 1);
    EXPECT_EQ(nStates, 1);
    Manager().DeactivateTopTool(false);
    EXPECT_EQ(Manager().GetLastChangedParameter(), "");
}

TEST_F(ToolManagerTest, ToolOutlivingItsManagerNoLongerReachesIt)
{
    Register(Config(kA));
    auto pTool = Activate(kA);
    ASSERT_TRUE(pTool);
    m_pContext.reset();
    // Every slot the manager left on the tool went with it.
    EXPECT_TRUE(pTool->m_HistorySignal.empty());
    EXPECT_TRUE(pTool->m_StateChangedSignal.empty());
    EXPECT_TRUE(pTool->GetParameters().m_ParameterChangedSignal.empty());
    pTool->NotifyListeners();
    pTool->GetParameters().BeginValueChange();
    pTool->GetParameters().EndValueChange();
    pTool->PublishFrame(gsk::Frame3<float>());
}

TEST_F(ToolManagerTest, TargetDescriptionCountsEachKindOnce)
{
    const std::vector<boost::shared_ptr<px::SceneObject>> targets = {
        boost::make_shared<px::PivotSO>(),
        boost::make_shared<px::NonManifoldMeshSO>(),
        boost::make_shared<px::MeshSO>(),
    };
    px::ToolTargetDescription description;
    Manager().DescribeTargets(description, &targets);
    EXPECT_EQ(description.nStateFlags, 0);
    EXPECT_EQ(description.nTargets, 3);
    EXPECT_EQ(description.nPivotTargets, 1);
    EXPECT_EQ(description.nNonManifoldMeshTargets, 1);
    EXPECT_EQ(description.nMeshTargets, 1);
    EXPECT_EQ(description.nTransformableTargets, 3);

    // Invisible targets are dropped before the builder sees them unless all
    // are kept.
    auto pBuilder = Register(Config(kA));
    targets[0]->SetVisible(false);
    Manager().ActivateTool(kA, targets, nullptr, nullptr, false);
    EXPECT_EQ(pBuilder->m_vLastTargets.size(), 2u);
    EXPECT_EQ(pBuilder->m_lastDescription.nPivotTargets, 0);
    Manager().ActivateTool(kA, targets, nullptr, nullptr, true);
    EXPECT_EQ(pBuilder->m_vLastTargets.size(), 3u);
    EXPECT_EQ(pBuilder->m_lastDescription.nStateFlags, 2);
}

// An executor that runs the work on another thread and waits for it.
class ThreadExecutor : public gsk::IGenericFunctionExecutor
{
public:
    bool ExecuteFunction(boost::function<bool()> function, bool) override
    {
        bool bResult = false;
        std::thread([&] { bResult = function(); }).join();
        return bResult;
    }
    void ExecuteFunction(boost::function<void()> function, bool) override { std::thread(function).join(); }
};

TEST_F(ToolManagerTest, ExecutionControlAndTheMemoryQuestion)
{
    px::ToolManager& manager = Manager();
    const auto callerThread = std::this_thread::get_id();
    bool bSameThread = false, bExecuting = true;
    EXPECT_TRUE(manager.ExecuteFunction(boost::function<bool()>([&] {
                                            bSameThread = std::this_thread::get_id() == callerThread;
                                            bExecuting = manager.IsExecuting();
                                            return true;
                                        }),
                                        false));
    EXPECT_TRUE(bSameThread);
    EXPECT_FALSE(bExecuting);
    manager.WaitForExecution();

    ThreadExecutor executor;
    manager.SetExecutor(&executor);
    manager.ExecuteFunction(boost::function<void()>([&] { bExecuting = manager.IsExecuting(); }), true);
    EXPECT_TRUE(bExecuting);
    EXPECT_FALSE(manager.IsExecuting());
    manager.SetExecutor(nullptr);

    // The question is asked only from the threshold on.
    struct AskingHandler : px::GenericToolErrorHandler {
        std::vector<std::string> questions;
        bool AskQuestion(const std::string& s) override { questions.push_back(s); return false; }
    };
    auto pHandler = boost::make_shared<AskingHandler>();
    manager.SetErrorHandler(pHandler);
    const std::uint64_t nMiB100 = 100ull * 1048576;
    EXPECT_TRUE(manager.ConfirmMemoryUse(nMiB100));
    manager.EnableMemoryWarning(true);
    manager.SetMemoryWarningThreshold(nMiB100);
    EXPECT_TRUE(manager.ConfirmMemoryUse(nMiB100 - 1));
    EXPECT_FALSE(manager.ConfirmMemoryUse(nMiB100));
    ASSERT_EQ(pHandler->questions.size(), 1u);
    EXPECT_EQ(pHandler->questions[0],
              "This operation may require over 100.00 MB of RAM. Are you sure you want to continue?");
}

TEST_F(ToolManagerTest, ToolErrorsReachTheHandler)
{
    Register(Config(kA));
    auto pTool = Activate(kA);
    DebugTextCapture text;
    pTool->ReportFatalError(3);
    EXPECT_FALSE(pTool->ReportAbortContinueError(4));
    pTool->ReportWarning(5);
    EXPECT_EQ(text.Text(), "[GenericToolErrorHandler] got Fatal error 3\n"
                           "[GenericToolErrorHandler] got AbortContinue error 4 (automatically aborting)\n"
                           "[GenericToolErrorHandler] got Warning 5\n");
}

TEST_F(ToolManagerTest, ContextUpdateAppliesAPendingParameterChange)
{
    struct DeferringTool : FakeTool {
        DeferringTool() : FakeTool(FakeToolConfig(), nullptr) {}
        void ApplyAsyncParameterChange(bool) override { ++nApplied; }
        int nApplied = 0;
    };
    m_pContext->Update();
    auto pTool = boost::make_shared<DeferringTool>();
    pTool->Initialize(m_pContext->GetToolManager());
    Manager().PushTool(pTool, {}, true);
    Manager().ActivateTopTool(true);
    pTool->BeginAsyncParameterChange(1);
    m_pContext->Update();
    EXPECT_EQ(pTool->nApplied, 1);
    EXPECT_FALSE(pTool->IsAsyncParameterChangePending(0));
}

TEST_F(ToolManagerTest, RecordedToolStateChangeEndsItsStepWithAGuard)
{
    struct NoChange : px::ToolStateChange {
        bool Apply(boost::shared_ptr<Tool>) override { return true; }
        bool Revert(boost::shared_ptr<Tool>) override { return true; }
        std::string ToString() const override { return "NoChange"; }
    };
    Register(Config(kA));
    auto pTool = Activate(kA);
    const std::size_t nBefore = History().GetNodeCount();
    pTool->RecordToolStateChange(boost::make_shared<NoChange>(), true);
    ASSERT_EQ(History().GetNodeCount(), nBefore + 2);
    EXPECT_EQ(History().GetNode(nBefore)->nType, px::ActionHistoryNode::ToolAction);
    EXPECT_EQ(History().GetNode(nBefore)->GetHistoryNode()->GetName(), "[ToolStateChanged - NoChange]");
    EXPECT_EQ(History().GetNode(nBefore + 1)->nType, px::ActionHistoryNode::ControlAction);

    // A change that records another one while it is replayed: the replay
    // records nothing and adds no guard.
    struct RecordingChange : px::ToolStateChange {
        bool Apply(boost::shared_ptr<Tool> pTool) override { return Revert(pTool); }
        bool Revert(boost::shared_ptr<Tool> pTool) override
        {
            ++nReplays;
            pTool->RecordToolStateChange(boost::make_shared<NoChange>(), true);
            return true;
        }
        std::string ToString() const override { return "Recording"; }
        int nReplays = 0;
    };
    auto pChange = boost::make_shared<RecordingChange>();
    pTool->RecordToolStateChange(pChange, true);
    const std::size_t nRecorded = History().GetNodeCount();
    History().StepBackward(false, true);
    History().StepForward(false, true);
    EXPECT_EQ(pChange->nReplays, 2);
    EXPECT_EQ(History().GetNodeCount(), nRecorded);
}

TEST_F(ToolManagerTest, ToolSpaceConversions)
{
    struct Case {
        int nUnits;
        float fMillimetersPerUnit;
    };
    for (const Case& c : {Case{3, 1.0f}, Case{1, 10.0f}, Case{2, 25.4f}}) {
        m_pContext->GetScene()->SetWorldUnits(c.nUnits, false);
        EXPECT_EQ(Manager().GetWorldUnits(), c.nUnits);
        EXPECT_FLOAT_EQ(Manager().MillimetersToWorldUnits(c.fMillimetersPerUnit), 1.0f) << c.nUnits;
        EXPECT_FLOAT_EQ(Manager().WorldUnitsToMillimeters(1.0f), c.fMillimetersPerUnit) << c.nUnits;
        auto pTool = Manager().CreateToolCoordinateXForm();
        EXPECT_NEAR(pTool->ToSceneLength(c.fMillimetersPerUnit), 1.0f, 1e-5f) << c.nUnits;
    }
    // A scene transform that scales by 2.
    gsk::MeshFileTransform transform;
    transform.vScale = {2, 2, 2};
    m_pContext->GetScene()->SetSceneTransform(transform);
    EXPECT_NEAR(Manager().GetSceneScale(), 2.0, 1e-9);
    auto pWorld = Manager().CreateWorldCoordinateXForm();
    EXPECT_NEAR(pWorld->ToSceneLength(1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(pWorld->FromSceneLength(2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Manager().WorldToSceneLength(3.0f), 6.0f, 1e-5f);

    EXPECT_EQ(Manager().GetProjectionTarget(), nullptr);
    px::ToolTargetDescription description;
    Manager().DescribeTargets(description, nullptr);
    EXPECT_EQ(description.nStateFlags & 16, 0);
}

} // namespace
