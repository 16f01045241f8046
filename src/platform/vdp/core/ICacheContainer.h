#pragma once

// A keyed store of byte records that outlives an archive (the zip64 engine
// keeps the byte image of an archive's directory there), with a queue of
// serialisation tasks run later, off the caller's thread.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vdp/core/IDataReader.h"
#include "platform/vdp/core/memory/SharedPtr.h"

namespace norvel::platform::core {

class QueueableSerializer {
public:
    virtual ~QueueableSerializer() = default;
    virtual void run() = 0;
};

// Item states: 0 and 1 usable; 2 and 3 unusable.
struct CacheItem {
    std::unique_ptr<IDataReader> reader;
    int state = 0;
};

// Status of a key for an identity.
enum CacheStatus : int { eCacheUsable = 0, eCacheMissing = 1, eCacheStale = 2 };

class ICacheContainer {
public:
    virtual ~ICacheContainer() = default;
    virtual std::wstring getIdentity() = 0;
    virtual bool updateItem(const std::string& key, const std::wstring& identity, const void* data,
                            std::uint64_t size) = 0;
    virtual memory::SharedPtr<CacheItem> getItem(const std::string& key) = 0;
    virtual int getStatus(const std::string& key, const std::wstring& identity) = 0;
    virtual bool addItem(const std::string& key, const std::wstring& identity, const void* data,
                         std::uint64_t size) = 0;
    virtual std::uint64_t getItemSize(const std::string& key) = 0;
    // Takes the task; it runs later on the container's thread and is deleted afterwards.
    virtual bool enqueue(QueueableSerializer* task) = 0;
    // Deletes a task that has not started; false when it is running or done.
    virtual bool cancel(QueueableSerializer* task) = 0;
};

} // namespace norvel::platform::core
