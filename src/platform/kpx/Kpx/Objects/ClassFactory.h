#pragma once

#include "platform/kpx/Kpx/Objects/Threads.h"

#include <memory>
#include <vector>

namespace Kpx::Objects {

class IClone;
class UString;

// Prototypes registered by name; Create answers a clone of the prototype.
class ClassFactory {
public:
    ClassFactory();
    ~ClassFactory();
    bool Contains(const UString* name) const;
    bool Contains(const wchar_t* name) const;
    // Takes ownership of the prototype. A name registered already keeps its
    // first prototype: the new one is deleted and the answer is false.
    bool AddObject(const UString* name, IClone* prototype);
    bool AddObject(const wchar_t* name, IClone* prototype);
    // A new clone of the named prototype (the caller owns it), or null.
    IClone* Create(const UString* name) const;
    IClone* Create(const wchar_t* name) const;

private:
    struct Entry;
    mutable Threads::Mutex mLock;
    std::vector<Entry> mEntries;
};

} // namespace Kpx::Objects
