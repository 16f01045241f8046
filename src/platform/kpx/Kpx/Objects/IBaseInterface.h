#pragma once

namespace Kpx::Objects {

class UString;

// Interface query: GetInterface answers this object seen as the interface
// named by an interned name, or null when the object does not offer it.
class IBaseInterface {
public:
    virtual ~IBaseInterface() = default;
    virtual void* GetInterface(const UString* id);
    virtual const wchar_t* ClassName() const;
    static UString* InterfaceID();
};

// The object as interface T (T names itself through T::InterfaceID), or null.
template <class T, class Object>
T* InterfaceCast(Object* object)
{
    return object ? static_cast<T*>(object->GetInterface(T::InterfaceID())) : nullptr;
}

} // namespace Kpx::Objects
