#pragma once

#include "kernel/qbcore/SharedObject.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace QBCore {

class TaskQueue;

// A unit of work run once by a worker of a task queue. Subclasses implement
// run(); callables are wrapped in TaskBlock.
class ATask : public QObject, public SharedObject<ATask> {
    Q_OBJECT
public:
    enum ETaskState : std::int32_t {
        ETaskState_Pending = 0,
        ETaskState_Running = 1,
        ETaskState_Finished = 2,
    };

    ATask();
    ~ATask() override;

    // Runs the work once; a task that is not pending is left alone. An
    // exception escaping run() is reported and the task still finishes, so
    // the worker survives and waiters are released.
    void runTask();

    ETaskState getTaskState() const;

    // True when the task was still pending in its queue and has been removed;
    // it then never runs.
    bool cancelTask();

    // Returns when the task has finished (or has been cancelled from its
    // queue, since it would never finish then). A worker thread of the task's
    // queue counts as paused meanwhile, so nested waits do not deadlock.
    void waitTillFinished();

protected:
    virtual void run() = 0;

private:
    friend class TaskQueue;

    void setQueue(const std::shared_ptr<TaskQueue>& queue);
    void markCancelled();
    std::shared_ptr<TaskQueue> recordedQueue() const;
    void reportFailure(const char* what) const;

    mutable std::mutex m_stateLock;
    std::condition_variable m_finishedCondition;
    ETaskState m_state = ETaskState_Pending;
    bool m_cancelled = false;
    std::shared_ptr<TaskQueue> m_queue;
};

} // namespace QBCore
