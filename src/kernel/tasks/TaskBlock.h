#pragma once

#include "kernel/tasks/ATask.h"

#include <functional>

namespace QBCore {

// A task whose work is a callable. An empty callable makes run() throw
// std::bad_function_call, which runTask() reports.
class TaskBlock : public ATask {
    Q_OBJECT
public:
    explicit TaskBlock(const std::function<void()>& block);
    ~TaskBlock() override;

protected:
    void run() override;

private:
    std::function<void()> m_block;
};

} // namespace QBCore
