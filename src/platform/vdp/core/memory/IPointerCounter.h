#pragma once

#include <atomic>
#include <cstdint>

namespace norvel::platform::core::memory {

// Use and weak counts of an object shared through SharedPtr. The use count
// becomes -1 once the object is gone, so that no new owner can appear.
class IPointerCounter {
public:
    virtual void addWeakRef() = 0;
    virtual void releaseWeakRef() = 0;
    virtual std::int64_t getWeakCount() const = 0;
    virtual bool tryAddRef() = 0;
    virtual void releaseRef() = 0;
    virtual std::int64_t getUseCount() const = 0;
    virtual ~IPointerCounter() = default;
    virtual void destroy() = 0;
    virtual void dispose() = 0;
};

class DefaultPointerCounterImp : public IPointerCounter {
public:
    void addWeakRef() override { m_weak.fetch_add(1); }
    void releaseWeakRef() override
    {
        if (m_weak.fetch_sub(1) == 1)
            destroy();
    }
    std::int64_t getWeakCount() const override { return m_weak.load(); }
    bool tryAddRef() override
    {
        std::int64_t seen = m_use.load();
        while (seen != -1) {
            if (m_use.compare_exchange_weak(seen, seen + 1))
                return true;
        }
        return false;
    }
    void releaseRef() override
    {
        if (m_use.fetch_sub(1) == 1) {
            std::int64_t zero = 0;
            if (m_use.compare_exchange_strong(zero, -1)) {
                dispose();
                releaseWeakRef();
            }
        }
    }
    std::int64_t getUseCount() const override
    {
        const std::int64_t use = m_use.load();
        return use == -1 ? 0 : use;
    }
    void destroy() override { delete this; }

private:
    std::atomic<std::int64_t> m_weak{0};
    std::atomic<std::int64_t> m_use{0};
};

// Counter that disposes of a T by deleting it.
template <class T>
class _CounterImp final : public DefaultPointerCounterImp {
public:
    explicit _CounterImp(T* object) : m_object(object) {}
    void dispose() override
    {
        delete m_object;
        m_object = nullptr;
    }

private:
    T* m_object;
};

} // namespace norvel::platform::core::memory
