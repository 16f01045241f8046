#include "platform/kpx/Kpx/Objects/ARefCounted.h"

namespace Kpx::Objects {

namespace {
std::atomic<long> liveObjects{0};
}

ARefCounted::ARefCounted() { liveObjects.fetch_add(1, std::memory_order_relaxed); }
ARefCounted::ARefCounted(const ARefCounted&) : ARefCounted() {}
ARefCounted::~ARefCounted() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

int ARefCounted::ReleaseRef() const
{
    const int left = mRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) Delete();
    return left;
}

long ARefCounted::CurObjectCount() { return liveObjects.load(std::memory_order_relaxed); }

} // namespace Kpx::Objects
