#include "kernel/qbcore/Progress.h"

#include "kernel/testmain/TestSupport.h"

#include <gtest/gtest.h>

#include <QObject>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using QBCore::Progress;
using QBCore::ProgressReportingProtocol;
using QBCoreTest::onMainThread;
using QBCoreTest::serveEventsUntil;

namespace {

struct Heard {
    bool completed;
    float fraction;
    std::wstring description;
    bool onMain;
};

class Listener : public ProgressReportingProtocol {
public:
    virtual ~Listener() = default;
    void progressUpdated(Progress*, float fraction, const std::wstring& description) override
    {
        record({false, fraction, description, onMainThread()});
    }
    void progressCompleted(Progress*, const std::wstring& description) override
    {
        record({true, 1.0f, description, onMainThread()});
    }
    std::vector<Heard> heard()
    {
        std::lock_guard guard(lock);
        return events;
    }

private:
    void record(const Heard& event)
    {
        std::lock_guard guard(lock);
        events.push_back(event);
    }
    std::mutex lock;
    std::vector<Heard> events;
};

std::shared_ptr<Progress> makeProgress(int total)
{
    return std::make_shared<Progress>(total);
}

} // namespace

TEST(Progress, CountsAndAnnouncesEveryChange)
{
    auto progress = std::make_shared<Progress>(100, L"Loading");
    auto listener = std::make_shared<Listener>();
    progress->addObserver(listener, false);

    EXPECT_EQ(++*progress, 1);
    EXPECT_EQ(*progress += 9, 10);
    progress->setCompletedUnitCount(10); // unchanged, still announced
    progress->setCompletedUnitCount(100);
    const std::vector<Heard> heard = listener->heard();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_FALSE(heard[0].completed);
    EXPECT_FLOAT_EQ(heard[0].fraction, 0.01f);
    EXPECT_EQ(heard[0].description, L"Loading");
    EXPECT_FLOAT_EQ(heard[1].fraction, 0.1f);
    EXPECT_FLOAT_EQ(heard[2].fraction, 0.1f);
    EXPECT_TRUE(heard[3].completed);
    EXPECT_TRUE(progress->isComplete());
}

TEST(Progress, DefaultIsIndeterminateAndCompleteFromTheStart)
{
    auto progress = std::make_shared<Progress>();
    auto listener = std::make_shared<Listener>();
    progress->addObserver(listener, false);
    EXPECT_EQ(progress->getTotalUnitCount(), -1);
    EXPECT_TRUE(progress->isIndeterminateProgress());
    EXPECT_TRUE(progress->isComplete());
    ++*progress;
    ASSERT_EQ(listener->heard().size(), 1u);
    EXPECT_TRUE(listener->heard()[0].completed);

    Progress zeroTotal(0);
    EXPECT_TRUE(std::isnan(zeroTotal.getFractionCompleted()));
}

TEST(ProgressTree, TotalGrowsToTheChildrensPendingSum)
{
    struct Case {
        int parentTotal;
        int expected;
    };
    for (const Case c : {Case{0, 80}, Case{100, 100}, Case{-1, 80}}) {
        auto parent = makeProgress(c.parentTotal);
        parent->addChildWithPendingCount(makeProgress(10), 30);
        parent->addChildWithPendingCount(makeProgress(10), 50);
        parent->addChildWithPendingCount(nullptr, 1000);
        EXPECT_EQ(parent->getTotalUnitCount(), c.expected) << "parent total " << c.parentTotal;
    }
}

TEST(ProgressTree, ChildMovesParentByItsShareAndAddingTwiceKeepsTheFirstCount)
{
    auto parent = makeProgress(0);
    auto child = makeProgress(10);
    parent->addChildWithPendingCount(child, 30);
    parent->addChildWithPendingCount(child, 500);
    EXPECT_EQ(parent->getTotalUnitCount(), 30);

    child->setCompletedUnitCount(5);
    EXPECT_EQ(parent->getCompletedUnitCount(), 15);
    child->setCompletedUnitCount(10);
    EXPECT_EQ(parent->getCompletedUnitCount(), 30);
    EXPECT_TRUE(parent->isComplete());
}

TEST(ProgressTree, TruncatedStepsStillLetTheParentComplete)
{
    // 10 units reported in steps of 0.05: every step truncates to nothing,
    // and the child's completion makes up the lost units.
    auto parent = makeProgress(0);
    auto child = makeProgress(20);
    parent->addChildWithPendingCount(child, 10);
    for (int step = 1; step < 20; ++step) {
        ++*child;
        EXPECT_EQ(parent->getCompletedUnitCount(), 0) << "step " << step;
    }
    ++*child;
    EXPECT_EQ(parent->getCompletedUnitCount(), 10);
    EXPECT_TRUE(parent->isComplete());
    ++*child; // announced again: nothing more is credited
    EXPECT_EQ(parent->getCompletedUnitCount(), 10);
}

TEST(ProgressTree, ThreeLevelTreeReachesTheRootAndTheRootsObservers)
{
    auto root = makeProgress(0);
    auto middle = makeProgress(0);
    auto leafA = makeProgress(3);
    auto leafB = makeProgress(7);
    root->addChildWithPendingCount(middle, 100);
    middle->addChildWithPendingCount(leafA, 50);
    middle->addChildWithPendingCount(leafB, 50);
    auto listener = std::make_shared<Listener>();
    root->addObserver(listener, true);

    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            ++*leafA;
        for (int i = 0; i < 7; ++i)
            ++*leafB;
    });
    worker.join();
    EXPECT_EQ(root->getCompletedUnitCount(), 100);
    ASSERT_TRUE(serveEventsUntil([&] {
        auto heard = listener->heard();
        return !heard.empty() && heard.back().completed;
    }));
    for (const Heard& event : listener->heard())
        EXPECT_TRUE(event.onMain);
}

TEST(ProgressTree, AdoptedChildLosesItsEarlierObservers)
{
    auto parent = makeProgress(0);
    auto child = makeProgress(4);
    auto earlier = std::make_shared<Listener>();
    child->addObserver(earlier, false);
    parent->addChildWithPendingCount(child, 4);
    ++*child;
    EXPECT_TRUE(earlier->heard().empty());
    EXPECT_EQ(child->getDelegate(), static_cast<ProgressReportingProtocol*>(parent.get()));
}

TEST(ProgressTree, UnownedParentIsRefusedAndNothingChanges)
{
    Progress parent(0);
    auto child = makeProgress(4);
    EXPECT_THROW(parent.addChildWithPendingCount(child, 4), std::bad_weak_ptr);
    EXPECT_EQ(parent.getTotalUnitCount(), 0);
    EXPECT_EQ(child->getDelegate(), nullptr);
}

TEST(Progress, BackgroundAnnouncementKeepsTheObjectAliveForMainThreadDelivery)
{
    auto listener = std::make_shared<Listener>();
    {
        auto progress = makeProgress(2);
        progress->addObserver(listener, true);
        std::thread worker([progress]() mutable { ++*progress; });
        worker.join();
    } // last owner gone before the main thread delivers
    ASSERT_TRUE(serveEventsUntil([&] { return listener->heard().size() == 1; }));
    EXPECT_FLOAT_EQ(listener->heard()[0].fraction, 0.5f);
}
