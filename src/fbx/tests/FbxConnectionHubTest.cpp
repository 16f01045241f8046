#include "fbx/scene/core/FbxConnectionHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fbx/scene/core/FbxConnectionFilter.h"

namespace didido {
namespace {

// Hubs tagged with a kind; the filter accepts one kind.
class TaggedHub : public FbxConnectionHub {
public:
    explicit TaggedHub(int kind) : kind(kind) {}
    bool ConnectionEvent(int event, FbxConnectionHub* hub, int index, FbxConnectionHub* other, int type,
                         FbxConnectionHub* extra) override
    {
        events.push_back(event);
        if (refuse && (event == eRequestSource || event == eRequestDestination))
            return false;
        return FbxConnectionHub::ConnectionEvent(event, hub, index, other, type, extra);
    }
    int kind;
    bool refuse = false;
    std::vector<int> events;
};

class KindFilter : public FbxConnectionFilter {
public:
    explicit KindFilter(int kind) : mKind(kind) {}
    bool IsValid(const FbxConnectionHub* hub) const override
    {
        const auto* tagged = dynamic_cast<const TaggedHub*>(hub);
        return tagged && tagged->kind == mKind;
    }
    bool IsEqual(const FbxConnectionFilter* other) const override
    {
        const auto* same = dynamic_cast<const KindFilter*>(other);
        return same && same->mKind == mKind;
    }

private:
    int mKind;
};

class ConnectionHubTest : public ::testing::Test {
protected:
    // Filters outlive the hubs whose views keep them.
    KindFilter ones{1};
    KindFilter sameKind{1};
    TaggedHub target{0};
    TaggedHub a{1}, b{2}, c{1};
};

TEST_F(ConnectionHubTest, ConnectsBothSidesAndAllowsDuplicates)
{
    EXPECT_FALSE(target.ConnectSource(&target, 0));
    ASSERT_TRUE(target.ConnectSource(&a, 6));
    ASSERT_TRUE(target.ConnectSource(&a, 6));
    EXPECT_EQ(target.GetSourceCount(), 2);
    EXPECT_EQ(a.GetDestinationCount(), 2);
    EXPECT_EQ(target.GetSourceType(0), 6);
    ASSERT_TRUE(target.DisconnectSource(&a));
    EXPECT_EQ(target.GetSourceCount(), 1);
    EXPECT_EQ(a.GetDestinationCount(), 1);
    EXPECT_EQ(target.GetSource(5), nullptr);
    EXPECT_EQ(target.GetSourceType(-1), 0);
}

TEST_F(ConnectionHubTest, RefusedConnectionChangesNothing)
{
    a.refuse = true;
    EXPECT_FALSE(target.ConnectSource(&a, 0));
    EXPECT_EQ(target.GetSourceCount(), 0);
    EXPECT_EQ(a.GetDestinationCount(), 0);
    for (int event : target.events)
        EXPECT_LT(event, int(FbxConnectionHub::eAboutToAddSource)) << "only request events on a refusal";
}

TEST_F(ConnectionHubTest, OneWayConnectionsRecordOnlyTheDestinationSide)
{
    ASSERT_TRUE(target.ConnectSource(&a, FbxConnectionHub::kOneWayType));
    EXPECT_EQ(target.GetSourceCount(), 1);
    EXPECT_EQ(a.GetDestinationCount(), 0);
    EXPECT_TRUE(target.DisconnectSource(&a));
    EXPECT_EQ(target.GetSourceCount(), 0);
}

TEST_F(ConnectionHubTest, FilteredViewsFollowEveryChange)
{
    target.ConnectSource(&b, 0);
    FbxConnectionHub* view = target.GetView(&ones);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSourceCount(), 0);
    target.ConnectSource(&a, 0);
    target.ConnectSourceAt(0, &c, 0);  // c goes first in the parent and in the view
    ASSERT_EQ(view->GetSourceCount(), 2);
    EXPECT_EQ(view->GetSource(0), &c);
    EXPECT_EQ(view->GetSource(1), &a);
    EXPECT_EQ(target.GetView(&sameKind), view);
    target.DisconnectSource(&c);
    EXPECT_EQ(view->GetSourceCount(), 1);
    EXPECT_EQ(target.GetSourceCount(), 2);
}

TEST_F(ConnectionHubTest, MovesAndSwapsSources)
{
    target.ConnectSource(&a, 0);
    target.ConnectSource(&b, 0);
    target.ConnectSource(&c, 0);
    ASSERT_TRUE(target.MoveSource(2, 0));
    EXPECT_EQ(target.GetSource(0), &c);
    EXPECT_EQ(target.GetSource(1), &a);
    EXPECT_EQ(target.GetSource(2), &b);
    ASSERT_TRUE(target.MoveSource(0, 2));
    EXPECT_EQ(target.GetSource(0), &a);
    EXPECT_EQ(target.GetSource(2), &c);
    target.SwapSources(0, 2);
    EXPECT_EQ(target.GetSource(0), &c);
    EXPECT_EQ(target.GetSource(1), &b);
    EXPECT_EQ(target.GetSource(2), &a);
    EXPECT_FALSE(target.MoveSource(1, 1));
}

TEST_F(ConnectionHubTest, DestroyingAHubRemovesItEverywhere)
{
    TaggedHub second{0};
    {
        TaggedHub shared{1};
        target.ConnectSource(&shared, 0);
        second.ConnectSource(&shared, 0);
    }
    EXPECT_EQ(target.GetSourceCount(), 0);
    EXPECT_EQ(second.GetSourceCount(), 0);
}

TEST_F(ConnectionHubTest, AHubThatNoLongerAcceptsStillLeavesCleanly)
{
    {
        TaggedHub closing{0};
        closing.ConnectSource(&a, 0);
        closing.SetFlags(closing.GetFlags() & ~unsigned(FbxConnectionHub::eAcceptSources));
        EXPECT_FALSE(closing.DisconnectSource(&a));  // refused while it lives
    }
    EXPECT_EQ(a.GetDestinationCount(), 0) << "no entry may point at the destroyed hub";
}

TEST_F(ConnectionHubTest, DisconnectAllSurvivesHandlersThatDisconnect)
{
    // A handler that disconnects another source while the walk runs.
    struct Greedy : TaggedHub {
        Greedy() : TaggedHub(0) {}
        FbxConnectionHub* victim = nullptr;
        bool ConnectionEvent(int event, FbxConnectionHub* hub, int index, FbxConnectionHub* other, int type,
                             FbxConnectionHub* extra) override
        {
            if (event == eSourceRemoved && victim) {
                FbxConnectionHub* v = victim;
                victim = nullptr;
                DisconnectSource(v);
            }
            return TaggedHub::ConnectionEvent(event, hub, index, other, type, extra);
        }
    } greedy;
    greedy.ConnectSource(&a, 0);
    greedy.ConnectSource(&b, 0);
    greedy.ConnectSource(&c, 0);
    greedy.victim = &a;
    EXPECT_TRUE(greedy.DisconnectAllSources());
    EXPECT_EQ(greedy.GetSourceCount(), 0);
    EXPECT_EQ(a.GetDestinationCount(), 0);
}

} // namespace
} // namespace didido
