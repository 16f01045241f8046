#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/vdp/core/ICacheContainer.h"

namespace norvel::platform::core {

// A cache container in memory. Threaded: tasks run on one worker thread.
// Otherwise tasks wait until runPending (deterministic, for tests).
class MemoryCacheContainer final : public ICacheContainer {
public:
    MemoryCacheContainer(std::wstring identity, bool threaded);
    ~MemoryCacheContainer() override;

    std::wstring getIdentity() override;
    bool updateItem(const std::string& key, const std::wstring& identity, const void* data, std::uint64_t size) override;
    memory::SharedPtr<CacheItem> getItem(const std::string& key) override;
    int getStatus(const std::string& key, const std::wstring& identity) override;
    bool addItem(const std::string& key, const std::wstring& identity, const void* data, std::uint64_t size) override;
    std::uint64_t getItemSize(const std::string& key) override;
    bool enqueue(QueueableSerializer* task) override;
    bool cancel(QueueableSerializer* task) override;

    void setIdentity(std::wstring identity);
    // Runs the queued tasks on the calling thread; returns how many ran.
    std::size_t runPending();
    std::size_t pendingCount();
    // Replaces a stored record's bytes (tests of damaged records).
    void corrupt(const std::string& key, std::vector<std::uint8_t> bytes);
    int addCount() const { return m_adds; }
    int updateCount() const { return m_updates; }

private:
    struct Item {
        std::wstring identity;
        std::vector<std::uint8_t> bytes;
    };
    void work();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::wstring m_identity;
    std::map<std::string, Item> m_items;
    std::deque<QueueableSerializer*> m_queue;
    bool m_stopping = false;
    std::thread m_worker;
    int m_adds = 0;
    int m_updates = 0;
};

} // namespace norvel::platform::core
