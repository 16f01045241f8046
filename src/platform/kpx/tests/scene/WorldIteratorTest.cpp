#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/DependencyNotifier.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/ISpatialCell.h"
#include "platform/kpx/Kpx/Utilities/ViewHelper.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kpx;
using namespace Kpx::Graphics;
using namespace Kpx::Objects;

namespace {
std::vector<ISpatialNode*> walk(IWorldIterator* it)
{
    std::vector<ISpatialNode*> seen;
    it->MoveFirst({0, 0, 0});
    while (ISpatialNode* n = it->MoveNext()) seen.push_back(n);
    it->Delete();
    return seen;
}

// A cell with a fixed node list (possibly with empty entries) and children.
class FixedCell : public ISpatialCell {
public:
    std::vector<ARenderNode*> nodes;
    std::vector<ISpatialCell*> children;

    SBox3 WorldBox() const override { return SBox3(); }
    IWorldIterator* GetIterator(int) override { return new CellIterator(this); }
    bool HasChildren() const override { return !children.empty(); }
    int NodeCount() const override { return static_cast<int>(nodes.size()); }
    int TotalNodeCount() const override { return NodeCount(); }
    ARenderNode* NodeAt(int i) const override { return nodes[static_cast<std::size_t>(i)]; }
    ISpatialCell* ChildAt(int i) const override
    {
        return i >= 0 && i < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(i)] : nullptr;
    }
};
} // namespace

TEST(WorldIterator, ListWorldWalksItsNodesInOrder)
{
    AutoPtr<ARenderList> world(new ARenderList(nullptr, true));
    EXPECT_TRUE(world->SupportsNotification());
    EXPECT_TRUE(walk(world->GetIterator(0)).empty()) << "an empty world walks nothing";
    AutoPtr<GroupNode> a(new GroupNode), b(new GroupNode), c(new GroupNode);
    world->Add(a);
    world->Add(b);
    world->Add(c);
    world->Remove(b);
    EXPECT_EQ(walk(world->GetIterator(0)), (std::vector<ISpatialNode*>{a.get(), c.get()}));
    EXPECT_EQ(a->OwnerWorld(), world.get());
    EXPECT_TRUE(Utilities::ViewHelper::GetWorldBox(0.0, 1, world.get(), false).IsEmpty()) << "empty groups";
    EXPECT_TRUE(Utilities::ViewHelper::GetWorldBox(0.0, 1, nullptr, false).IsEmpty());
    world->Clear();
    EXPECT_EQ(world->Count(), 0);
    EXPECT_EQ(a->OwnerWorld(), nullptr);
    EXPECT_EQ(a->RefCount(), 1);
}

TEST(WorldIterator, CellWalksNodesSkippingEmptyEntriesThenChildren)
{
    AutoPtr<GroupNode> a(new GroupNode), b(new GroupNode);
    FixedCell child1, child2, cell;
    cell.nodes = {a.get(), nullptr, b.get()};
    EXPECT_EQ(walk(cell.GetIterator(0)), (std::vector<ISpatialNode*>{a.get(), b.get()})) << "a leaf ends after its nodes";
    cell.children = {&child1, &child2};
    const std::vector<ISpatialNode*> seen = walk(cell.GetIterator(0));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2], static_cast<ISpatialNode*>(&child1));
    EXPECT_TRUE(seen[3]->IsCell());
    EXPECT_FALSE(seen[0]->IsCell());
}

TEST(Notifiers, ANodeNotifierRemovesItFromTheOwnersContentWorld)
{
    AutoPtr<GroupNode> model(new GroupNode);
    AutoPtr<AWorld> chunks(new AWorld);
    model->World(chunks);
    AutoPtr<GroupNode> chunk(new GroupNode);
    chunks->Add(chunk);

    EXPECT_EQ(NotifierList::GetFromNode(chunk, false), nullptr);
    NotifierList* list = NotifierList::GetFromNode(chunk, true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(NotifierList::GetFromNode(chunk, true), list) << "one list per node";
    list->Add(new DependencyNotifier(model));
    auto it = list->GetIterator();
    DependencyNotifier* notifier = it.Next();
    ASSERT_NE(notifier, nullptr);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(notifier->World(), chunks.get());
    EXPECT_TRUE(notifier->RemoveNode(chunk));
    EXPECT_FALSE(chunks->Contains(chunk));
    EXPECT_FALSE(notifier->RemoveNode(chunk));

    // A plain owner answers the world that holds it.
    AutoPtr<AWorld> layer(new AWorld);
    AutoPtr<GroupNode> plain(new GroupNode);
    layer->Add(plain);
    EXPECT_EQ(DependencyNotifier(plain).World(), layer.get());
}
