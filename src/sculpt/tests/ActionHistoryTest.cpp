#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

using px::ActionHistory;
using px::ActionHistoryNode;

constexpr int kInteraction = 0;
constexpr int kApplication = 1;

// A change record with a chosen state type and memory; replays are not
// needed here, since the history without a context replays nothing.
class FakeRecord : public px::HistoryNode
{
public:
    FakeRecord(std::string sName, int nState, std::uint64_t nBytes)
        : m_sName(std::move(sName)), m_nState(nState), m_nBytes(nBytes)
    {
    }
    int ContinuesStep() const override { return m_nState; }
    std::string GetName() const override { return m_sName; }
    std::uint64_t GetMemorySize() const override { return m_nBytes; }

private:
    std::string m_sName;
    int m_nState;
    std::uint64_t m_nBytes;
};

boost::shared_ptr<ActionHistoryNode> Entry(int nType, int nState, std::uint64_t nBytes = 0)
{
    return boost::make_shared<ActionHistoryNode>(nType, boost::make_shared<FakeRecord>("rec", nState, nBytes));
}

// Builds a history from a pattern: 'G' guard, 's' scene change (application
// state), 'S' scene change (interaction state), 't' / 'T' tool changes. The
// leading guard of a new history is the first 'G' and must be given.
std::unique_ptr<ActionHistory> Build(const std::string& sPattern, std::uint64_t nBytes = 0)
{
    auto pHistory = std::make_unique<ActionHistory>(nullptr);
    for (std::size_t i = 1; i < sPattern.size(); ++i) {
        switch (sPattern[i]) {
        case 'G': pHistory->PushInteractionGuard(); break;
        case 's': pHistory->PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, nBytes)); break;
        case 'S': pHistory->PushAction(Entry(ActionHistoryNode::SceneAction, kInteraction, nBytes)); break;
        case 't': pHistory->PushAction(Entry(ActionHistoryNode::ToolAction, kApplication, nBytes)); break;
        case 'T': pHistory->PushAction(Entry(ActionHistoryNode::ToolAction, kInteraction, nBytes)); break;
        default: ADD_FAILURE() << "bad pattern character " << sPattern[i];
        }
    }
    return pHistory;
}

TEST(ActionHistoryTest, NewHistoryHoldsOneGuardAtTheCursor)
{
    ActionHistory history(nullptr);
    ASSERT_EQ(history.GetNodeCount(), 1u);
    EXPECT_EQ(history.GetCurrentIndex(), 0u);
    EXPECT_TRUE(history.IsAtInteractionState());
    EXPECT_EQ(history.GetNode(0)->nType, ActionHistoryNode::ControlAction);
    EXPECT_EQ(history.GetNode(0)->GetHistoryNode()->GetName(), "[InteractionGuard]");
    EXPECT_EQ(history.GetCurrentNode().lock(), history.GetNode(0));
    EXPECT_EQ(history.GetTotalMemory(), 0u);
}

TEST(ActionHistoryTest, PushCountsMemoryAndDropsTheRedoPart)
{
    auto pHistory = Build("GsGsG", 1000);
    EXPECT_EQ(pHistory->GetTotalMemory(), 2000u);
    EXPECT_EQ(pHistory->GetCurrentIndex(), 4u);

    pHistory->StepBackward(false, false);
    EXPECT_EQ(pHistory->GetCurrentIndex(), 2u);
    // Pushing behind the end drops the two redo entries and recounts.
    pHistory->PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 300));
    EXPECT_EQ(pHistory->GetNodeCount(), 4u);
    EXPECT_EQ(pHistory->GetCurrentIndex(), 3u);
    EXPECT_EQ(pHistory->GetTotalMemory(), 1300u);
    EXPECT_FALSE(pHistory->IsAtInteractionState());
}

struct StepCase {
    const char* sName;
    const char* sPattern;
    unsigned nStart;
    bool bForward;
    bool bInteractive;
    bool bStopAtInteraction;
    unsigned nExpected;
};

