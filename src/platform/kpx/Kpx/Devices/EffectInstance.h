#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

namespace Kpx::Devices {

// A named use of an effect with its own parameter values.
class EffectInstance : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    explicit EffectInstance(const Objects::UString* name) : mName(name) {}

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"EffectInstance"; }
    static Objects::UString* InterfaceID();

    const Objects::UString* Name() const { return mName; }
    virtual bool IsTransparent() const { return false; }

private:
    const Objects::UString* mName;
};

} // namespace Kpx::Devices
