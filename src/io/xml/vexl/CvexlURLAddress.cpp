#include "io/xml/vexl/CvexlURLAddress.h"

#include "io/xml/vexl/VexlSchema.h"

VEXL_DEFINE_ELEMENT(CvexlURLAddress)

VexlSchema<CvexlURLAddress> CvexlURLAddress::BuildSchema()
{
    VexlSchema<CvexlURLAddress> schema;
    schema
        .Enum(L"t", &CvexlURLAddress::m_Type, VexlEnums::URLAddressType(), 0, VexlWrite::Always)
        .Text(L"a", &CvexlURLAddress::m_Address, VexlWrite::WhenNotDefault);
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlURLAddress, Type, URLAddressType)
