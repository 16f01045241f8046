#pragma once
// A Broadcaster that talks to one partner, its delegate.

#include "kernel/qbcore/Broadcaster.h"

namespace QBCore {

template <typename P>
class Delegator : public Broadcaster<P> {
public:
    // Replaces every observer by the delegate. A refused delegate (not a
    // QObject) leaves no observer at all.
    virtual void setDelegate(const std::shared_ptr<P>& delegate, bool onMainThread)
    {
        this->removeAllObservers();
        this->addObserver(delegate, onMainThread);
    }

    virtual void setDelegate(P* delegate)
    {
        this->removeAllObservers();
        this->addObserver(delegate);
    }

    // The first registration: a destroyed guarded delegate gives null even
    // when shared observers exist. The pointer carries no ownership.
    P* getDelegate() const { return this->firstObserver(); }

protected:
    template <typename... Params, typename... Args>
    void delegate(void (P::*method)(Params...), Args&&... args)
    {
        this->broadcast(method, std::forward<Args>(args)...);
    }
};

} // namespace QBCore
