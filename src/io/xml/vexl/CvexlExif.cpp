#include "io/xml/vexl/CvexlExif.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlIntegerValue.h"
#include "io/xml/vexl/CvexlRealValue.h"
#include "io/xml/vexl/CvexlStringValue.h"

VEXL_DEFINE_ELEMENT(CvexlExif)

VexlSchema<CvexlExif> CvexlExif::BuildSchema()
{
    VexlSchema<CvexlExif> schema;
    schema
        .Int(L"t", &CvexlExif::m_T, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .List(&CvexlExif::m_IntegerValues)
        .List(&CvexlExif::m_RealValues)
        .List(&CvexlExif::m_StringValues);
    return schema;
}

VEXL_DEFINE_LIST(CvexlExif, CvexlIntegerValue, IntegerValue, IntegerValues)
VEXL_DEFINE_LIST(CvexlExif, CvexlRealValue, RealValue, RealValues)
VEXL_DEFINE_LIST(CvexlExif, CvexlStringValue, StringValue, StringValues)
