#include "kernel/tasks/ATask.h"
#include "kernel/tasks/Dispatch.h"
#include "kernel/tasks/GlobalQueueTable.h"
#include "kernel/tasks/TaskBlock.h"
#include "kernel/tasks/TaskQueue.h"

#include "kernel/testmain/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace QBCore;
using QBCoreTest::onMainThread;
using QBCoreTest::serveEventsUntil;

namespace {

// Rebuilds the global queues as a machine of the given thread count would
// have them, and restores the machine's own count afterwards.
class GlobalQueuesWithThreads : public ::testing::Test {
protected:
    void useIdealThreadCount(int threads)
    {
        GlobalQueueTable::setIdealThreadCount(threads);
        GlobalQueueTable::clear();
    }
    void TearDown() override
    {
        GlobalQueueTable::setIdealThreadCount(0);
        GlobalQueueTable::clear();
    }
};

// A task that blocks its worker until released, to hold a queue busy.
struct Gate {
    std::promise<void> opened;
    std::shared_future<void> opening = opened.get_future().share();
    std::atomic<bool> entered{false};
    std::function<void()> block()
    {
        return [this] {
            entered = true;
            opening.wait();
        };
    }
    void open() { opened.set_value(); }
};

} // namespace

TEST(GlobalQueueSplit, SharesIdealThreadCountMinusOneRoundRobinFromLevelOne)
{
    struct Case {
        int ideal;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {1, {1, 1, 1, 1}}, {2, {1, 1, 1, 1}}, {5, {1, 1, 1, 1}},  {6, {2, 1, 1, 1}},
        {8, {2, 2, 2, 1}}, {12, {3, 3, 3, 2}}, {16, {4, 4, 4, 3}}, {0, {1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalQueueTable::workerCounts(c.ideal), c.expected) << "ideal thread count " << c.ideal;
}

TEST_F(GlobalQueuesWithThreads, EightThreadsGiveOneTwoTwoTwoOneWorkers)
{
    useIdealThreadCount(8);
    const int expected[] = {1, 2, 2, 2, 1};
    for (int level = 0; level <= 4; ++level) {
        TaskQueue* queue = TaskQueue::getGlobalQueue(static_cast<EQualityOfService>(level));
        ASSERT_NE(queue, nullptr) << "level " << level;
        EXPECT_EQ(queue->getMaxConcurrency(), expected[level]) << "level " << level;
        EXPECT_EQ(queue->getQOS(), level);
    }
    EXPECT_EQ(TaskQueue::getGUIQueue(), TaskQueue::getGlobalQueue(EQualityOfService_GUI));
    EXPECT_EQ(TaskQueue::getGlobalQueue(static_cast<EQualityOfService>(5)), nullptr);
    EXPECT_FALSE(dispatchAsync([] {}, static_cast<EQualityOfService>(5)));
}

TEST_F(GlobalQueuesWithThreads, AboutToQuitDropsTheQueuesAndTheNextUseBuildsNewOnes)
{
    useIdealThreadCount(8);
    std::weak_ptr<TaskQueue> before = GlobalQueueTable::queue(EQualityOfService_Normal);
    ASSERT_FALSE(before.expired());
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_TRUE(before.expired());

    std::atomic<bool> ran{false};
    EXPECT_TRUE(dispatchAsync([&] { ran = true; }, EQualityOfService_Normal));
    EXPECT_TRUE(serveEventsUntil([&] { return ran.load(); }));
    EXPECT_NE(TaskQueue::getGlobalQueue(EQualityOfService_Normal), nullptr);
}

TEST(GuiQueue, RunsWorkOnTheMainThread)
{
    // Posted on the main thread: runs inside the call.
    bool ranInline = false;
    EXPECT_TRUE(dispatchSync([&] { ranInline = onMainThread(); }, EQualityOfService_GUI));
    EXPECT_TRUE(ranInline);

    // Posted from a worker: runs later, on the main thread.
    std::atomic<int> mainThreadRuns{0};
    dispatchAsync(
        [&] {
            dispatchAsync([&] { mainThreadRuns += onMainThread() ? 1 : 100; }, EQualityOfService_GUI);
        },
        EQualityOfService_Normal);
    EXPECT_TRUE(serveEventsUntil([&] { return mainThreadRuns.load() != 0; }));
    EXPECT_EQ(mainThreadRuns.load(), 1);
}

TEST(GuiQueue, WorkerWaitsSynchronouslyForMainThreadWork)
{
    std::atomic<bool> done{false};
    std::atomic<bool> innerOnMain{false};
    dispatchAsync(
        [&] {
            dispatchSync([&] { innerOnMain = onMainThread(); }, EQualityOfService_GUI);
            done = true;
        },
        EQualityOfService_High);
    EXPECT_TRUE(serveEventsUntil([&] { return done.load(); }));
    EXPECT_TRUE(innerOnMain.load());
}

TEST(GuiQueue, MainThreadWaitingForQueuedGuiTaskRunsItInsteadOfHanging)
{
    auto task = std::make_shared<TaskBlock>([] {});
    std::thread poster([&] { dispatchAsync(task, EQualityOfService_GUI); });
    poster.join();
    task->waitTillFinished();
    EXPECT_EQ(task->getTaskState(), ATask::ETaskState_Finished);
}

TEST_F(GlobalQueuesWithThreads, NestedSyncWaitOnSingleWorkerLevelMovesWorkToOverflowQueue)
{
    useIdealThreadCount(8); // level 4 has one worker
    ASSERT_EQ(TaskQueue::getGlobalQueue(EQualityOfService_Idle)->getMaxConcurrency(), 1);

    std::atomic<QThread*> outerThread{nullptr};
    std::atomic<QThread*> innerThread{nullptr};
    std::atomic<bool> done{false};
    dispatchAsync(
        [&] {
            outerThread = QThread::currentThread();
            dispatchSync([&] { innerThread = QThread::currentThread(); }, EQualityOfService_Idle);
            done = true;
        },
        EQualityOfService_Idle);
    ASSERT_TRUE(serveEventsUntil([&] { return done.load(); }));
    EXPECT_NE(innerThread.load(), nullptr);
    EXPECT_NE(innerThread.load(), outerThread.load());

    // The worker was resumed: the next level-4 task runs on it again.
    std::atomic<QThread*> laterThread{nullptr};
    dispatchAsync([&] { laterThread = QThread::currentThread(); }, EQualityOfService_Idle);
    ASSERT_TRUE(serveEventsUntil([&] { return laterThread.load() != nullptr; }));
    EXPECT_EQ(laterThread.load(), outerThread.load());
}

TEST(TaskQueueNesting, SyncChainDeeperThanTheWorkerCountCompletes)
{
    const int workers = TaskQueue::getGlobalQueue(EQualityOfService_High)->getMaxConcurrency();
    const int depth = workers + 3;
    std::atomic<int> deepest{0};
    std::function<void(int)> descend = [&](int level) {
        deepest = std::max(deepest.load(), level);
        if (level < depth)
            dispatchSync([&, level] { descend(level + 1); }, EQualityOfService_High);
    };
    std::atomic<bool> done{false};
    dispatchAsync(
        [&] {
            descend(1);
            done = true;
        },
        EQualityOfService_High);
    ASSERT_TRUE(serveEventsUntil([&] { return done.load(); }));
    EXPECT_EQ(deepest.load(), depth);
}

TEST(TaskQueueNesting, WaitersFromSeveralThreadsAllComplete)
{
    // More outer tasks than workers, each waiting for an inner task of the
    // same level: every wait must end.
    auto queue = TaskQueue::createQueue(EQualityOfService_Low, 2);
    std::atomic<int> finished{0};
    for (int i = 0; i < 6; ++i) {
        queue->addTask([&, queue] {
            auto inner = std::make_shared<TaskBlock>([] {});
            queue->addTask(inner);
            inner->waitTillFinished();
            ++finished;
        });
    }
    EXPECT_TRUE(serveEventsUntil([&] { return finished.load() == 6; }));
}

TEST(PrivateQueue, ConcurrencyAndLevelRules)
{
    EXPECT_EQ(TaskQueue::createQueue(EQualityOfService_GUI, 3), nullptr);
    auto automatic = TaskQueue::createQueue(EQualityOfService_Normal, 0);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->getMaxConcurrency(), std::max(1, QThread::idealThreadCount() - 1));
    EXPECT_EQ(TaskQueue::createQueue(EQualityOfService_Low, 3)->getMaxConcurrency(), 3);
    auto otherLevel = TaskQueue::createQueue(static_cast<EQualityOfService>(9), 1);
    ASSERT_NE(otherLevel, nullptr);
    std::atomic<bool> ran{false};
    otherLevel->addTask([&] { ran = true; });
    EXPECT_TRUE(serveEventsUntil([&] { return ran.load(); }));
}

TEST(PrivateQueue, TasksFromOneThreadStartInOrder)
{
    auto queue = TaskQueue::createQueue(EQualityOfService_Normal, 1);
    std::mutex lock;
    std::vector<int> order;
    for (int i = 0; i < 50; ++i)
        queue->addTask([&, i] {
            std::lock_guard guard(lock);
            order.push_back(i);
        });
    ASSERT_TRUE(serveEventsUntil([&] {
        std::lock_guard guard(lock);
        return order.size() == 50;
    }));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(PrivateQueue, TaskAddedTwiceRunsOnce)
{
    auto queue = TaskQueue::createQueue(EQualityOfService_Normal, 3);
    std::atomic<int> runs{0};
    auto task = std::make_shared<TaskBlock>([&] { ++runs; });
    queue->addTask(task);
    queue->addTask(task);
    task->waitTillFinished();
    // Give the second entry time to be taken and skipped.
    auto marker = std::make_shared<TaskBlock>([] {});
    auto single = TaskQueue::createQueue(EQualityOfService_Normal, 1);
    single->addTask(task);
    single->addTask(marker);
    marker->waitTillFinished();
    EXPECT_EQ(runs.load(), 1);
}

TEST(TaskCancellation, PendingTaskIsRemovedAndNeverRuns)
{
    auto queue = TaskQueue::createQueue(EQualityOfService_Normal, 1);
    Gate gate;
    auto blocker = std::make_shared<TaskBlock>(gate.block());
    std::atomic<bool> cancelledRan{false};
    auto cancelled = std::make_shared<TaskBlock>([&] { cancelledRan = true; });
    auto after = std::make_shared<TaskBlock>([] {});
    queue->addTask(blocker);
    queue->addTask(cancelled);
    queue->addTask(after);
    ASSERT_TRUE(serveEventsUntil([&] { return gate.entered.load(); }));

    EXPECT_FALSE(blocker->cancelTask()) << "a running task cannot be cancelled";
    EXPECT_TRUE(cancelled->cancelTask());
    EXPECT_FALSE(cancelled->cancelTask()) << "already removed";
    cancelled->waitTillFinished(); // returns: a cancelled task will never finish
    gate.open();
    after->waitTillFinished();
    EXPECT_FALSE(cancelledRan.load());
    EXPECT_EQ(cancelled->getTaskState(), ATask::ETaskState_Pending);
    EXPECT_FALSE(after->cancelTask()) << "a finished task cannot be cancelled";

    auto neverQueued = std::make_shared<TaskBlock>([] {});
    EXPECT_FALSE(neverQueued->cancelTask());
}

TEST(TaskCancellation, CancelAllLeavesTheRunningTaskAlone)
{
    auto queue = TaskQueue::createQueue(EQualityOfService_Normal, 1);
    Gate gate;
    std::atomic<bool> runningFinished{false};
    queue->addTask([&] {
        gate.block()();
        runningFinished = true;
    });
    std::atomic<int> droppedRuns{0};
    std::vector<std::shared_ptr<ATask>> dropped;
    for (int i = 0; i < 5; ++i) {
        dropped.push_back(std::make_shared<TaskBlock>([&] { ++droppedRuns; }));
        queue->addTask(dropped.back());
    }
    ASSERT_TRUE(serveEventsUntil([&] { return gate.entered.load(); }));
    queue->cancelAllTasks();
    gate.open();
    ASSERT_TRUE(serveEventsUntil([&] { return runningFinished.load(); }));
    auto marker = std::make_shared<TaskBlock>([] {});
    queue->addTask(marker);
    marker->waitTillFinished();
    EXPECT_EQ(droppedRuns.load(), 0);
    for (const auto& task : dropped)
        EXPECT_EQ(task->getTaskState(), ATask::ETaskState_Pending);
}

TEST(TaskFailure, ThrowingOrEmptyTaskReleasesWaitersAndKeepsTheWorker)
{
    auto queue = TaskQueue::createQueue(EQualityOfService_Normal, 1);
    const std::function<void()> bodies[] = {
        [] { throw std::runtime_error("disk full"); },
        [] { throw 42; },
        std::function<void()>(), // empty: bad_function_call
    };
    for (const auto& body : bodies) {
        auto failing = std::make_shared<TaskBlock>(body);
        queue->addTask(failing);
        failing->waitTillFinished();
        EXPECT_EQ(failing->getTaskState(), ATask::ETaskState_Finished);
    }
    std::atomic<bool> later{false};
    auto next = std::make_shared<TaskBlock>([&] { later = true; });
    queue->addTask(next);
    next->waitTillFinished();
    EXPECT_TRUE(later.load());

    EXPECT_TRUE(dispatchSync(std::function<void()>(), EQualityOfService_GUI));
    EXPECT_TRUE(dispatchSync(std::shared_ptr<ATask>(), EQualityOfService_Normal));
}

TEST(TaskState, RunTaskRunsOnceAndTracksState)
{
    int runs = 0;
    auto task = std::make_shared<TaskBlock>([&] { ++runs; });
    EXPECT_EQ(task->getTaskState(), ATask::ETaskState_Pending);
    task->runTask();
    task->runTask();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(task->getTaskState(), ATask::ETaskState_Finished);
    task->waitTillFinished(); // finished: returns at once
}
