#pragma once

#include "platform/kpx/Kpx/Devices/TextureInstance.h"
#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

namespace Kpx::Devices {

class ADrawContext;
class ARenderEffect;

// A named use of an effect with its own parameter values.
class EffectInstance : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    explicit EffectInstance(const Objects::UString* name, ARenderEffect* effect = nullptr);
    ~EffectInstance() override;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"EffectInstance"; }
    static Objects::UString* InterfaceID();

    const Objects::UString* Name() const { return mName; }
    ARenderEffect* Effect() const { return mEffect.get(); }
    // Drawn blended over what is behind it. The context and extra flags are
    // for effects whose transparency depends on the pass.
    virtual bool IsTransparent(const ADrawContext* context = nullptr, int extra = 0) const
    {
        (void)context, (void)extra;
        return false;
    }
    virtual int TextureCount() const { return 0; }
    virtual TextureInstance* Texture(int index) const
    {
        (void)index;
        return nullptr;
    }

private:
    const Objects::UString* mName;
    Objects::AutoPtr<ARenderEffect> mEffect;
};

} // namespace Kpx::Devices
