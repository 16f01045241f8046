#pragma once

// For the graphics system's own .cpp files only: defines a class's
// InterfaceID (its interned class name) and a GetInterface that answers the
// class itself for that identity and asks Base otherwise. The including
// file provides Intern and UString (Objects/UString.h) in scope.
#define KPX_INTERFACE(Class, Base)                                                        \
    ::Kpx::Objects::UString* Class::InterfaceID()                                         \
    {                                                                                     \
        static ::Kpx::Objects::UString* const id = ::Kpx::Objects::Intern(L## #Class);    \
        return id;                                                                        \
    }                                                                                     \
    void* Class::GetInterface(const ::Kpx::Objects::UString* id)                         \
    {                                                                                     \
        return id == InterfaceID() ? static_cast<Class*>(this) : Base::GetInterface(id); \
    }
