#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/EditTools/SurfacePointChanges.h"
#include "sculpt/libmeshtools/EditTools/SurfacePointToolAddOn.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using px::SurfaceFrame;

SurfaceFrame At(float x, float y = 0, float z = 0, unsigned tID = 1)
{
    SurfaceFrame f;
    f.tID = tID;
    f.frame.Origin = Wm4::Vector3<float>(x, y, z);
    return f;
}

// A tool that keeps surface points, logs its hooks and keeps the records it
// publishes (no tool manager: records reach the history signal directly).
class PointTool : public px::Tool, public px::SurfacePointToolAddOn
{
public:
    PointTool()
    {
        m_HistorySignal.connect([this](boost::shared_ptr<px::ToolHistoryNode> p) { records.push_back(p); });
        PointAdded.connect([this](boost::shared_ptr<px::Tool>, unsigned n) { signals.push_back("+" + std::to_string(n)); });
        PointRemoved.connect([this](boost::shared_ptr<px::Tool>, unsigned n) { signals.push_back("-" + std::to_string(n)); });
        PointMoved.connect([this](boost::shared_ptr<px::Tool>, unsigned n, const SurfaceFrame&, const SurfaceFrame&) {
            signals.push_back("~" + std::to_string(n));
        });
    }
    int Accept() override { return 4; }
    int Cancel() override { return 4; }
    boost::shared_ptr<px::Tool> GetTool() override { return shared_from_this(); }
    bool HandlePointAdded(unsigned, const SurfaceFrame&) override { return bAllow; }
    bool HandlePointRemoved(unsigned) override { return bAllow; }
    bool HandlePointMoved(unsigned, const SurfaceFrame&) override { return bAllow; }
    bool ValidateFrame(SurfaceFrame& frame) override { return frame.tID != gsk::IMesh::InvalidID; }

    unsigned NextID() const { return m_nNextID; }
    // Replays a record as the history would (undo: bRedo false).
    void Replay(std::size_t i, bool bRedo) { records.at(i)->Apply(shared_from_this(), bRedo); }

    bool bAllow = true;
    std::vector<boost::shared_ptr<px::ToolHistoryNode>> records;
    std::vector<std::string> signals;
};

std::vector<unsigned> Ids(const px::SurfacePointToolAddOn& addOn)
{
    px::SurfacePointToolAddOn::PointList points;
    addOn.GetPoints(points);
    std::vector<unsigned> ids;
    for (const auto& p : points)
        ids.push_back(p.first);
    return ids;
}

TEST(SurfacePointToolAddOnTest, IdsAreNeverReusedAndVetoesUseThemUp)
{
    auto pTool = boost::make_shared<PointTool>();
    unsigned nID = 0;
    ASSERT_TRUE(pTool->AddPoint(At(0), nID));
    EXPECT_EQ(nID, 1u);
    ASSERT_TRUE(pTool->RemovePoint(1));
    pTool->bAllow = false;
    EXPECT_FALSE(pTool->AddPoint(At(0), nID));
    EXPECT_EQ(nID, 2u);
    pTool->bAllow = true;
    ASSERT_TRUE(pTool->AddPoint(At(0), nID));
    EXPECT_EQ(nID, 3u);
    EXPECT_EQ(pTool->signals, (std::vector<std::string>{"+1", "-1", "+3"}));
    EXPECT_FALSE(pTool->RemovePoint(42));

    ASSERT_TRUE(pTool->InsertPoint(7, At(1), true));
    EXPECT_EQ(pTool->NextID(), 8u);
    AssertCapture asserts;
    EXPECT_FALSE(pTool->InsertPoint(9, At(1), false));
    EXPECT_TRUE(asserts.contains("false"));
}

TEST(SurfacePointToolAddOnTest, RemoveAllIsOneUndoStepInIdOrder)
{
    auto pTool = boost::make_shared<PointTool>();
    for (unsigned n : {2u, 5u, 9u})
        pTool->InsertPoint(n, At(float(n)), true);
    pTool->records.clear();
    pTool->signals.clear();
    EXPECT_TRUE(pTool->RemoveAllPoints());
    EXPECT_EQ(pTool->signals, (std::vector<std::string>{"-2", "-5", "-9"}));
    ASSERT_EQ(pTool->records.size(), 3u);
    EXPECT_EQ(pTool->records[0]->GetName(), "[ToolStateChanged - AddRemoveSurfacePointChange]");
    EXPECT_TRUE(pTool->RemoveAllPoints());

    // Undo re-inserts under the old IDs without recording.
    for (std::size_t i = 0; i < 3; ++i)
        pTool->Replay(i, false);
    EXPECT_EQ(Ids(*pTool), (std::vector<unsigned>{2, 5, 9}));
}

