#pragma once

#include "kernel/qbcore/SharedObject.h"
#include "kernel/tasks/EQualityOfService.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace QBCore {

class ATask;
class TaskWorker;
class GlobalQueueTable;

// A queue of tasks served by its own workers. Every worker hears of every
// new task; the first one to take it from the pending list runs it. Level 0
// has one worker on the main thread; other levels have worker threads.
class TaskQueue : public QObject, public SharedObject<TaskQueue> {
    Q_OBJECT
public:
    // A private queue; empty for level 0. A concurrency below 1 means the
    // ideal thread count minus one, but at least 1.
    static std::shared_ptr<TaskQueue> createQueue(EQualityOfService level, int maxConcurrency);

    // The process-wide queue of a level (0 to 4), built on first use, which
    // must come from the main thread. Null for any other level.
    static TaskQueue* getGlobalQueue(EQualityOfService level);
    static TaskQueue* getGUIQueue();

    ~TaskQueue() override;

    void addTask(const std::function<void()>& block);
    void addTask(const std::shared_ptr<ATask>& task);

    bool cancelTask(const std::shared_ptr<ATask>& task);
    void cancelAllTasks();

    int getMaxConcurrency() const;
    EQualityOfService getQOS() const;

signals:
    void newTaskArrived(QBCore::ATask* pTask);

private:
    friend class ATask;
    friend class TaskWorker;
    friend class GlobalQueueTable;

    TaskQueue(EQualityOfService level, int maxConcurrency);
    static std::shared_ptr<TaskQueue> makeQueue(EQualityOfService level, int maxConcurrency);
    void startWorkers(int count);

    bool areAllWorkersPaused() const;
    std::shared_ptr<ATask> findAndRemoveTask(ATask* task);
    void pauseWorkerInThread(QThread* thread);
    void resumeWorkerInThread(QThread* thread);
    bool hasWorkerInThread(QThread* thread) const;
    TaskWorker* workerInThread(QThread* thread) const;
    void moveAwayPendingWhileAllPaused();

    EQualityOfService m_level;
    int m_requestedConcurrency;
    std::vector<TaskWorker*> m_workers;
    std::deque<std::shared_ptr<ATask>> m_pending;
    mutable std::mutex m_pendingLock;
};

} // namespace QBCore
