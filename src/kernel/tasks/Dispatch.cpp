#include "kernel/tasks/Dispatch.h"

#include "kernel/tasks/ATask.h"
#include "kernel/tasks/GlobalQueueTable.h"
#include "kernel/tasks/TaskBlock.h"
#include "kernel/tasks/TaskQueue.h"

#include <QtGlobal>

namespace QBCore {
namespace {

std::shared_ptr<TaskQueue> globalQueueOrWarn(EQualityOfService level, const char* caller)
{
    std::shared_ptr<TaskQueue> queue = GlobalQueueTable::queue(level);
    if (!queue)
        qWarning("QBCore: %s called with quality of service %d, which has no queue; nothing was posted",
                 caller, int(level));
    return queue;
}

std::shared_ptr<ATask> makeBlock(const std::function<void()>& block)
{
    return std::make_shared<TaskBlock>(block);
}

} // namespace

bool dispatchAsync(const std::shared_ptr<ATask>& task, EQualityOfService level)
{
    std::shared_ptr<TaskQueue> queue = globalQueueOrWarn(level, "dispatchAsync");
    if (!queue)
        return false;
    queue->addTask(task);
    return true;
}

bool dispatchAsync(const std::function<void()>& block, EQualityOfService level)
{
    return dispatchAsync(makeBlock(block), level);
}

bool dispatchSync(const std::shared_ptr<ATask>& task, EQualityOfService level)
{
    std::shared_ptr<TaskQueue> queue = globalQueueOrWarn(level, "dispatchSync");
    if (!queue)
        return false;
    if (!task)
        return true;
    queue->addTask(task);
    queue.reset();
    task->waitTillFinished();
    return true;
}

bool dispatchSync(const std::function<void()>& block, EQualityOfService level)
{
    return dispatchSync(makeBlock(block), level);
}

} // namespace QBCore
