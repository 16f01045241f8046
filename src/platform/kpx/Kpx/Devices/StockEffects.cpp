#include "platform/kpx/Kpx/Devices/StockEffects.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Objects/InterfaceDefinition.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Devices {

using namespace Objects;

EffectInstance::EffectInstance(const UString* name, ARenderEffect* effect) : mName(name), mEffect(effect) {}
EffectInstance::~EffectInstance() = default;

KPX_INTERFACE(SolidEffectInstance, EffectInstance)
KPX_INTERFACE(BasicMaterialEffectInstance, EffectInstance)

bool SolidEffectInstance::IsTransparent(const ADrawContext*, int) const
{
    return Name() == EffectCache::SolidTransparentName() || mOpacity < 1.0f || (mTexture && mTextureAlpha);
}

bool BasicMaterialEffectInstance::IsTransparent(const ADrawContext*, int) const
{
    return mOpacity < 1.0f || (mTexture && mTextureAlpha);
}

namespace {
class SolidEffect : public ARenderEffect {
public:
    using ARenderEffect::ARenderEffect;
    EffectInstance* CreateInstance() override { return new SolidEffectInstance(Name(), this); }
};

class BasicMaterialEffect : public ARenderEffect {
public:
    using ARenderEffect::ARenderEffect;
    EffectInstance* CreateInstance() override { return new BasicMaterialEffectInstance(Name(), this); }
};
} // namespace

const UString* EffectCache::SolidName()
{
    static UString* const name = Intern(L"Stock_Solid");
    return name;
}
const UString* EffectCache::SolidTransparentName()
{
    static UString* const name = Intern(L"Stock_SolidT");
    return name;
}
const UString* EffectCache::BasicMaterialName()
{
    static UString* const name = Intern(L"Stock_BasicMaterial");
    return name;
}

EffectCache::EffectCache()
{
    for (const UString* name : {SolidName(), SolidTransparentName()}) mEffects[name] = new SolidEffect(name);
    mEffects[BasicMaterialName()] = new BasicMaterialEffect(BasicMaterialName());
}

EffectCache::~EffectCache() = default;

ARenderEffect* EffectCache::Acquire(const wchar_t* name) { return name ? Acquire(Intern(name)) : nullptr; }

ARenderEffect* EffectCache::Acquire(const UString* name)
{
    std::lock_guard<std::mutex> guard(mLock);
    auto it = mEffects.find(name);
    return it == mEffects.end() ? nullptr : it->second.get();
}

void EffectCache::Add(ARenderEffect* effect)
{
    if (!effect) return;
    std::lock_guard<std::mutex> guard(mLock);
    mEffects[effect->Name()] = effect;
}

} // namespace Kpx::Devices
