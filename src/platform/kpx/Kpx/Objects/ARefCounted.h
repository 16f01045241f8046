#pragma once

#include <atomic>

namespace Kpx::Objects {

// Reference counting shared by the graphics system's objects. A new object
// has no references; the first holder adds one. ReleaseRef of the last
// reference deletes the object (through Delete).
class ARefCounted {
public:
    ARefCounted();
    // A copy is a new object: it starts without references.
    ARefCounted(const ARefCounted&);
    ARefCounted& operator=(const ARefCounted&) { return *this; }
    virtual ~ARefCounted();

    int AddRef() const { return mRefs.fetch_add(1, std::memory_order_relaxed) + 1; }
    int ReleaseRef() const;
    int RefCount() const { return mRefs.load(std::memory_order_relaxed); }
    // Objects of all kinds alive in the process.
    static long CurObjectCount();

protected:
    virtual void Delete() const { delete this; }

private:
    mutable std::atomic<int> mRefs{0};
};

} // namespace Kpx::Objects