class ActionHistoryStepTest : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(ActionHistoryStepTest, StopsWhereTheRulesSay)
{
    const StepCase& c = GetParam();
    auto pHistory = Build(c.sPattern);
    while (pHistory->GetCurrentIndex() > c.nStart)
        pHistory->StepBackwardOnce();
    ASSERT_EQ(pHistory->GetCurrentIndex(), c.nStart);

    if (c.bForward)
        pHistory->StepForward(c.bInteractive, c.bStopAtInteraction);
    else
        pHistory->StepBackward(c.bInteractive, c.bStopAtInteraction);
    EXPECT_EQ(pHistory->GetCurrentIndex(), c.nExpected);
    EXPECT_FALSE(pHistory->IsStepping());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionHistoryStepTest,
    ::testing::Values(
        // Undo reverts the changes after the previous guard and stops on it.
        StepCase{"BackToPreviousGuard", "GssGsG", 5, false, false, false, 3},
        StepCase{"BackOverTwoChanges", "GssGsG", 3, false, false, false, 0},
        StepCase{"ForwardToNextGuard", "GssGsG", 0, true, false, false, 3},
        StepCase{"ForwardToLastGuard", "GssGsG", 3, true, false, false, 5},
        // Guards with no change between them are passed until a change was
        // reverted.
        StepCase{"EmptyGuardsArePassed", "GsGGG", 4, false, false, false, 0},
        StepCase{"StopAtFirstInteraction", "GsGGG", 4, false, false, true, 3},
        // A scene record in an interaction state ends the step itself.
        StepCase{"SceneInteractionStateStops", "GSSS", 3, false, false, false, 2},
        // Interactive tool steps run on past tool interaction states.
        StepCase{"InteractiveToolStepRunsOn", "GTT", 2, false, true, false, 0},
        StepCase{"NonInteractiveToolStepStops", "GTT", 2, false, false, false, 1},
        // At the ends nothing moves.
        StepCase{"BackwardAtStart", "GsG", 0, false, false, false, 0},
        StepCase{"ForwardAtEnd", "GsG", 2, true, false, false, 2}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.sName); });

TEST(ActionHistoryTest, StepBackwardOnceRevertsExactlyOneEntry)
{
    auto pHistory = Build("Gsss");
    pHistory->StepBackwardOnce();
    EXPECT_EQ(pHistory->GetCurrentIndex(), 2u);
    EXPECT_FALSE(pHistory->IsStepping());
}

TEST(ActionHistoryTest, MoveToNodeWalksToAGuardEitherWay)
{
    auto pHistory = Build("GsGsGsG");
    const auto pFirstGuard = pHistory->GetNode(2);
    const auto pLastGuard = pHistory->GetNode(6);

    EXPECT_TRUE(pHistory->MoveToNode(pFirstGuard));
    EXPECT_EQ(pHistory->GetCurrentIndex(), 2u);
    EXPECT_TRUE(pHistory->MoveToNode(pLastGuard));
    EXPECT_EQ(pHistory->GetCurrentIndex(), 6u);
}

TEST(ActionHistoryTest, MoveToNodeRefusesWhatItCannotReach)
{
    auto pHistory = Build("GsGsG");
    AssertCapture capture;

    // An application state is no place to stop: reported, nothing moves.
    EXPECT_FALSE(pHistory->MoveToNode(pHistory->GetNode(3)));
    EXPECT_TRUE(capture.contains("Src/libmeshtools/Core/ActionHistory"));
    EXPECT_EQ(pHistory->GetCurrentIndex(), 4u);

    auto pStranger = Entry(ActionHistoryNode::ControlAction, kInteraction);
    EXPECT_FALSE(pHistory->MoveToNode(pStranger));
    boost::weak_ptr<ActionHistoryNode> pExpired = Entry(ActionHistoryNode::ControlAction, kInteraction);
    EXPECT_FALSE(pHistory->MoveToNode(pExpired));
    EXPECT_EQ(pHistory->GetCurrentIndex(), 4u);
}

