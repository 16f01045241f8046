#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/EditTools/ToolStateChange.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

class PlainTool : public px::Tool
{
public:
    int Accept() override { return 4; }
    int Cancel() override { return 4; }
    void ApplyAsyncParameterChange(bool bFlag) override { vApplied.push_back(bFlag); }

    std::vector<bool> vApplied;
};

// A change that logs its replays into a shared journal.
class LoggedChange : public px::ToolStateChange
{
public:
    LoggedChange(std::string sName, std::vector<std::string>& journal, bool bResult = true)
        : m_sName(std::move(sName)), m_journal(journal), m_bResult(bResult)
    {
    }
    bool Apply(boost::shared_ptr<px::Tool>) override { m_journal.push_back("apply " + m_sName); return m_bResult; }
    bool Revert(boost::shared_ptr<px::Tool>) override { m_journal.push_back("revert " + m_sName); return m_bResult; }
    std::string ToString() const override { return m_sName; }

private:
    std::string m_sName;
    std::vector<std::string>& m_journal;
    bool m_bResult;
};

TEST(ToolBaseTest, NewToolAnswersTheBaseDefaults)
{
    auto pTool = boost::make_shared<PlainTool>();
    EXPECT_EQ(pTool->GetToolType(), 0);
    EXPECT_EQ(pTool->GetToolName(), "[UNKNOWN]");
    EXPECT_TRUE(pTool->IsInteractive());
    EXPECT_FALSE(pTool->IsTransient());
    EXPECT_TRUE(pTool->IsModal());
    EXPECT_FALSE(pTool->IsActive());
    EXPECT_FALSE(pTool->HasBrushState());
    EXPECT_EQ(pTool->Manager(), nullptr);
}

TEST(ToolBaseTest, ActivationFlagsAndSignal)
{
    auto pTool = boost::make_shared<PlainTool>();
    int nSignals = 0;
    pTool->m_ActivationSignal.connect([&](boost::shared_ptr<px::Tool>) { ++nSignals; });

    pTool->PostActivate();
    EXPECT_FALSE(pTool->IsStarted());
    EXPECT_TRUE(pTool->Activate());
    EXPECT_EQ(nSignals, 1);
    pTool->PostActivate();
    EXPECT_TRUE(pTool->IsActive());
    EXPECT_TRUE(pTool->IsStarted());
    EXPECT_TRUE(pTool->Deactivate());
    EXPECT_EQ(nSignals, 2);
    EXPECT_FALSE(pTool->IsActive());
    EXPECT_FALSE(pTool->IsStarted());
}

TEST(ToolBaseTest, DeferredParameterChanges)
{
    auto pTool = boost::make_shared<PlainTool>();
    pTool->FinishAsyncParameterChange(true);
    EXPECT_TRUE(pTool->vApplied.empty());

    pTool->BeginAsyncParameterChange(5);
    EXPECT_TRUE(pTool->IsAsyncParameterChangePending(0));
    EXPECT_TRUE(pTool->IsAsyncParameterChangePending(5));
    EXPECT_FALSE(pTool->IsAsyncParameterChangePending(6));
    EXPECT_TRUE(pTool->IsOtherAsyncParameterChangePending(6));
    EXPECT_FALSE(pTool->IsOtherAsyncParameterChangePending(5));

    {
        AssertCapture asserts;
        pTool->BeginAsyncParameterChange(7);
        EXPECT_TRUE(asserts.contains("! m_bAsyncParameterChangePending"));
        EXPECT_TRUE(pTool->IsAsyncParameterChangePending(7));
    }
    pTool->ProcessPendingParameterChange(false);
    EXPECT_EQ(pTool->vApplied, std::vector<bool>{false});
    EXPECT_FALSE(pTool->IsAsyncParameterChangePending(0));
    pTool->FlushParameterChanges();
    EXPECT_EQ(pTool->vApplied.size(), 1u);

    AssertCapture asserts;
    pTool->EndAboutToMakeAsyncParamChange();
    EXPECT_TRUE(asserts.contains("m_bAboutToMakeAsyncParamChange"));
    pTool->BeginAboutToMakeAsyncParamChange();
    pTool->BeginAboutToMakeAsyncParamChange();
    EXPECT_TRUE(asserts.contains("!m_bAboutToMakeAsyncParamChange"));
}

