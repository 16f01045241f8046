#include "platform/kpx/Kpx/Objects/AAttachable.h"

#include "platform/kpx/Kpx/Objects/ARefCounted.h"

namespace Kpx::Objects {

AAttachable::~AAttachable()
{
    for (Slot& s : mSlots)
        if (s.counted) s.counted->ReleaseRef();
}

AAttachable::Slot* AAttachable::Find(const UString* name)
{
    for (Slot& s : mSlots)
        if (s.name == name) return &s;
    return nullptr;
}

const AAttachable::Slot* AAttachable::Find(const UString* name) const
{
    return const_cast<AAttachable*>(this)->Find(name);
}

void AAttachable::Put(const UString* name, void* data, ARefCounted* counted)
{
    if (counted) counted->AddRef();
    ARefCounted* old = nullptr;
    {
        Threads::Lock<Threads::SpinMutex> guard(mLock);
        if (Slot* s = Find(name)) {
            old = s->counted;
            s->data = data;
            s->counted = counted;
        } else {
            mSlots.push_back({name, data, counted});
        }
    }
    // Released outside the lock: the old object's destructor may touch us.
    if (old) old->ReleaseRef();
}

void AAttachable::AddVoidAttachment(const UString* name, void* data) { Put(name, data, nullptr); }

void AAttachable::AddRefCountedAttachment(const UString* name, ARefCounted* data) { Put(name, data, data); }

bool AAttachable::SetVoidAttachment(const UString* name, void* data)
{
    Threads::Lock<Threads::SpinMutex> guard(mLock);
    Slot* s = Find(name);
    if (!s || s->counted) return false;
    s->data = data;
    return true;
}

void* AAttachable::GetAttachmentVoidData(const UString* name) const
{
    Threads::Lock<Threads::SpinMutex> guard(mLock);
    const Slot* s = Find(name);
    return s ? s->data : nullptr;
}

ARefCounted* AAttachable::GetAttachmentRefCountedData(const UString* name) const
{
    Threads::Lock<Threads::SpinMutex> guard(mLock);
    const Slot* s = Find(name);
    return s ? s->counted : nullptr;
}

bool AAttachable::RemoveAttachment(const UString* name)
{
    ARefCounted* old = nullptr;
    {
        Threads::Lock<Threads::SpinMutex> guard(mLock);
        Slot* s = Find(name);
        if (!s) return false;
        old = s->counted;
        *s = mSlots.back();
        mSlots.pop_back();
    }
    if (old) old->ReleaseRef();
    return true;
}

int AAttachable::AttachmentCount() const
{
    Threads::Lock<Threads::SpinMutex> guard(mLock);
    return static_cast<int>(mSlots.size());
}

} // namespace Kpx::Objects
