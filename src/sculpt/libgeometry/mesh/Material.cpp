#include "sculpt/libgeometry/mesh/Material.h"

#include "platform/win/TextCodec.h"
#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/image/ImagePacker.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

#include <vector>

namespace gsk {

namespace {

constexpr const char* kMaterialTagV1 = "Material 01.00";
constexpr const char* kMaterialTagV2 = "Material 02.00";

std::uint32_t NextPowerOfTwo(std::uint32_t n)
{
    std::uint32_t x = n - 1;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 3;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

} // namespace

Material::Material() = default;
Material::~Material() = default;

boost::shared_ptr<Material> Material::Clone() const
{
    boost::shared_ptr<Material> pCopy(new Material());
    pCopy->m_nID = m_nID;
    pCopy->m_sName = m_sName;
    std::copy(&m_vColors[0][0], &m_vColors[0][0] + 12, &pCopy->m_vColors[0][0]);
    pCopy->m_fScalars[0] = m_fScalars[0];
    pCopy->m_fScalars[1] = m_fScalars[1];
    pCopy->m_sDiffuseMapPath = m_sDiffuseMapPath;
    if (m_pDiffuseMap)
        pCopy->m_pDiffuseMap.reset(new Image(*m_pDiffuseMap));
    if (m_pPacker)
        pCopy->m_pPacker = m_pPacker->Clone(pCopy->m_pDiffuseMap);
    return pCopy;
}

std::uint64_t Material::GetByteSize() const
{
    std::uint64_t nSize = platform::win::toOsText(m_sDiffuseMapPath).size() + m_sName.size();
    if (m_pDiffuseMap)
        nSize += m_pDiffuseMap->GetByteSize();
    return nSize;
}

ImageBox Material::GetUsedRegion() const
{
    if (m_pDiffuseMap && m_pPacker)
        return m_pPacker->GetUsedBounds();
    if (m_pDiffuseMap)
        return ImageBox(0, int(m_pDiffuseMap->Width()), 0, int(m_pDiffuseMap->Height()));
    return EmptyImageBox();
}

ImageBox Material::GetDirtyRegion() const
{
    if (m_pDiffuseMap && m_pPacker)
        return m_pPacker->GetChangedBounds();
    return EmptyImageBox();
}

void Material::ResetDirtyRegion()
{
    if (m_pPacker)
        m_pPacker->ClearChangedBounds();
}

void Material::MakePowerOfTwo(const boost::shared_ptr<Image>& pImage)
{
    if (!pImage)
        return;
    const std::uint32_t W = NextPowerOfTwo(pImage->Width()), H = NextPowerOfTwo(pImage->Height());
    if (W == pImage->Width() && H == pImage->Height())
        return;
    const std::uint32_t nChannels = pImage->Channels();
    if (W == 0 || H == 0 || nChannels == 0 || pImage->Width() == 0 || pImage->Height() == 0)
        return;
    std::vector<std::uint8_t> vResized(std::size_t(W) * H * nChannels);
    stbir_resize_uint8(pImage->Buffer().data(), int(pImage->Width()), int(pImage->Height()), 0, vResized.data(),
                       int(W), int(H), 0, int(nChannels));
    const std::uint32_t identity[4] = {0, 1, 2, 3};
    pImage->SetFromBuffer(W, H, nChannels, vResized.data(), identity, false);
}

void Material::Store(BinarySerializer& s, IImageCodec* pCodec) const
{
    s.WriteString(kMaterialTagV2);
    s.WriteInt(std::uint32_t(m_nID));
    s.WriteString(m_sName);
    for (const auto& colour : m_vColors)
        s.WriteVector4(colour);
    s.WriteFloat(m_fScalars[0]);
    s.WriteFloat(m_fScalars[1]);
    s.WriteString(platform::win::toOsText(m_sDiffuseMapPath));
    s.WriteByte(m_pDiffuseMap ? 1 : 0);
    if (m_pDiffuseMap)
        m_pDiffuseMap->Store(s, pCodec);
    s.WriteByte(0);
}

bool Material::Restore(BinarySerializer& s, IImageCodec* pCodec)
{
    std::string sTag, sPath;
    std::uint32_t nID = 0;
    if (!s.ReadString(sTag) || !s.ReadUInt(nID) || !s.ReadString(m_sName))
        return false;
    m_nID = int(nID);
    if (sTag == kMaterialTagV2) {
        for (auto& colour : m_vColors)
            if (!s.ReadVector4(colour))
                return false;
        if (!s.ReadFloat(m_fScalars[0]) || !s.ReadFloat(m_fScalars[1]))
            return false;
    }
    if (!s.ReadString(sPath))
        return false;
    m_sDiffuseMapPath = platform::win::fromOsText(sPath);
    std::uint8_t nHasImage = 0, nReserved = 0;
    if (!s.ReadByte(nHasImage))
        return false;
    bool bImageOK = true;
    if (nHasImage == 1) {
        m_pDiffuseMap.reset(new Image(0, 0, 4));
        bImageOK = m_pDiffuseMap->Restore(s, pCodec);
    }
    return s.ReadByte(nReserved) && bImageOK;
}

} // namespace gsk
