#pragma once

#include "platform/kpx/Kpx/Devices/EffectInstance.h"

#include <map>
#include <mutex>

namespace Kpx::Devices {

// An effect of a device: a shading program known by name that makes
// instances carrying its parameters.
class ARenderEffect : public Objects::ARefCounted {
public:
    explicit ARenderEffect(const Objects::UString* name) : mName(name) {}
    const Objects::UString* Name() const { return mName; }
    virtual EffectInstance* CreateInstance() = 0;

private:
    const Objects::UString* mName;
};

// Unlit colour, optionally multiplied by a texture. "Stock_Solid" draws
// opaque unless its opacity is below 1; "Stock_SolidT" always blends.
class SolidEffectInstance : public EffectInstance {
public:
    using EffectInstance::EffectInstance;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"SolidEffectInstance"; }
    static Objects::UString* InterfaceID();

    const vec3<float>& Color() const { return mColor; }
    void Color(const vec3<float>& c) { mColor = c; }
    float Opacity() const { return mOpacity; }
    void Opacity(float o) { mOpacity = o; }
    TextureInstance* TextureMap() const { return mTexture.get(); }
    void TextureMap(TextureInstance* t) { mTexture = t; }
    // The texture's alpha multiplies the opacity.
    bool TextureAlphaFlag() const { return mTextureAlpha; }
    void TextureAlphaFlag(bool on) { mTextureAlpha = on; }

    bool IsTransparent(const ADrawContext* context = nullptr, int extra = 0) const override;
    int TextureCount() const override { return mTexture ? 1 : 0; }
    TextureInstance* Texture(int index) const override { return index == 0 ? mTexture.get() : nullptr; }

private:
    vec3<float> mColor{1.0f, 1.0f, 1.0f};
    float mOpacity = 1.0f;
    Objects::AutoPtr<TextureInstance> mTexture;
    bool mTextureAlpha = false;
};

// Lit material ("Stock_BasicMaterial"): ambient, diffuse and specular
// colours under the context's lights (a headlight when it has none).
class BasicMaterialEffectInstance : public EffectInstance {
public:
    // Where the diffuse colour comes from.
    enum EDiffuseSource { eDiffuseMaterial = 0, eDiffuseVertexColor = 1 };

    using EffectInstance::EffectInstance;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"BasicMaterialEffectInstance"; }
    static Objects::UString* InterfaceID();

    const vec3<float>& AmbientColor() const { return mAmbient; }
    void AmbientColor(const vec3<float>& c) { mAmbient = c; }
    const vec3<float>& DiffuseColor() const { return mDiffuse; }
    void DiffuseColor(const vec3<float>& c) { mDiffuse = c; }
    const vec3<float>& SpecularColor() const { return mSpecular; }
    void SpecularColor(const vec3<float>& c) { mSpecular = c; }
    float Opacity() const { return mOpacity; }
    void Opacity(float o) { mOpacity = o; }
    // Specular exponent.
    float Glossiness() const { return mGlossiness; }
    void Glossiness(float g) { mGlossiness = g; }
    int DiffuseColorSource() const { return mDiffuseSource; }
    void DiffuseColorSource(int source) { mDiffuseSource = source; }
    // Multiplies the diffuse colour.
    TextureInstance* BaseTexture() const { return mTexture.get(); }
    void BaseTexture(TextureInstance* t) { mTexture = t; }
    bool BaseTextureAlphaFlag() const { return mTextureAlpha; }
    void BaseTextureAlphaFlag(bool on) { mTextureAlpha = on; }

    bool IsTransparent(const ADrawContext* context = nullptr, int extra = 0) const override;
    int TextureCount() const override { return mTexture ? 1 : 0; }
    TextureInstance* Texture(int index) const override { return index == 0 ? mTexture.get() : nullptr; }

private:
    vec3<float> mAmbient{0.2f, 0.2f, 0.2f};
    vec3<float> mDiffuse{0.8f, 0.8f, 0.8f};
    vec3<float> mSpecular{0.0f, 0.0f, 0.0f};
    float mOpacity = 1.0f;
    float mGlossiness = 32.0f;
    int mDiffuseSource = eDiffuseMaterial;
    Objects::AutoPtr<TextureInstance> mTexture;
    bool mTextureAlpha = false;
};

// The effects of one device by name. The stock effects are always there.
class EffectCache {
public:
    EffectCache();
    ~EffectCache();
    // The effect of that name, or null for an unknown name.
    ARenderEffect* Acquire(const wchar_t* name);
    ARenderEffect* Acquire(const Objects::UString* name);
    // Adds (or replaces) an effect under its name.
    void Add(ARenderEffect* effect);

    static const Objects::UString* SolidName();
    static const Objects::UString* SolidTransparentName();
    static const Objects::UString* BasicMaterialName();

private:
    std::mutex mLock;
    std::map<const Objects::UString*, Objects::AutoPtr<ARenderEffect>> mEffects;
};

} // namespace Kpx::Devices
