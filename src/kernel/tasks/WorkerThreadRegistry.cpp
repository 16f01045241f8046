#include "kernel/tasks/WorkerThreadRegistry.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace QBCore {
namespace {

struct Registry {
    std::mutex lock;
    std::vector<QThread*> threads;
    QCoreApplication* hookedApplication = nullptr;
    bool exitHooked = false;
};

Registry& registry()
{
    static Registry* const instance = new Registry; // used from exit handlers
    return *instance;
}

void deleteFinished(std::vector<QThread*>& threads)
{
    std::erase_if(threads, [](QThread* thread) {
        if (!thread->isFinished())
            return false;
        thread->wait();
        delete thread;
        return true;
    });
}

} // namespace

void WorkerThreadRegistry::adopt(QThread* thread)
{
    Registry& r = registry();
    std::lock_guard lock(r.lock);
    deleteFinished(r.threads);
    r.threads.push_back(thread);
    QCoreApplication* app = QCoreApplication::instance();
    if (app && r.hookedApplication != app) {
        qAddPostRoutine(&WorkerThreadRegistry::shutDown);
        r.hookedApplication = app;
    }
    if (!r.exitHooked)
        r.exitHooked = std::atexit(&WorkerThreadRegistry::shutDown) == 0;
}

void WorkerThreadRegistry::shutDown()
{
    std::vector<QThread*> threads;
    {
        Registry& r = registry();
        std::lock_guard lock(r.lock);
        threads.swap(r.threads);
        r.hookedApplication = nullptr;
    }
    for (QThread* thread : threads)
        thread->quit();
    for (QThread* thread : threads) {
        if (thread->wait(kShutDownWaitMs))
            delete thread;
        else
            qWarning("QBCore: a worker thread still runs a task at shut-down; it is left running");
    }
}

} // namespace QBCore
