#pragma once
// The material of a model: colours, opacity and shininess for plain shading,
// the tag of the colour texture, the paths of further maps and, once loaded,
// the colour texture itself as an RGBA image shared with everyone who asks.

#include "common/objects/Color3.h"
#include "common/objects/Vector4.h"
#include "common/objects/VxmBasicString.h"
#include "platform/nvl/common/LMImageT.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvik::Objects {

class RawMaterial {
public:
    using Texture = Norvel::Esmira::Common::LMImageT<Norvel::Esmira::Common::LMRGBA>;

    // A reserved material name; nothing in this library gives it a meaning.
    static const std::wstring DEFAULT_MATERIAL_NAME;
    // Colour of getColor without a texture and of untextured sampled points.
    static const Vector4<unsigned short> DEFAULT_POINT_COLOR;

    RawMaterial();
    RawMaterial(const Color3& ambientColor, const Color3& diffuseColor, const Color3& specularColor,
                float opacityValue, float shininessValue);
    // White ambient and diffuse, black specular, opacity 1, shininess 0.
    static RawMaterial CreateTexturedMaterial();

    // Copies share the loaded texture image.
    RawMaterial(const RawMaterial& other);
    RawMaterial& operator=(const RawMaterial& other);
    virtual ~RawMaterial();

    // Getters return the string's own buffer, valid until the member changes.
    // Setters copy up to the terminating zero; null or "" empties the member.
    const wchar_t* materialName() const;
    void materialName(const wchar_t* text);
    const wchar_t* textureTag() const;
    void textureTag(const wchar_t* text);
    const wchar_t* normalMapPath() const;
    void normalMapPath(const wchar_t* text);
    const wchar_t* displacementMapPath() const;
    void displacementMapPath(const wchar_t* text);
    const wchar_t* aoMapPath() const;
    void aoMapPath(const wchar_t* text);
    const wchar_t* luminanceNormalizeMapPath() const;
    void luminanceNormalizeMapPath(const wchar_t* text);

    float displacementFactor() const;
    void displacementFactor(float value);
    float displacementOffset() const;
    void displacementOffset(float value);

    // Loads the colour texture from the file. A material without a texture
    // tag never loads one; a failed load keeps the texture already held.
    void loadTexture(const std::wstring& path);
    void unloadTexture();
    std::shared_ptr<Texture> getTexture() const;
    // The texel at (column, row) as (red, green, blue, alpha), 0 to 255, or
    // DEFAULT_POINT_COLOR without a texture. Callers keep the address inside
    // the image.
    const Vector4<unsigned short> getColor(std::int32_t column, std::int32_t row) const;

    Color3 ambient;
    Color3 diffuse;
    Color3 specular;
    float opacity;
    float shininess;

private:
    VxmBasicString<wchar_t> m_materialName;
    VxmBasicString<wchar_t> m_textureTag;
    VxmBasicString<wchar_t> m_normalMapPath;
    VxmBasicString<wchar_t> m_displacementMapPath;
    VxmBasicString<wchar_t> m_aoMapPath;
    VxmBasicString<wchar_t> m_luminanceNormalizeMapPath;
    float m_displacementFactor;
    float m_displacementOffset;
    std::shared_ptr<Texture> m_texture;
};

} // namespace Morvik::Objects
