#include "io/xml/vexl/CvexlMaterial.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlColor.h"
#include "io/xml/vexl/CvexlTextureMap.h"
#include "io/xml/vexl/VexlEnums.h"

VEXL_DEFINE_ELEMENT(CvexlMaterial)

VexlSchema<CvexlMaterial> CvexlMaterial::BuildSchema()
{
    VexlSchema<CvexlMaterial> schema;
    schema
        .Id(L"i", &CvexlMaterial::m_Id, &CvexlDocument::RegisterMaterial, VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlMaterial::m_Label, VexlWrite::WhenNotDefault)
        .Real(L"a", &CvexlMaterial::m_A, 1.0, VexlWrite::WhenNotDefault)
        .Slot(&CvexlMaterial::m_Color)
        .Slot(&CvexlMaterial::m_TextureMap);
    return schema;
}

VEXL_DEFINE_SLOT_REMOVE(CvexlMaterial, CvexlColor, Color)
VEXL_DEFINE_SLOT_REMOVE(CvexlMaterial, CvexlTextureMap, TextureMap)

// The first colour or texture map decides the kind of a material; later ones
// stay plain children.
CvexlColor* CvexlMaterial::SetColor()
{
    auto* child = new CvexlColor;
    AddChild(child);
    if (!m_Color && !m_TextureMap)
        m_Color = child;
    return child;
}

CvexlTextureMap* CvexlMaterial::SetTextureMap()
{
    auto* child = new CvexlTextureMap;
    AddChild(child);
    if (!m_Color && !m_TextureMap)
        m_TextureMap = child;
    return child;
}

int CvexlMaterial::GetKind() const
{
    if (m_Color)
        return EMaterialKind::Color;
    return m_TextureMap ? EMaterialKind::TextureMap : EMaterialKind::None;
}
