#pragma once

#include <memory>

namespace Norvel::Infrastructure::SpatialReference {

// Base of every object the layer hands out through a Load function. The
// caller owns the object and releases it with Destroy (or through ObjectPtr).
class Object {
public:
    virtual void Destroy() { delete this; }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    Object() = default;
    virtual ~Object() = default;
};

struct ObjectDestroyer {
    void operator()(Object* object) const
    {
        if (object != nullptr) object->Destroy();
    }
};

template <typename T>
using ObjectPtr = std::unique_ptr<T, ObjectDestroyer>;

} // namespace Norvel::Infrastructure::SpatialReference
