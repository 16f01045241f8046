#pragma once
// An element that the semantic database attaches to a scene object and can
// write into the scene archive's binary block.

#include <boost/shared_ptr.hpp>

#include <string>

namespace gsk {
class BinarySerializer;
}

namespace px {

class SceneObject;

class IStorableElement
{
public:
    virtual ~IStorableElement() = default;
    virtual std::string TypeName() const = 0;
    // A new element of the same type, owned by the caller.
    virtual IStorableElement* Clone() const = 0;
    virtual bool IsStorable() const = 0;
    virtual void Store(gsk::BinarySerializer& serializer) = 0;
    // False when the payload cannot be read.
    virtual bool Restore(gsk::BinarySerializer& serializer) = 0;
    virtual void SetTarget(boost::shared_ptr<SceneObject> pObject) = 0;
};

} // namespace px
