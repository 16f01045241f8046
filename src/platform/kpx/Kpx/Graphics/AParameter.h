#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <vector>

namespace Kpx::Objects {
class UString;
}

namespace Kpx::Graphics {

// A named, typed value of an agent, fragment or renderer. Kinds: 2 bool,
// 3 int, 7 float, 11 float3, 16 cube texture, 18 counted object, 19 style
// graph, 21 enumeration, 32 target, 34 renderer; the object kinds (16, 18,
// 19, 32, 34) hold a counted object.
class AParameter : public Objects::ARefCounted {
public:
    enum EKind {
        eBool = 2, eInt = 3, eFloat = 7, eFloat3 = 11, eCube = 16, eObject = 18,
        eStyle = 19, eEnum = 21, eTarget = 32, eRenderer = 34,
    };

    AParameter(const Objects::UString* name, int kind) : mName(name), mKind(kind) {}

    const Objects::UString* Name() const { return mName; }
    int Kind() const { return mKind; }
    bool HoldsObject() const;

    bool AsBool() const { return mInt != 0; }
    void SetBool(bool v) { mInt = v ? 1 : 0; mDirty = true; }
    int AsInt() const { return mInt; }
    int AsEnum() const { return mInt; }
    void SetInt(int v) { mInt = v; mDirty = true; }
    float AsFloat() const { return mFloat3.x; }
    void SetFloat(float v) { mFloat3.x = v; mDirty = true; }
    const vec3<float>& AsFloat3() const { return mFloat3; }
    void SetFloat3(const vec3<float>& v) { mFloat3 = v; mDirty = true; }
    Objects::ARefCounted* AsObject() const { return mObject.get(); }
    void SetObject(Objects::ARefCounted* o) { mObject = o; mDirty = true; }
    // An object the parameter refers to without holding it (its owner keeps
    // it alive), for objects that are not reference counted.
    void* AsPointer() const { return mPointer; }
    void SetPointer(void* p) { mPointer = p; mDirty = true; }

    // Set by every change; cleared by whoever consumed the value.
    bool IsDirty() const { return mDirty; }
    void ClearDirty() { mDirty = false; }

private:
    const Objects::UString* mName;
    int mKind;
    int mInt = 0;
    vec3<float> mFloat3;
    Objects::AutoPtr<Objects::ARefCounted> mObject;
    void* mPointer = nullptr;
    bool mDirty = false;
};

// Parameters by position and by interned name.
class AParameterSet {
public:
    // Adds a parameter; one already there under the same name is replaced.
    void Add(AParameter* parameter);
    int Count() const { return static_cast<int>(mParameters.size()); }
    AParameter* operator[](int i) const;
    // −1 when absent.
    int IndexOfName(const Objects::UString* name) const;
    AParameter* Find(const Objects::UString* name) const { return (*this)[IndexOfName(name)]; }
    AParameter* Find(const wchar_t* name) const;

private:
    std::vector<Objects::AutoPtr<AParameter>> mParameters;
};

} // namespace Kpx::Graphics
