#pragma once

namespace Kpx::Objects {

// Base of objects allocated through the graphics system's heap. This
// system's heap is the C++ free store, so the base adds nothing.
class HeapOperators {};

// Objects that dispose of themselves.
class IDelete {
public:
    virtual ~IDelete() = default;
    virtual void Delete() { delete this; }
};

} // namespace Kpx::Objects
