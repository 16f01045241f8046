#include "platform/vdp/core/MemoryCacheContainer.h"

#include <algorithm>

#include "platform/vdp/core/MemoryDataIOStream.h"

namespace norvel::platform::core {

MemoryCacheContainer::MemoryCacheContainer(std::wstring identity, bool threaded) : m_identity(std::move(identity))
{
    if (threaded)
        m_worker = std::thread([this] { work(); });
}

MemoryCacheContainer::~MemoryCacheContainer()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    for (QueueableSerializer* task : m_queue)
        delete task;
}

void MemoryCacheContainer::work()
{
    for (;;) {
        QueueableSerializer* task = nullptr;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            task = m_queue.front();
            m_queue.pop_front();
        }
        task->run();
        delete task;
    }
}

std::wstring MemoryCacheContainer::getIdentity()
{
    std::lock_guard guard(m_lock);
    return m_identity;
}

void MemoryCacheContainer::setIdentity(std::wstring identity)
{
    std::lock_guard guard(m_lock);
    m_identity = std::move(identity);
}

bool MemoryCacheContainer::updateItem(const std::string& key, const std::wstring& identity, const void* data,
                                      std::uint64_t size)
{
    std::lock_guard guard(m_lock);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_items[key] = Item{identity, std::vector<std::uint8_t>(bytes, bytes + size)};
    ++m_updates;
    return true;
}

bool MemoryCacheContainer::addItem(const std::string& key, const std::wstring& identity, const void* data,
                                   std::uint64_t size)
{
    std::lock_guard guard(m_lock);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_items[key] = Item{identity, std::vector<std::uint8_t>(bytes, bytes + size)};
    ++m_adds;
    return true;
}

memory::SharedPtr<CacheItem> MemoryCacheContainer::getItem(const std::string& key)
{
    std::lock_guard guard(m_lock);
    auto item = memory::makeShared<CacheItem>();
    auto found = m_items.find(key);
    if (found == m_items.end()) {
        item->state = 2;
        return item;
    }
    auto stream = std::make_unique<MemoryDataIOStream>(std::make_shared<std::vector<std::uint8_t>>(found->second.bytes));
    item->reader = std::move(stream);
    return item;
}

int MemoryCacheContainer::getStatus(const std::string& key, const std::wstring& identity)
{
    std::lock_guard guard(m_lock);
    auto found = m_items.find(key);
    if (found == m_items.end())
        return eCacheMissing;
    return found->second.identity == identity ? eCacheUsable : eCacheStale;
}

std::uint64_t MemoryCacheContainer::getItemSize(const std::string& key)
{
    std::lock_guard guard(m_lock);
    auto found = m_items.find(key);
    return found == m_items.end() ? 0 : found->second.bytes.size();
}

bool MemoryCacheContainer::enqueue(QueueableSerializer* task)
{
    {
        std::lock_guard guard(m_lock);
        m_queue.push_back(task);
    }
    m_wake.notify_one();
    return true;
}

bool MemoryCacheContainer::cancel(QueueableSerializer* task)
{
    std::lock_guard guard(m_lock);
    auto found = std::find(m_queue.begin(), m_queue.end(), task);
    if (found == m_queue.end())
        return false;
    m_queue.erase(found);
    delete task;
    return true;
}

std::size_t MemoryCacheContainer::runPending()
{
    std::size_t ran = 0;
    for (;;) {
        QueueableSerializer* task = nullptr;
        {
            std::lock_guard guard(m_lock);
            if (m_queue.empty())
                return ran;
            task = m_queue.front();
            m_queue.pop_front();
        }
        task->run();
        delete task;
        ++ran;
    }
}

std::size_t MemoryCacheContainer::pendingCount()
{
    std::lock_guard guard(m_lock);
    return m_queue.size();
}

void MemoryCacheContainer::corrupt(const std::string& key, std::vector<std::uint8_t> bytes)
{
    std::lock_guard guard(m_lock);
    m_items[key].bytes = std::move(bytes);
}

} // namespace norvel::platform::core