TEST(SurfacePointToolAddOnTest, NearestPointTiesAndLimit)
{
    auto pTool = boost::make_shared<PointTool>();
    unsigned nID;
    pTool->AddPoint(At(1), nID);
    pTool->AddPoint(At(-1), nID);
    EXPECT_EQ(pTool->FindNearestPoint(Wm4::Vector3<float>(0, 0, 0), 5.0f), 1u);
    EXPECT_EQ(pTool->FindNearestPoint(Wm4::Vector3<float>(0, 0, 0), 1.0f), px::SurfacePointToolAddOn::NoPoint);
    EXPECT_EQ(pTool->FindNearestPoint(Wm4::Vector3<float>(1, 0, 0), 0.0f), px::SurfacePointToolAddOn::NoPoint);
}

TEST(SurfacePointToolAddOnTest, DragRecordsOneMoveAndUndoRedoFollowIt)
{
    auto pTool = boost::make_shared<PointTool>();
    unsigned nID;
    pTool->AddPoint(At(0), nID);
    pTool->records.clear();
    pTool->signals.clear();

    ASSERT_TRUE(pTool->BeginInteractiveUpdate(nID));
    AssertCapture asserts;
    EXPECT_FALSE(pTool->BeginInteractiveUpdate(nID));
    for (float x : {1.0f, 2.0f, 3.0f})
        pTool->MovePoint(nID, At(x));
    EXPECT_EQ(pTool->signals.size(), 3u);
    EXPECT_TRUE(pTool->records.empty());
    EXPECT_TRUE(pTool->EndInteractiveUpdate(nID));
    ASSERT_EQ(pTool->records.size(), 1u);

    SurfaceFrame f;
    pTool->Replay(0, false);
    pTool->GetPoint(nID, f);
    EXPECT_EQ(f.frame.Origin.X(), 0.0f);
    pTool->Replay(0, true);
    pTool->GetPoint(nID, f);
    EXPECT_EQ(f.frame.Origin.X(), 3.0f);
}

TEST(SurfacePointToolAddOnTest, DragEndsAndCancels)
{
    auto pTool = boost::make_shared<PointTool>();
    unsigned nID;
    pTool->AddPoint(At(0), nID);
    pTool->records.clear();

    // Back at the start: nothing recorded, but idle again.
    pTool->BeginInteractiveUpdate(nID);
    pTool->MovePoint(nID, At(1));
    pTool->MovePoint(nID, At(0));
    EXPECT_FALSE(pTool->EndInteractiveUpdate(nID));
    EXPECT_FALSE(pTool->IsInInteractiveUpdate());

    // The dragged point removed: false, idle, a new drag may start.
    unsigned nOther;
    pTool->AddPoint(At(5), nOther);
    pTool->BeginInteractiveUpdate(nOther);
    pTool->RemovePoint(nOther);
    EXPECT_FALSE(pTool->EndInteractiveUpdate(nOther));
    EXPECT_TRUE(pTool->BeginInteractiveUpdate(nID));

    // A cancelled drag puts the point back where it started.
    pTool->MovePoint(nID, At(4));
    EXPECT_TRUE(pTool->CancelInteractiveUpdate());
    SurfaceFrame f;
    pTool->GetPoint(nID, f);
    EXPECT_EQ(f.frame.Origin.X(), 0.0f);
    EXPECT_FALSE(pTool->CancelInteractiveUpdate());
}

TEST(SurfacePointToolAddOnTest, HistorySwitchAndSnapshots)
{
    auto pTool = boost::make_shared<PointTool>();
    pTool->RecordAllPointsPresent(false);
    EXPECT_TRUE(pTool->records.empty());
    pTool->SetHistoryEnabled(false);
    unsigned nA, nB;
    pTool->AddPoint(At(1), nA);
    pTool->AddPoint(At(4), nB);
    pTool->MovePoint(nA, At(2));
    pTool->RecordAllPointsPresent(false);
    EXPECT_TRUE(pTool->records.empty());
    EXPECT_EQ(pTool->signals.size(), 3u);

    pTool->SetHistoryEnabled(true);
    pTool->RecordAllPointsPresent(false);
    ASSERT_EQ(pTool->records.size(), 1u);
    EXPECT_EQ(pTool->records[0]->GetName(), "[ToolStateChanged - { [CompositeChange] AddRemoveSurfacePointChange "
                                            "AddRemoveSurfacePointChange }]");
    // Redo of "present" does nothing; undo re-inserts a removed point.
    pTool->Replay(0, true);
    pTool->SetHistoryEnabled(false);
    pTool->RemovePoint(nB);
    pTool->Replay(0, false);
    EXPECT_EQ(Ids(*pTool), (std::vector<unsigned>{1, 2}));

    // A change replayed on a tool without points fails.
    px::MoveSurfacePointChange move(1, At(0), At(1));
    struct Plain : px::Tool {
        int Accept() override { return 4; }
        int Cancel() override { return 4; }
    };
    EXPECT_FALSE(move.Apply(boost::make_shared<Plain>()));
    EXPECT_TRUE(move.Apply(pTool));
}

} // namespace
