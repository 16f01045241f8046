#include "kernel/tasks/ATask.h"

#include "kernel/tasks/TaskQueue.h"

#include <QThread>
#include <QtGlobal>

#include <exception>

namespace QBCore {

ATask::ATask() = default;
ATask::~ATask() = default;

void ATask::runTask()
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_state != ETaskState_Pending)
            return;
        m_state = ETaskState_Running;
    }

    // The queues cannot report a failure to anyone, so a failing body is
    // reported here; letting it escape would end the worker's thread (and the
    // process) and leave every waiter blocked.
    try {
        run();
    } catch (const std::exception& error) {
        reportFailure(error.what());
    } catch (...) {
        reportFailure("unknown exception");
    }

    {
        std::lock_guard lock(m_stateLock);
        m_state = ETaskState_Finished;
    }
    m_finishedCondition.notify_all();
}

void ATask::reportFailure(const char* what) const
{
    qCritical("QBCore: task %s failed with an exception: %s", metaObject()->className(), what);
}

ATask::ETaskState ATask::getTaskState() const
{
    std::lock_guard lock(m_stateLock);
    return m_state;
}

bool ATask::cancelTask()
{
    std::shared_ptr<TaskQueue> queue;
    {
        std::lock_guard lock(m_stateLock);
        if (m_state != ETaskState_Pending || !m_queue)
            return false;
        queue = m_queue;
    }
    auto self = weak_from_this().lock();
    if (!self)
        return false; // not owned by a shared pointer, so not in any queue
    return queue->cancelTask(self);
}

void ATask::setQueue(const std::shared_ptr<TaskQueue>& queue)
{
    std::lock_guard lock(m_stateLock);
    if (m_state == ETaskState_Running)
        return;
    m_queue = queue;
    m_cancelled = false;
}

void ATask::markCancelled()
{
    {
        std::lock_guard lock(m_stateLock);
        m_cancelled = true;
    }
    m_finishedCondition.notify_all();
}

std::shared_ptr<TaskQueue> ATask::recordedQueue() const
{
    std::lock_guard lock(m_stateLock);
    return m_queue;
}

void ATask::waitTillFinished()
{
    std::shared_ptr<TaskQueue> queue;
    {
        std::lock_guard lock(m_stateLock);
        if (m_state == ETaskState_Finished || m_cancelled)
            return;
        queue = m_queue;
    }

    QThread* const current = QThread::currentThread();
    if (queue && queue->getQOS() == EQualityOfService_GUI && queue->hasWorkerInThread(current)) {
        // Only this thread serves level 0: waiting for a level-0 task that has
        // not started would never end, so take it and run it here.
        if (auto self = queue->findAndRemoveTask(this))
            self->runTask();
    }

    if (queue)
        queue->pauseWorkerInThread(current);
    {
        std::unique_lock lock(m_stateLock);
        m_finishedCondition.wait(lock, [this] { return m_state == ETaskState_Finished || m_cancelled; });
    }
    // Resume on the queue paused above, even if the task has moved since.
    if (queue)
        queue->resumeWorkerInThread(current);
}

} // namespace QBCore
