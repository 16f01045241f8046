#pragma once

#include "platform/kpx/Kpx/Objects/Threads.h"

#include <vector>

namespace Kpx::Objects {

class ARefCounted;
class UString;

// Named attachments carried by an object: one slot per interned name, each
// holding either a plain pointer (not owned) or a reference-counted object
// (holding one reference until the slot is removed, replaced or the owner is
// destroyed).
class AAttachable {
public:
    AAttachable() = default;
    // Attachments belong to one object; a copy starts without any.
    AAttachable(const AAttachable&) {}
    AAttachable& operator=(const AAttachable&) { return *this; }
    virtual ~AAttachable();

    // Adding to a name that has a slot replaces the slot's value.
    void AddVoidAttachment(const UString* name, void* data);
    void AddRefCountedAttachment(const UString* name, ARefCounted* data);
    // Changes the pointer of an existing plain slot; false when the name has
    // no plain slot (nothing is added).
    bool SetVoidAttachment(const UString* name, void* data);
    void* GetAttachmentVoidData(const UString* name) const;
    ARefCounted* GetAttachmentRefCountedData(const UString* name) const;
    // False when the name has no slot.
    bool RemoveAttachment(const UString* name);
    int AttachmentCount() const;

private:
    struct Slot {
        const UString* name;
        void* data;
        ARefCounted* counted;
    };
    void Put(const UString* name, void* data, ARefCounted* counted);
    Slot* Find(const UString* name);
    const Slot* Find(const UString* name) const;

    mutable Threads::SpinMutex mLock;
    std::vector<Slot> mSlots;
};

} // namespace Kpx::Objects
