#include "io/xml/vexl/CvexlPreferences.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlBinaryObject.h"
#include "io/xml/vexl/CvexlBooleanValue.h"
#include "io/xml/vexl/CvexlCameraFrame.h"
#include "io/xml/vexl/CvexlColorValue.h"
#include "io/xml/vexl/CvexlIntegerValue.h"
#include "io/xml/vexl/CvexlRealValue.h"
#include "io/xml/vexl/CvexlStringValue.h"

VEXL_DEFINE_ELEMENT(CvexlPreferences)

VexlSchema<CvexlPreferences> CvexlPreferences::BuildSchema()
{
    VexlSchema<CvexlPreferences> schema;
    schema
        .List(&CvexlPreferences::m_IntegerValues)
        .List(&CvexlPreferences::m_BooleanValues)
        .List(&CvexlPreferences::m_RealValues)
        .List(&CvexlPreferences::m_StringValues)
        .List(&CvexlPreferences::m_ColorValues)
        .List(&CvexlPreferences::m_BinaryObjects)
        .List(&CvexlPreferences::m_CameraFrames);
    return schema;
}

VEXL_DEFINE_LIST(CvexlPreferences, CvexlIntegerValue, IntegerValue, IntegerValues)
VEXL_DEFINE_LIST(CvexlPreferences, CvexlBooleanValue, BooleanValue, BooleanValues)
VEXL_DEFINE_LIST(CvexlPreferences, CvexlRealValue, RealValue, RealValues)
VEXL_DEFINE_LIST(CvexlPreferences, CvexlStringValue, StringValue, StringValues)
VEXL_DEFINE_LIST(CvexlPreferences, CvexlColorValue, ColorValue, ColorValues)
VEXL_DEFINE_LIST(CvexlPreferences, CvexlBinaryObject, BinaryObject, BinaryObjects)
VEXL_DEFINE_LIST(CvexlPreferences, CvexlCameraFrame, CameraFrame, CameraFrames)
