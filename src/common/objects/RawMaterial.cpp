#include "common/objects/RawMaterial.h"

#include "platform/nvl/imageio/LMImageLoader.h"

namespace Morvik::Objects {

namespace {

VxmBasicString<wchar_t> textOrEmpty(const wchar_t* text)
{
    return VxmBasicString<wchar_t>(text != nullptr ? text : L"");
}

} // namespace

const std::wstring RawMaterial::DEFAULT_MATERIAL_NAME = L"B90A1911-9D20-40C8-A1AA-17476B7DA108";
const Vector4<unsigned short> RawMaterial::DEFAULT_POINT_COLOR(204, 204, 204, 255);

RawMaterial::RawMaterial()
    : RawMaterial(Color3(0.0f, 0.0f, 0.0f), Color3(0.8f, 0.8f, 0.8f), Color3(0.0f, 0.0f, 0.0f), 1.0f, 32.0f)
{
}

RawMaterial::RawMaterial(const Color3& ambientColor, const Color3& diffuseColor, const Color3& specularColor,
                         float opacityValue, float shininessValue)
    : ambient(ambientColor)
    , diffuse(diffuseColor)
    , specular(specularColor)
    , opacity(opacityValue)
    , shininess(shininessValue)
    , m_displacementFactor(0.0f)
    , m_displacementOffset(0.0f)
{
}

RawMaterial RawMaterial::CreateTexturedMaterial()
{
    return RawMaterial(Color3::White, Color3::White, Color3::Black, 1.0f, 0.0f);
}

RawMaterial::RawMaterial(const RawMaterial& other) = default;

// Assignment copies everything the copy constructor copies: a material that
// is assigned keeps its maps, displacement and texture, as a copy does.
RawMaterial& RawMaterial::operator=(const RawMaterial& other) = default;

RawMaterial::~RawMaterial() = default;

const wchar_t* RawMaterial::materialName() const { return m_materialName.c_str(); }
void RawMaterial::materialName(const wchar_t* text) { m_materialName = textOrEmpty(text); }
const wchar_t* RawMaterial::textureTag() const { return m_textureTag.c_str(); }
void RawMaterial::textureTag(const wchar_t* text) { m_textureTag = textOrEmpty(text); }
const wchar_t* RawMaterial::normalMapPath() const { return m_normalMapPath.c_str(); }
void RawMaterial::normalMapPath(const wchar_t* text) { m_normalMapPath = textOrEmpty(text); }
const wchar_t* RawMaterial::displacementMapPath() const { return m_displacementMapPath.c_str(); }
void RawMaterial::displacementMapPath(const wchar_t* text) { m_displacementMapPath = textOrEmpty(text); }
const wchar_t* RawMaterial::aoMapPath() const { return m_aoMapPath.c_str(); }
void RawMaterial::aoMapPath(const wchar_t* text) { m_aoMapPath = textOrEmpty(text); }
const wchar_t* RawMaterial::luminanceNormalizeMapPath() const { return m_luminanceNormalizeMapPath.c_str(); }
void RawMaterial::luminanceNormalizeMapPath(const wchar_t* text) { m_luminanceNormalizeMapPath = textOrEmpty(text); }

float RawMaterial::displacementFactor() const { return m_displacementFactor; }
void RawMaterial::displacementFactor(float value) { m_displacementFactor = value; }
float RawMaterial::displacementOffset() const { return m_displacementOffset; }
void RawMaterial::displacementOffset(float value) { m_displacementOffset = value; }

void RawMaterial::loadTexture(const std::wstring& path)
{
    if (m_textureTag.empty())
        return;
    const Norvel::Esmira::Common::LMString filePath(path.c_str());
    std::unique_ptr<Norvel::Esmira::Common::LMImage> image;
    {
        const Norvel::Esmira::IO::LMImageLoader loader;
        image.reset(loader.Load(filePath));
    }
    if (!image)
        return;
    m_texture = std::make_shared<Texture>(*image);
}

void RawMaterial::unloadTexture()
{
    m_texture.reset();
}

std::shared_ptr<RawMaterial::Texture> RawMaterial::getTexture() const
{
    return m_texture;
}

const Vector4<unsigned short> RawMaterial::getColor(std::int32_t column, std::int32_t row) const
{
    if (!m_texture)
        return DEFAULT_POINT_COLOR;
    const std::uint32_t word = m_texture->pixel(static_cast<std::uint64_t>(row), static_cast<std::uint64_t>(column));
    return Vector4<unsigned short>(static_cast<unsigned short>(word & 0xFFu),
                                   static_cast<unsigned short>((word >> 8) & 0xFFu),
                                   static_cast<unsigned short>((word >> 16) & 0xFFu),
                                   static_cast<unsigned short>(word >> 24));
}

} // namespace Morvik::Objects
