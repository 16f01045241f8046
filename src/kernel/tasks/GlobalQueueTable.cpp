#include "kernel/tasks/GlobalQueueTable.h"

#include "kernel/tasks/TaskQueue.h"

#include <QCoreApplication>
#include <QThread>

#include <map>
#include <mutex>
#include <numeric>

namespace QBCore {
namespace {

// The one process-wide set of global queues.
struct Table {
    std::mutex lock;
    std::map<int, std::shared_ptr<TaskQueue>> queues;
    QMetaObject::Connection quitConnection;
    int idealThreadOverride = 0;
};

Table& table()
{
    static Table* const instance = new Table; // never destroyed: worker threads may outlive static teardown
    return *instance;
}

int idealThreadsOf(const Table& t)
{
    return t.idealThreadOverride > 0 ? t.idealThreadOverride : QThread::idealThreadCount();
}

} // namespace

std::array<int, 4> GlobalQueueTable::workerCounts(int idealThreadCount)
{
    const int background = idealThreadCount - 1;
    const int even = background / 4;
    std::array<int, 4> counts{};
    counts.fill(even < 1 ? 1 : even);
    for (std::size_t position = 0; std::accumulate(counts.begin(), counts.end(), 0) < background;
         position = (position + 1) % counts.size())
        ++counts[position];
    return counts;
}

void GlobalQueueTable::setIdealThreadCount(int threads)
{
    std::lock_guard lock(table().lock);
    table().idealThreadOverride = threads > 0 ? threads : 0;
}

int GlobalQueueTable::idealThreadCount()
{
    std::lock_guard lock(table().lock);
    return idealThreadsOf(table());
}

std::shared_ptr<TaskQueue> GlobalQueueTable::queue(EQualityOfService level)
{
    Table& t = table();
    std::lock_guard lock(t.lock);
    if (t.queues.empty()) {
        const std::array<int, 4> counts = workerCounts(idealThreadsOf(t));
        t.queues[EQualityOfService_GUI] = TaskQueue::makeQueue(EQualityOfService_GUI, -1);
        for (int level = EQualityOfService_High; level <= EQualityOfService_Idle; ++level)
            t.queues[level] = TaskQueue::makeQueue(static_cast<EQualityOfService>(level), counts[level - 1]);
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QObject::disconnect(t.quitConnection);
            t.quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                                                &GlobalQueueTable::clear, Qt::DirectConnection);
        }
    }
    auto found = t.queues.find(level);
    return found == t.queues.end() ? nullptr : found->second;
}

void GlobalQueueTable::clear()
{
    std::map<int, std::shared_ptr<TaskQueue>> dropped;
    {
        std::lock_guard lock(table().lock);
        dropped.swap(table().queues);
    }
    // Queues are released outside the lock: their destruction may post work.
}

} // namespace QBCore
