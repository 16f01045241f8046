#pragma once
// Internal to the task queues: the process-wide queues of levels 0 to 4.

#include "kernel/tasks/EQualityOfService.h"

#include <array>
#include <memory>

namespace QBCore {

class TaskQueue;

class GlobalQueueTable {
public:
    // Worker counts of levels 1 to 4 for an ideal thread count n: the n - 1
    // background threads are shared out evenly, the remainder handed round
    // robin from level 1, and every level has at least one worker.
    static std::array<int, 4> workerCounts(int idealThreadCount);

    // The queue of a level, building the table first when it is empty.
    static std::shared_ptr<TaskQueue> queue(EQualityOfService level);

    // Drops every global queue; the next use builds a new set. Connected to
    // the application's aboutToQuit.
    static void clear();

    // Thread count used by the next build in place of the machine's ideal
    // thread count; 0 restores the machine's. Lets tests and deployments pin
    // the split of workers across levels.
    static void setIdealThreadCount(int threads);
    static int idealThreadCount();
};

} // namespace QBCore
