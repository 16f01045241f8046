#pragma once
// Base for objects that live under shared pointers and hand out shared
// pointers to themselves (queues, tasks, progress objects, engine objects).

#include <memory>

namespace QBCore {

// One owner record per object, even when a class reaches SharedObject
// through several bases: SharedObject derives from this class virtually.
class SharedObjectInternal : public std::enable_shared_from_this<SharedObjectInternal> {
public:
    SharedObjectInternal() = default;
    // Ownership is never copied: a copy starts without an owner and an
    // assignment leaves the target's owner record alone.
    SharedObjectInternal(const SharedObjectInternal&) noexcept
        : std::enable_shared_from_this<SharedObjectInternal>()
    {
    }
    SharedObjectInternal& operator=(const SharedObjectInternal&) noexcept { return *this; }
    virtual ~SharedObjectInternal() = default;
};

template <typename T>
class SharedObject : public virtual SharedObjectInternal {
public:
    SharedObject() = default;
    SharedObject(const SharedObject&) noexcept
        : SharedObjectInternal()
    {
    }
    SharedObject& operator=(const SharedObject&) noexcept { return *this; }
    virtual ~SharedObject() = default;

    // Shares ownership with the shared pointers that already own the object.
    // An object that no shared pointer owns (on the stack, owned by a Qt
    // parent, or plainly allocated) is refused with std::bad_weak_ptr: adopting
    // it here would create a second owner and a double deletion.
    // The result is empty when the object is not a T.
    std::shared_ptr<T> shared_from_this()
    {
        return std::dynamic_pointer_cast<T>(SharedObjectInternal::shared_from_this());
    }

    std::shared_ptr<const T> shared_from_this() const
    {
        return std::dynamic_pointer_cast<const T>(SharedObjectInternal::shared_from_this());
    }

    // Non-throwing form: empty when the object has no live owner.
    std::weak_ptr<T> weak_from_this() noexcept
    {
        return std::dynamic_pointer_cast<T>(SharedObjectInternal::weak_from_this().lock());
    }
};

} // namespace QBCore
