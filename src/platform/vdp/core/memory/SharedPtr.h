#pragma once

#include <utility>

#include "platform/vdp/core/memory/IPointerCounter.h"

namespace norvel::platform::core::memory {

// The data platform's shared pointer: an object pointer and its counter.
// Copies may be made and released on several threads; the object itself has
// no protection.
template <class T>
class SharedPtr {
public:
    SharedPtr() = default;
    explicit SharedPtr(T* object)
    {
        if (!object)
            return;
        m_object = object;
        m_counter = new _CounterImp<T>(object);
        m_counter->addWeakRef();
        m_counter->tryAddRef();
    }
    SharedPtr(const SharedPtr& other) { take(other.m_object, other.m_counter); }
    SharedPtr(SharedPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_counter(std::exchange(other.m_counter, nullptr))
    {
    }
    // Shares ownership with a pointer to a related type (an upcast).
    template <class U>
    SharedPtr(const SharedPtr<U>& other)
    {
        take(other.get(), other.counter());
    }
    ~SharedPtr() { reset(); }

    SharedPtr& operator=(const SharedPtr& other)
    {
        if (this != &other) {
            SharedPtr copy(other); // new reference first, then the old one goes
            swap(copy);
        }
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = std::exchange(other.m_object, nullptr);
            m_counter = std::exchange(other.m_counter, nullptr);
        }
        return *this;
    }

    void reset()
    {
        if (m_counter)
            m_counter->releaseRef();
        m_counter = nullptr;
        m_object = nullptr;
    }
    void swap(SharedPtr& other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_counter, other.m_counter);
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    IPointerCounter* counter() const { return m_counter; }
    std::int64_t useCount() const { return m_counter ? m_counter->getUseCount() : 0; }

    // A pointer of another type sharing this one's counter (a checked downcast
    // is the caller's affair).
    template <class U>
    SharedPtr<U> staticCast() const
    {
        SharedPtr<U> result;
        result.take(static_cast<U*>(m_object), m_counter);
        return result;
    }

private:
    template <class U>
    friend class SharedPtr;

    void take(T* object, IPointerCounter* counter)
    {
        if (counter && counter->tryAddRef()) {
            m_object = object;
            m_counter = counter;
        }
    }

    T* m_object = nullptr;
    IPointerCounter* m_counter = nullptr;
};

template <class T, class... Args>
SharedPtr<T> makeShared(Args&&... args)
{
    return SharedPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace norvel::platform::core::memory
