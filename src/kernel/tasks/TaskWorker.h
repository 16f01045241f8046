#pragma once
// Internal to the task queues: one worker of a TaskQueue.

#include "kernel/tasks/EQualityOfService.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

namespace QBCore {

class ATask;
class TaskQueue;

class TaskWorker : public QObject {
    Q_OBJECT
public:
    // Level 0 workers live on the main thread; others get a thread of their
    // own, started with the priority of the level.
    TaskWorker(const std::shared_ptr<TaskQueue>& queue, EQualityOfService level);
    ~TaskWorker() override;

    // Runs the announced task if this worker is the first to take it and the
    // queue still exists.
    void runArrivedTask(QBCore::ATask* pTask);

    bool isPaused() const { return m_paused.load(std::memory_order_acquire); }
    void setPaused(bool paused) { m_paused.store(paused, std::memory_order_release); }
    QThread* workerThread() const { return m_thread; }

private:
    EQualityOfService m_level;
    std::weak_ptr<TaskQueue> m_queue;
    QThread* m_thread = nullptr;
    bool m_ownsThread = false;
    std::atomic<bool> m_paused{false};
};

} // namespace QBCore
