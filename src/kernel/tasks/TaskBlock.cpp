#include "kernel/tasks/TaskBlock.h"

namespace QBCore {

TaskBlock::TaskBlock(const std::function<void()>& block)
    : m_block(block)
{
}

TaskBlock::~TaskBlock() = default;

void TaskBlock::run()
{
    m_block(); // an empty callable throws std::bad_function_call
}

} // namespace QBCore