TEST(ToolBaseTest, ShutdownCutsSignalsButKeepsTheParameterConnection)
{
    auto pTool = boost::make_shared<PlainTool>();
    float fSize = 1.0f;
    pTool->GetParameters().AddParameter(
        px::ToolFloatParameter("size", [&] { return fSize; }, [&](float f) { fSize = f; }));
    int nHistory = 0, nFrames = 0;
    pTool->m_HistorySignal.connect([&](boost::shared_ptr<px::ToolHistoryNode>) { ++nHistory; });
    pTool->m_FramesSignal.connect([&](const std::vector<gsk::Frame3<float>>& v) { nFrames += int(v.size()); });
    pTool->PublishFrame(gsk::Frame3<float>());
    EXPECT_EQ(nFrames, 1);

    pTool->Shutdown();
    pTool->PublishFrame(gsk::Frame3<float>());
    EXPECT_EQ(nFrames, 1);
    // The set still reaches the tool, whose history signal has no slots left.
    pTool->GetParameters().BeginValueChange();
    EXPECT_TRUE(pTool->GetParameters().EndValueChange());
    EXPECT_EQ(nHistory, 0);
}

TEST(ToolBaseTest, AssociatedObjectsAreWeak)
{
    auto pTool = boost::make_shared<PlainTool>();
    auto pA = boost::make_shared<int>(1);
    auto pB = boost::make_shared<int>(2);
    pTool->AddAssociatedObject(pA);
    pTool->AddAssociatedObject(pB);
    pTool->RemoveAssociatedObject(pA);
    ASSERT_EQ(pTool->GetAssociatedObjects().size(), 1u);
    EXPECT_EQ(pTool->GetAssociatedObjects().front().lock(), pB);
    pB.reset();
    EXPECT_TRUE(pTool->GetAssociatedObjects().front().expired());
    pTool->ClearAssociatedObjects();
    EXPECT_TRUE(pTool->GetAssociatedObjects().empty());
}

TEST(ToolStateChangeTest, CompositeReplaysEveryChildInOrder)
{
    std::vector<std::string> journal;
    auto pTool = boost::make_shared<PlainTool>();
    px::ToolStateCompositeChange empty;
    EXPECT_TRUE(empty.Apply(pTool));
    EXPECT_TRUE(empty.Revert(pTool));
    EXPECT_EQ(empty.ToString(), "{ [CompositeChange] }");

    px::ToolStateCompositeChange composite;
    composite.Append(boost::make_shared<LoggedChange>("A", journal));
    composite.Append(boost::make_shared<LoggedChange>("B", journal, false));
    composite.Append(boost::make_shared<LoggedChange>("C", journal));
    EXPECT_FALSE(composite.Apply(pTool));
    EXPECT_FALSE(composite.Revert(pTool));
    EXPECT_EQ(journal, (std::vector<std::string>{"apply A", "apply B", "apply C", "revert A", "revert B", "revert C"}));
    EXPECT_EQ(composite.ToString(), "{ [CompositeChange] A B C }");
}

TEST(ToolStateChangeTest, RecordedChangeIsWrappedAndReplayedThroughTheTool)
{
    std::vector<std::string> journal;
    auto pTool = boost::make_shared<PlainTool>();
    std::vector<boost::shared_ptr<px::ToolHistoryNode>> nodes;
    pTool->m_HistorySignal.connect([&](boost::shared_ptr<px::ToolHistoryNode> p) { nodes.push_back(p); });

    pTool->RecordToolStateChange(boost::make_shared<LoggedChange>("Move", journal), false);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->GetName(), "[ToolStateChanged - Move]");
    EXPECT_EQ(nodes[0]->ContinuesStep(), 1);
    pTool->ApplyHistoryNode(nodes[0], false);
    pTool->ApplyHistoryNode(nodes[0], true);
    EXPECT_EQ(journal, (std::vector<std::string>{"revert Move", "apply Move"}));
}

} // namespace
