#include "io/xml/vexl/CvexlEqualizationFunction.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlPairEqualizationFunc.h"

VEXL_DEFINE_ELEMENT(CvexlEqualizationFunction)

VexlSchema<CvexlEqualizationFunction> CvexlEqualizationFunction::BuildSchema()
{
    VexlSchema<CvexlEqualizationFunction> schema;
    schema
        .Real(L"b", &CvexlEqualizationFunction::m_B, 0.0, VexlWrite::WhenNotDefault)
        .List(&CvexlEqualizationFunction::m_PairEqualizationFuncs);
    return schema;
}

VEXL_DEFINE_LIST(CvexlEqualizationFunction, CvexlPairEqualizationFunc, PairEqualizationFunc, PairEqualizationFuncs)
