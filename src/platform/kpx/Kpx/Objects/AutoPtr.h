#pragma once

#include <utility>

namespace Kpx::Objects {

// Holds one reference to a reference-counted object (AddRef/ReleaseRef).
template <class T>
class AutoPtr {
public:
    AutoPtr() = default;
    AutoPtr(T* p) : mPtr(p) { if (mPtr) mPtr->AddRef(); }
    AutoPtr(const AutoPtr& o) : AutoPtr(o.mPtr) {}
    AutoPtr(AutoPtr&& o) noexcept : mPtr(std::exchange(o.mPtr, nullptr)) {}
    ~AutoPtr() { if (mPtr) mPtr->ReleaseRef(); }
    AutoPtr& operator=(T* p)
    {
        if (p) p->AddRef();
        T* old = std::exchange(mPtr, p);
        if (old) old->ReleaseRef();
        return *this;
    }
    AutoPtr& operator=(const AutoPtr& o) { return *this = o.mPtr; }
    AutoPtr& operator=(AutoPtr&& o) noexcept
    {
        if (this != &o) {
            T* old = std::exchange(mPtr, std::exchange(o.mPtr, nullptr));
            if (old) old->ReleaseRef();
        }
        return *this;
    }

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    operator T*() const { return mPtr; }
    // Gives up the reference without releasing it.
    T* Detach() { return std::exchange(mPtr, nullptr); }

private:
    T* mPtr = nullptr;
};

} // namespace Kpx::Objects
