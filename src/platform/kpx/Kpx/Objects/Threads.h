#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace Kpx::Objects::Threads {

// A lock for very short sections: spins a few times, then yields.
class SpinMutex {
public:
    void lock()
    {
        for (int spins = 0; mLocked.exchange(true, std::memory_order_acquire); ++spins) {
            while (mLocked.load(std::memory_order_relaxed)) {
                if (++spins > 64) std::this_thread::yield();
            }
        }
    }
    bool try_lock() { return !mLocked.exchange(true, std::memory_order_acquire); }
    void unlock() { mLocked.store(false, std::memory_order_release); }
    void Lock() { lock(); }
    void Unlock() { unlock(); }

private:
    std::atomic<bool> mLocked{false};
};

class Mutex {
public:
    void lock() { mMutex.lock(); }
    bool try_lock() { return mMutex.try_lock(); }
    void unlock() { mMutex.unlock(); }
    void Lock() { lock(); }
    void Unlock() { unlock(); }

private:
    std::recursive_mutex mMutex;
};

// Holds a mutex for the lifetime of a scope.
template <class M>
class Lock {
public:
    explicit Lock(M& m) : mMutex(m) { mMutex.lock(); }
    ~Lock() { mMutex.unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    M& mMutex;
};

} // namespace Kpx::Objects::Threads