TEST(ActionHistoryTest, GetCurrentNodeIsEmptyOnAnApplicationState)
{
    auto pHistory = Build("Gs");
    AssertCapture capture;
    EXPECT_TRUE(pHistory->GetCurrentNode().expired());
    EXPECT_EQ(capture.reports.size(), 1u);
}

TEST(ActionHistoryTest, DisabledHistoryRecordsAndStepsNothing)
{
    auto pHistory = Build("GsGsG", 100);
    const auto pGuard = pHistory->GetNode(2);
    pHistory->SetEnabled(false);
    EXPECT_EQ(pHistory->GetNodeCount(), 0u);
    EXPECT_EQ(pHistory->GetTotalMemory(), 0u);

    AssertCapture capture;
    pHistory->PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 100));
    pHistory->PushInteractionGuard();
    EXPECT_EQ(pHistory->GetNodeCount(), 0u);
    pHistory->StepBackward(false, false);
    pHistory->StepForward(false, false);
    EXPECT_FALSE(pHistory->MoveToNode(pGuard));
    std::set<unsigned> removed, added;
    EXPECT_EQ(pHistory->CollectChangesSince(pGuard, nullptr, removed, added), 4);
    EXPECT_TRUE(capture.contains("m_bEnableHistory"));
    EXPECT_FALSE(pHistory->IsStepping());

    pHistory->SetEnabled(true);
    ASSERT_EQ(pHistory->GetNodeCount(), 1u);
    EXPECT_TRUE(pHistory->IsAtInteractionState());
}

TEST(ActionHistoryTest, LockIsReportedButDoesNotBlock)
{
    ActionHistory history(nullptr);
    AssertCapture capture;
    history.Lock();
    EXPECT_TRUE(capture.reports.empty());
    history.Lock();
    EXPECT_TRUE(capture.contains("!m_locked"));

    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 10));
    EXPECT_EQ(history.GetNodeCount(), 2u);

    history.Unlock();
    capture.reports.clear();
    history.Unlock();
    EXPECT_TRUE(capture.contains("m_locked"));
}

TEST(ActionHistoryTest, PushOverBudgetKeepsTheNewestEntriesFromAGuard)
{
    constexpr std::uint64_t kQuarterMiB = 262144;
    ActionHistory history(nullptr);
    history.SetMemoryLimits(true, 1048576, 614400, 0);
    // Four changes reach the budget exactly, which is not yet over it.
    for (int i = 0; i < 4; ++i) {
        history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, kQuarterMiB));
        history.PushInteractionGuard();
    }
    ASSERT_EQ(history.GetNodeCount(), 9u);
    EXPECT_EQ(history.GetTotalMemory(), 4 * kQuarterMiB);
    const auto pKeptGuard = history.GetNode(4);

    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, kQuarterMiB));
    // Newest first until 600 KiB are held: three changes, back to a guard.
    ASSERT_EQ(history.GetNodeCount(), 6u);
    EXPECT_EQ(history.GetNode(0), pKeptGuard);
    EXPECT_EQ(history.GetCurrentIndex(), 5u);
    EXPECT_EQ(history.GetTotalMemory(), 3 * kQuarterMiB);
}

TEST(ActionHistoryTest, CompactExtendsBackToAnInteractionState)
{
    ActionHistory history(nullptr);
    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 100));
    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 100));
    history.PushInteractionGuard();
    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 100));
    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 100));
    // One entry would do, but the kept part must start at the guard.
    history.Compact(0, 1, 2147483647);
    ASSERT_EQ(history.GetNodeCount(), 3u);
    EXPECT_TRUE(history.GetNode(0)->GetHistoryNode()->ContinuesStep() == kInteraction);
    EXPECT_EQ(history.GetTotalMemory(), 200u);
}

