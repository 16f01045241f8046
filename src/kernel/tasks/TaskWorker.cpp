#include "kernel/tasks/TaskWorker.h"

#include "kernel/tasks/ATask.h"
#include "kernel/tasks/TaskQueue.h"
#include "kernel/tasks/WorkerThreadRegistry.h"

#include <QCoreApplication>
#include <QThread>

namespace QBCore {
namespace {

QThread::Priority priorityOfLevel(EQualityOfService level)
{
    switch (level) {
    case EQualityOfService_High:
        return QThread::HighPriority;
    case EQualityOfService_Normal:
        return QThread::NormalPriority;
    case EQualityOfService_Low:
        return QThread::LowPriority;
    case EQualityOfService_Idle:
        return QThread::IdlePriority;
    default:
        return QThread::NormalPriority;
    }
}

} // namespace

TaskWorker::TaskWorker(const std::shared_ptr<TaskQueue>& queue, EQualityOfService level)
    : m_level(level)
    , m_queue(queue)
{
    if (level == EQualityOfService_GUI) {
        // Level-0 work belongs to the main thread even when the queues are
        // first used from elsewhere.
        QCoreApplication* app = QCoreApplication::instance();
        if (app && app->thread() != QThread::currentThread())
            moveToThread(app->thread());
        m_thread = thread();
        if (m_thread == QThread::currentThread())
            m_thread->setPriority(QThread::HighestPriority);
        return;
    }

    auto* workerThread = new QThread;
    workerThread->setObjectName(QStringLiteral("QBCore worker (level %1)").arg(int(level)));
    moveToThread(workerThread);
    m_thread = workerThread;
    m_ownsThread = true;
    workerThread->start(priorityOfLevel(level));
    WorkerThreadRegistry::adopt(workerThread);
}

TaskWorker::~TaskWorker()
{
    // Runs on the worker's own thread (deleteLater): ending its event loop
    // lets the thread finish; the registry deletes it.
    if (m_ownsThread)
        m_thread->quit();
}

void TaskWorker::runArrivedTask(QBCore::ATask* pTask)
{
    std::shared_ptr<TaskQueue> queue = m_queue.lock();
    if (!queue)
        return; // announcement outlived its queue
    std::shared_ptr<ATask> task = queue->findAndRemoveTask(pTask);
    queue.reset();
    if (task)
        task->runTask();
}

} // namespace QBCore
