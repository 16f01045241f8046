#pragma once
// Announces the events of an observer protocol P (a class of virtual member
// functions) to its observers. Observers are never owned:
// - registered by plain pointer, an observer must be a QObject and is held by
//   a guarded pointer, so it drops out once destroyed; it is called on the
//   main thread;
// - registered by shared pointer, it is held weakly and called either on the
//   main thread or on the thread that broadcasts, as chosen when registering.
// Main-thread delivery goes through the level-0 task queue: at once when the
// broadcast runs on the main thread, later otherwise.

#include "kernel/tasks/Dispatch.h"

#include <QObject>
#include <QPointer>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace QBCore {

template <typename P>
class Broadcaster {
public:
    Broadcaster() = default;
    Broadcaster(const Broadcaster&) = delete;
    Broadcaster& operator=(const Broadcaster&) = delete;

    virtual ~Broadcaster() { removeAllObservers(); }

    // Null is ignored; an observer that is not a QObject is refused with
    // std::invalid_argument.
    virtual void addObserver(P* observer)
    {
        if (!observer)
            return;
        QObject* object = requireQObject(observer);
        std::lock_guard lock(m_listLock);
        m_guardedObservers.emplace_back(object);
    }

    virtual void addObserver(const std::shared_ptr<P>& observer, bool onMainThread)
    {
        if (!observer)
            return;
        std::lock_guard lock(m_listLock);
        (onMainThread ? m_mainThreadObservers : m_callingThreadObservers).emplace_back(observer);
    }

    // Removes every registration of the observer. Only QObjects with a parent
    // (whose lifetime their parent manages) can be removed by plain pointer.
    virtual void removeObserver(P* observer)
    {
        if (!observer)
            return;
        QObject* object = requireQObject(observer);
        if (!object->parent())
            throw std::invalid_argument(notAQObjectMessage(observer));
        std::lock_guard lock(m_listLock);
        std::erase_if(m_guardedObservers, [object](const QPointer<QObject>& entry) {
            return !entry.isNull() && entry.data() == object;
        });
    }

    virtual void removeObserver(const std::shared_ptr<P>& observer)
    {
        if (!observer)
            return;
        std::lock_guard lock(m_listLock);
        auto isObserver = [&observer](const std::weak_ptr<P>& entry) {
            std::shared_ptr<P> live = entry.lock();
            return live && live.get() == observer.get();
        };
        std::erase_if(m_callingThreadObservers, isObserver);
        std::erase_if(m_mainThreadObservers, isObserver);
    }

    virtual void removeAllObservers()
    {
        std::lock_guard lock(m_listLock);
        m_guardedObservers.clear();
        m_mainThreadObservers.clear();
        m_callingThreadObservers.clear();
    }

    // Calls `method` with copies of `args` on every observer: the guarded and
    // main-thread observers on the main thread, the calling-thread observers
    // during this call. Exceptions thrown by observers are not caught.
    template <typename... Params, typename... Args>
    void broadcast(void (P::*method)(Params...), Args&&... args)
    {
        broadcastKeepingAlive(std::shared_ptr<void>(), method, std::forward<Args>(args)...);
    }

protected:
    // As broadcast; `keepAlive` is held until the main-thread delivery has run,
    // so an announcing object that passes itself as an argument can outlive
    // the delivery.
    template <typename... Params, typename... Args>
    void broadcastKeepingAlive(std::shared_ptr<void> keepAlive, void (P::*method)(Params...), Args&&... args)
    {
        removeNullObservers();
        std::vector<QPointer<QObject>> guarded;
        std::vector<std::weak_ptr<P>> mainThread;
        std::vector<std::weak_ptr<P>> callingThread;
        {
            std::lock_guard lock(m_listLock);
            guarded = m_guardedObservers;
            mainThread = m_mainThreadObservers;
            callingThread = m_callingThreadObservers;
        }
        using Arguments = std::tuple<std::decay_t<Params>...>;
        Arguments arguments(std::forward<Args>(args)...);
        if (!guarded.empty() || !mainThread.empty()) {
            dispatchAsync(
                [guarded = std::move(guarded), mainThread = std::move(mainThread), method, arguments,
                 keepAlive = std::move(keepAlive)]() mutable {
                    for (const QPointer<QObject>& entry : guarded) {
                        if (P* observer = entry.isNull() ? nullptr : dynamic_cast<P*>(entry.data()))
                            invoke(observer, method, arguments);
                    }
                    for (const std::weak_ptr<P>& entry : mainThread) {
                        if (std::shared_ptr<P> observer = entry.lock())
                            invoke(observer.get(), method, arguments);
                    }
                },
                EQualityOfService_GUI);
        }
        for (const std::weak_ptr<P>& entry : callingThread) {
            if (std::shared_ptr<P> observer = entry.lock())
                invoke(observer.get(), method, arguments);
        }
    }

    // Delegator reads the first registration.
    P* firstObserver() const
    {
        std::lock_guard lock(m_listLock);
        if (!m_guardedObservers.empty()) {
            QObject* object = m_guardedObservers.front().data();
            return object ? dynamic_cast<P*>(object) : nullptr;
        }
        if (!m_mainThreadObservers.empty())
            return m_mainThreadObservers.front().lock().get();
        if (!m_callingThreadObservers.empty())
            return m_callingThreadObservers.front().lock().get();
        return nullptr;
    }

private:
    template <typename Method, typename Tuple>
    static void invoke(P* observer, Method method, Tuple& arguments)
    {
        std::apply([&](auto&... values) { (observer->*method)(values...); }, arguments);
    }

    void removeNullObservers()
    {
        std::lock_guard lock(m_listLock);
        std::erase_if(m_guardedObservers, [](const QPointer<QObject>& entry) { return entry.isNull(); });
        auto expired = [](const std::weak_ptr<P>& entry) { return entry.expired(); };
        std::erase_if(m_mainThreadObservers, expired);
        std::erase_if(m_callingThreadObservers, expired);
    }

    static QObject* requireQObject(P* observer)
    {
        QObject* object = dynamic_cast<QObject*>(observer);
        if (!object)
            throw std::invalid_argument(notAQObjectMessage(observer));
        return object;
    }

    static std::string notAQObjectMessage(P* observer)
    {
        const char* mangled = typeid(*observer).name();
        int status = 0;
        char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string name = (status == 0 && readable) ? readable : mangled;
        std::free(readable);
        return name + " needs to be a QObject with its lifetime managed by its parent!";
    }

    std::vector<QPointer<QObject>> m_guardedObservers;
    std::vector<std::weak_ptr<P>> m_mainThreadObservers;
    std::vector<std::weak_ptr<P>> m_callingThreadObservers;
    mutable std::mutex m_listLock;
};

} // namespace QBCore