TEST(ActionHistoryTest, CompactNeverDropsTheFirstEntry)
{
    ActionHistory history(nullptr);
    history.Clear();
    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 50));
    history.PushAction(Entry(ActionHistoryNode::SceneAction, kApplication, 100));
    ASSERT_EQ(history.GetTotalMemory(), 150u);
    history.Compact(0, 2147483647, 150);
    EXPECT_EQ(history.GetNodeCount(), 2u);
    // The first entry's memory is left out of the new total.
    EXPECT_EQ(history.GetTotalMemory(), 100u);
}

TEST(ActionHistoryTest, CompactKeepsTheCurrentEntry)
{
    auto pHistory = Build("GsGsG", 100);
    pHistory->StepBackward(false, false);
    pHistory->StepBackward(false, false);
    ASSERT_EQ(pHistory->GetCurrentIndex(), 0u);
    // Cutting at the newest guard would leave the cursor in front of
    // the list: the cut stops at the cursor instead.
    pHistory->Compact(0, 1, 0);
    EXPECT_EQ(pHistory->GetNodeCount(), 5u);
    EXPECT_EQ(pHistory->GetCurrentIndex(), 0u);
    EXPECT_TRUE(pHistory->IsAtInteractionState());
    EXPECT_EQ(pHistory->GetTotalMemory(), 200u);
    pHistory->StepForward(false, false);
    EXPECT_EQ(pHistory->GetCurrentIndex(), 2u);
}

TEST(ActionHistoryTest, DiscardHistoryBeforeDropsOlderEntries)
{
    auto pHistory = Build("GsGsGsG", 100);
    const auto pGuard = pHistory->GetNode(4);
    EXPECT_TRUE(pHistory->DiscardHistoryBefore(pGuard));
    EXPECT_EQ(pHistory->GetNodeCount(), 3u);
    EXPECT_EQ(pHistory->GetNode(0), pGuard);
    EXPECT_EQ(pHistory->GetCurrentIndex(), 2u);
    EXPECT_EQ(pHistory->GetTotalMemory(), 100u);

    // An entry after the cursor cannot become the first one.
    pHistory->StepBackward(false, false);
    EXPECT_FALSE(pHistory->DiscardHistoryBefore(pHistory->GetNode(2)));
    EXPECT_EQ(pHistory->GetNodeCount(), 3u);
}

TEST(ActionHistoryTest, TruncateRedoForgetsUndoneEntries)
{
    auto pHistory = Build("GsGsG", 100);
    pHistory->StepBackward(false, false);
    pHistory->TruncateRedo();
    EXPECT_EQ(pHistory->GetNodeCount(), 3u);
    EXPECT_EQ(pHistory->GetTotalMemory(), 100u);
    pHistory->StepForward(false, false);
    EXPECT_EQ(pHistory->GetCurrentIndex(), 2u);
}

TEST(ActionHistoryTest, CollectChangesSinceChecksTheEntry)
{
    auto pHistory = Build("GsGsG");
    std::set<unsigned> removed, added;
    // The current entry itself: nothing changed since.
    EXPECT_EQ(pHistory->CollectChangesSince(pHistory->GetNode(4), nullptr, removed, added), 0);
    EXPECT_TRUE(removed.empty() && added.empty());

    pHistory->StepBackward(false, false);
    EXPECT_EQ(pHistory->CollectChangesSince(pHistory->GetNode(4), nullptr, removed, added), 3);
    EXPECT_EQ(pHistory->CollectChangesSince(Entry(0, kInteraction), nullptr, removed, added), 3);
    AssertCapture capture;
    EXPECT_EQ(pHistory->CollectChangesSince(pHistory->GetNode(1), nullptr, removed, added), 3);
    EXPECT_EQ(capture.reports.size(), 1u);
}

} // namespace
