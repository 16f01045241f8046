#pragma once

namespace Kpx::Objects {

// Base of the graphics system's objects that can be duplicated.
class IClone {
public:
    virtual ~IClone() = default;
    virtual IClone* Clone() const = 0;
};

} // namespace Kpx::Objects
