#pragma once

#include "kernel/tasks/EQualityOfService.h"

#include <functional>
#include <memory>

namespace QBCore {

class ATask;

// Posts work to the global queue of a level and returns at once. Returns
// false (and posts nothing) only for a level that has no global queue.
bool dispatchAsync(const std::function<void()>& block, EQualityOfService level);
bool dispatchAsync(const std::shared_ptr<ATask>& task, EQualityOfService level);

// Posts work like dispatchAsync and waits until it has run. Level 0 from the
// main thread runs the work inside the call.
bool dispatchSync(const std::function<void()>& block, EQualityOfService level);
bool dispatchSync(const std::shared_ptr<ATask>& task, EQualityOfService level);

} // namespace QBCore
