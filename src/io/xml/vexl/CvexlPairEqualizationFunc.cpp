#include "io/xml/vexl/CvexlPairEqualizationFunc.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlLookupTable.h"

VEXL_DEFINE_ELEMENT(CvexlPairEqualizationFunc)

VexlSchema<CvexlPairEqualizationFunc> CvexlPairEqualizationFunc::BuildSchema()
{
    VexlSchema<CvexlPairEqualizationFunc> schema;
    schema
        .Id(L"i", &CvexlPairEqualizationFunc::m_Id, &CvexlDocument::RegisterPairEqualizationFunc, VexlIntForm::Unsigned, VexlWrite::Always)
        .Real(L"ml", &CvexlPairEqualizationFunc::m_Ml, -1.0, VexlWrite::Always)
        .Int(L"w", &CvexlPairEqualizationFunc::m_Width, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Int(L"h", &CvexlPairEqualizationFunc::m_Height, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Real(L"x", &CvexlPairEqualizationFunc::m_X, 0.0, VexlWrite::Always)
        .Real(L"y", &CvexlPairEqualizationFunc::m_Y, 0.0, VexlWrite::Always)
        .Real(L"dx", &CvexlPairEqualizationFunc::m_Dx, 0.0, VexlWrite::Always)
        .Real(L"dy", &CvexlPairEqualizationFunc::m_Dy, 0.0, VexlWrite::Always)
        .List(&CvexlPairEqualizationFunc::m_LookupTables);
    return schema;
}

VEXL_DEFINE_LIST(CvexlPairEqualizationFunc, CvexlLookupTable, LookupTable, LookupTables)
