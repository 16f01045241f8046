#include "kernel/tasks/TaskQueue.h"

#include "kernel/tasks/ATask.h"
#include "kernel/tasks/GlobalQueueTable.h"
#include "kernel/tasks/TaskBlock.h"
#include "kernel/tasks/TaskWorker.h"

#include <QMetaType>
#include <QThread>

#include <algorithm>

namespace QBCore {
namespace {

int workerCountFor(EQualityOfService level, int maxConcurrency)
{
    if (level == EQualityOfService_GUI)
        return 1;
    if (maxConcurrency >= 1)
        return maxConcurrency;
    return std::max(1, QThread::idealThreadCount() - 1);
}

void registerTaskPointerType()
{
    static const int registered = qRegisterMetaType<QBCore::ATask*>("QBCore::ATask*");
    (void)registered;
}

} // namespace

TaskQueue::TaskQueue(EQualityOfService level, int maxConcurrency)
    : m_level(level)
    , m_requestedConcurrency(maxConcurrency)
{
}

std::shared_ptr<TaskQueue> TaskQueue::makeQueue(EQualityOfService level, int maxConcurrency)
{
    registerTaskPointerType();
    std::shared_ptr<TaskQueue> queue(new TaskQueue(level, maxConcurrency));
    // Workers keep a weak reference to their queue, so they are made once
    // the queue has its owner.
    queue->startWorkers(workerCountFor(level, maxConcurrency));
    return queue;
}

std::shared_ptr<TaskQueue> TaskQueue::createQueue(EQualityOfService level, int maxConcurrency)
{
    if (level == EQualityOfService_GUI)
        return {};
    return makeQueue(level, maxConcurrency);
}

void TaskQueue::startWorkers(int count)
{
    const std::shared_ptr<TaskQueue> self = shared_from_this();
    const Qt::ConnectionType announce =
        m_level == EQualityOfService_GUI ? Qt::AutoConnection : Qt::QueuedConnection;
    m_workers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* worker = new TaskWorker(self, m_level);
        QObject::connect(this, &TaskQueue::newTaskArrived, worker, &TaskWorker::runArrivedTask, announce);
        m_workers.push_back(worker);
    }
}

TaskQueue::~TaskQueue()
{
    // Tasks still pending are released and never run. Each worker is deleted
    // on its own thread, which then ends.
    disconnect(this, &TaskQueue::newTaskArrived, nullptr, nullptr);
    {
        std::lock_guard lock(m_pendingLock);
        m_pending.clear();
    }
    for (TaskWorker* worker : m_workers)
        worker->deleteLater();
}

TaskQueue* TaskQueue::getGlobalQueue(EQualityOfService level)
{
    return GlobalQueueTable::queue(level).get();
}

TaskQueue* TaskQueue::getGUIQueue()
{
    return getGlobalQueue(EQualityOfService_GUI);
}

void TaskQueue::addTask(const std::function<void()>& block)
{
    addTask(std::shared_ptr<ATask>(std::make_shared<TaskBlock>(block)));
}

void TaskQueue::addTask(const std::shared_ptr<ATask>& task)
{
    if (!task)
        return;
    if (m_level != EQualityOfService_GUI && areAllWorkersPaused()) {
        // Every worker waits for other work; a queue of its own keeps this
        // task from waiting behind them.
        createQueue(m_level, 1)->addTask(task);
        return;
    }
    {
        std::lock_guard lock(m_pendingLock);
        task->setQueue(shared_from_this());
        m_pending.push_back(task);
    }
    emit newTaskArrived(task.get());
}

bool TaskQueue::cancelTask(const std::shared_ptr<ATask>& task)
{
    if (!task)
        return false;
    std::shared_ptr<ATask> removed = findAndRemoveTask(task.get());
    if (!removed)
        return false;
    removed->markCancelled();
    return true;
}

void TaskQueue::cancelAllTasks()
{
    std::deque<std::shared_ptr<ATask>> dropped;
    {
        std::lock_guard lock(m_pendingLock);
        dropped.swap(m_pending);
    }
    for (const auto& task : dropped)
        task->markCancelled();
}

int TaskQueue::getMaxConcurrency() const
{
    return static_cast<int>(m_workers.size());
}

EQualityOfService TaskQueue::getQOS() const
{
    return m_level;
}

bool TaskQueue::areAllWorkersPaused() const
{
    return std::all_of(m_workers.begin(), m_workers.end(),
                       [](const TaskWorker* worker) { return worker->isPaused(); });
}

std::shared_ptr<ATask> TaskQueue::findAndRemoveTask(ATask* task)
{
    std::lock_guard lock(m_pendingLock);
    auto found = std::find_if(m_pending.begin(), m_pending.end(),
                              [task](const std::shared_ptr<ATask>& entry) { return entry.get() == task; });
    if (found == m_pending.end())
        return {};
    std::shared_ptr<ATask> taken = std::move(*found);
    m_pending.erase(found);
    return taken;
}

TaskWorker* TaskQueue::workerInThread(QThread* thread) const
{
    auto found = std::find_if(m_workers.begin(), m_workers.end(),
                              [thread](const TaskWorker* worker) { return worker->workerThread() == thread; });
    return found == m_workers.end() ? nullptr : *found;
}

bool TaskQueue::hasWorkerInThread(QThread* thread) const
{
    return workerInThread(thread) != nullptr;
}

void TaskQueue::pauseWorkerInThread(QThread* thread)
{
    if (TaskWorker* worker = workerInThread(thread))
        worker->setPaused(true);
    if (m_level != EQualityOfService_GUI)
        moveAwayPendingWhileAllPaused();
}

void TaskQueue::moveAwayPendingWhileAllPaused()
{
    // No worker is free to take the pending work (it may be the very work the
    // paused workers wait for): hand it, oldest first, to one new queue with
    // a thread of its own.
    std::shared_ptr<TaskQueue> overflow;
    while (areAllWorkersPaused()) {
        std::shared_ptr<ATask> task;
        {
            std::lock_guard lock(m_pendingLock);
            if (m_pending.empty())
                break;
            task = std::move(m_pending.front());
            m_pending.pop_front();
        }
        if (!overflow)
            overflow = createQueue(m_level, 1);
        overflow->addTask(task);
    }
}

void TaskQueue::resumeWorkerInThread(QThread* thread)
{
    if (TaskWorker* worker = workerInThread(thread))
        worker->setPaused(false);
}

} // namespace QBCore
